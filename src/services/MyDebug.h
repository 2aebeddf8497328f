#pragma once
// A logger that writes only in debug builds.
#include <string_view>

namespace tg {

class MyDebug {
public:
    static void Log(std::string_view message);
    static void LogError(std::string_view message);
    static constexpr bool kEnabled =
#ifdef NDEBUG
        false;
#else
        true;
#endif
};

}  // namespace tg
