/*
 * Stands in for the phone by recording effects in one State object and serving the clock from two
 * atomics. Calls such as Vibrate and OpenURL only append or count there, and the matching getters
 * read it back. Memory size and API level come straight from Settings. State has no lock, so calls
 * that use it must not overlap across threads.
 */
#include "platform/Device.h"

#include <atomic>
#include <cctype>
#include <chrono>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng {

namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct State {
    std::vector<VibrationKind> vibrations;
    std::vector<std::string> openedUrls;
    int storePageOpens = 0;
    std::string version = "1.0.0";
    ScreenResolution resolution{1080, 1920};
};

State& S() {
    static State state;
    return state;
}

std::atomic<std::int64_t> g_nowTicks{Device::kDefaultNowTicks};
std::atomic<bool> g_systemClock{false};

// Only the text is lowercased, so the prefix must already be in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsWebAddress(const std::string& url) {
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

// Printable form of outside text for a log line.
std::string ForLog(const std::string& text) {
    // Replacing control bytes keeps a line break in the text from splitting the log line; 200
    // bytes of input give the first 120 and "...".
    std::string out;
    for (unsigned char c : text.substr(0, 120)) out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    if (text.size() > 120) out += "...";
    return out;
}

}  // namespace

int Device::SystemMemorySize() { return Settings::Get().deviceMemoryMB; }
int Device::AndroidApiLevel() { return Settings::Get().androidApiLevel; }

void Device::Vibrate(VibrationKind kind) { S().vibrations.push_back(kind); }
// The reference stays bound to the live list, so it shows later vibrations and turns empty after
// ResetForTest.
const std::vector<VibrationKind>& Device::Vibrations() { return S().vibrations; }

bool Device::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open \"" + ForLog(url) + "\": only http and https addresses are opened");
        return false;
    }
    S().openedUrls.push_back(url);
    Log::Info("Open URL " + url);
    return true;
}

const std::vector<std::string>& Device::OpenedURLs() { return S().openedUrls; }

void Device::OpenStorePage() {
    ++S().storePageOpens;
    Log::Info("Open store page");
}

int Device::StorePageOpens() { return S().storePageOpens; }

std::string Device::Version() { return S().version; }
void Device::SetVersion(const std::string& version) { S().version = version; }

void Device::SetResolution(int width, int height) {
    // One bad side refuses both, so width and height always change together.
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen resolution " + std::to_string(width) + "x" + std::to_string(height) +
                     " refused; kept the previous one");
        return;
    }
    S().resolution = {width, height};
}

int Device::ScreenWidth() { return S().resolution.width; }
int Device::ScreenHeight() { return S().resolution.height; }
ScreenResolution Device::Resolution() { return S().resolution; }

std::int64_t Device::NowTicks() {
    if (g_systemClock) {
        using namespace std::chrono;
        const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
        // A tick is 100 ns: one second after 1970 is 1,000,000,000 ns, which adds 10,000,000
        // ticks.
        return kUnixEpochTicks + since / 100;
    }
    return g_nowTicks;
}

void Device::SetNowTicks(std::int64_t ticks) { g_nowTicks = ticks; }
// Moves the stored time only; while the system clock is on, NowTicks does not show the change.
void Device::AdvanceTicks(std::int64_t ticks) { g_nowTicks += ticks; }
void Device::UseSystemClock(bool on) { g_systemClock = on; }

void Device::ResetForTest() {
    S() = State{};
    g_nowTicks = kDefaultNowTicks;
    g_systemClock = false;
}

}  // namespace eng
