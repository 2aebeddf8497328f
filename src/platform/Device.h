#pragma once
// The phone around the game: memory, OS level, vibration, URLs, screen, clock.
// Headless: effects are recorded so tests can assert them. The clock is a settable
// value so that game code never reads the wall clock; only the app switches to it.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class VibrationKind { Short, VeryShort };

struct ScreenResolution {
    int width = 0;
    int height = 0;
};

class Device {
public:
    static int SystemMemorySize();  // MB, from Settings
    static int AndroidApiLevel();   // from Settings

    static void Vibrate(VibrationKind kind);
    static const std::vector<VibrationKind>& Vibrations();

    // Only http and https addresses are opened; others are refused with a log line.
    // Returns whether it was opened.
    static bool OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();
    static void OpenStorePage();
    static int StorePageOpens();

    static std::string Version();
    static void SetVersion(const std::string& version);

    static void SetResolution(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();
    static ScreenResolution Resolution();

    // UTC time as 100 ns ticks since 0001-01-01 00:00:00.
    static std::int64_t NowTicks();
    static void SetNowTicks(std::int64_t ticks);
    static void AdvanceTicks(std::int64_t ticks);
    // The app only: NowTicks follows the system clock while on.
    static void UseSystemClock(bool on);

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // 2024-01-01 00:00:00 UTC, the test clock's start.
    static constexpr std::int64_t kDefaultNowTicks = 638'396'640'000'000'000;

    static void ResetForTest();
};

}  // namespace eng
