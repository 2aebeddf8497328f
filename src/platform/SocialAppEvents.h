#pragma once
// Stand-in for the social network's app-events SDK. Initialising answers through the
// main-thread queue after the next Tick. It queues nothing itself: an app event or an
// activation before initialisation is dropped with a warning (the game front end keeps
// its own queue for that time).
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsRecorder.h"

namespace eng {

class SocialAppEvents {
public:
    static SocialAppEvents& Instance();

    // onInitialized runs on the main thread; IsInitialized() then tells whether it worked.
    // The stand-in shows no screen of its own, so onGameVisibility (the SDK hiding and
    // showing the game) is never called.
    void Init(std::function<void()> onInitialized, std::function<void(bool gameShown)> onGameVisibility = nullptr);
    bool IsInitialized() const;
    void ActivateApp();
    void LogAppEvent(std::string name, std::optional<float> valueToSum, AnalyticsParams params);
    void SetAdvertiserTrackingEnabled(bool enabled);
    bool IsAdvertiserTrackingEnabled() const;

    std::vector<AnalyticsRecord> Sent() const { return recorder_.Records(); }

    void Tick(double realSecondsElapsed);
    // Whether initialisation succeeds (default from settings "social.initialises", true).
    void SetSimulatedInitSucceeds(bool succeeds);
    void ResetForTest();

private:
    SocialAppEvents();
    static bool InitSucceedsFromSettings();

    mutable std::mutex mutex_;
    uint64_t generation_ = 0;
    bool initSucceeds_ = true;
    bool initialized_ = false;
    bool advertiserTracking_ = false;
    std::vector<std::function<void()>> pendingInits_;
    AnalyticsRecorder recorder_{"social"};
};

}  // namespace eng
