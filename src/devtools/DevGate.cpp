/*
 * Answers from the settings on each call and caches nothing itself.
 */
#include "devtools/DevGate.h"

#include "platform/Settings.h"

namespace tg {

bool DevGate::Open() { return eng::Settings::Get().developerBuild; }

}  // namespace tg
