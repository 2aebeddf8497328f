#include "services/MyDebug.h"

#include "platform/Log.h"

namespace tg {

// Both write an ordinary line: the error variant only marks where it was called.
void MyDebug::Log(std::string_view message) {
    if (kEnabled) eng::Log::Info(message);
}

void MyDebug::LogError(std::string_view message) {
    if (kEnabled) eng::Log::Info(message);
}

}  // namespace tg
