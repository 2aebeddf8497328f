#pragma once
// Stand-in for the advertising mediation SDK: the calls and notifications the game's
// advertising front end uses, over a simulated network. Notifications are raised on
// a worker thread and reach the game through the main-thread queue, so handlers run
// on the main thread at the next drain. Time passes only through Tick (real seconds
// of the engine frame), which keeps it deterministic.
//
// Simulated network: a load answers after `loadDelay`; with fill it becomes ready and
// raises loaded, without fill (or when a failure is scripted) it raises load failed.
// A show pauses the game (showing listener true), raises displayed and revenue paid,
// then after `showDuration` [clicked] → reward received (rewarded only) → hidden, and
// only then releases the game (showing listener false). Reward always precedes hidden.
//
// The SDK key and unit ids are secrets: never logged.
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/SdkEvent.h"

namespace eng {

enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

struct AdSdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;
};

struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    double revenue = 0.0;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Notifications of one ad kind. Each carries the ad unit id first.
struct AdUnitEvents {
    SdkEvent<std::string, AdInfo> Loaded;
    SdkEvent<std::string, AdError> LoadFailed;
    SdkEvent<std::string, AdInfo> Displayed;
    SdkEvent<std::string, AdError, AdInfo> DisplayFailed;
    SdkEvent<std::string, AdInfo> Clicked;
    SdkEvent<std::string, AdInfo> Hidden;
    SdkEvent<std::string, AdInfo> RevenuePaid;
};

struct RewardedAdEvents : AdUnitEvents {
    SdkEvent<std::string, AdReward, AdInfo> RewardReceived;
};

class AdMediation {
public:
    // Error codes of the load-failed and display-failed notifications.
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNotInitialized = -1;
    static constexpr int kErrorNotReady = -2;
    static constexpr int kErrorAlreadyShowing = -3;
    static constexpr int kErrorDisplayFailed = -4;

    // How the simulated network behaves. Defaults come from settings ("ads" section).
    struct Simulation {
        bool fill = true;
        double loadDelay = 1.0;     // seconds from load to loaded / load failed
        double showDuration = 5.0;  // seconds an ad stays on screen
        double initDelay = 0.0;     // seconds from Initialize to the initialised notification
        std::string countryCode = "US";
        ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
        std::string networkName = "Simulated";
        double revenue = 0.0;       // per shown ad
        std::string rewardLabel = "reward";
        int rewardAmount = 1;
    };

    static AdMediation& Instance();

    // --- SDK calls (main thread) ---
    void SetSdkKey(std::string key);
    // Needs a key; the initialised notification follows after the init delay.
    void Initialize();
    bool IsInitialized() const;
    SdkEvent<AdSdkConfiguration>& InitializedEvent() { return initializedEvent_; }

    void SetHasUserConsent(bool consent);
    bool HasUserConsent() const;
    bool IsUserConsentSet() const;
    void SetIsAgeRestrictedUser(bool restricted);
    bool IsAgeRestrictedUser() const;
    bool IsAgeRestrictedUserSet() const;

    void LoadRewarded(const std::string& unitId);
    bool IsRewardedReady(const std::string& unitId) const;
    void ShowRewarded(const std::string& unitId);
    RewardedAdEvents& RewardedEvents() { return rewardedEvents_; }

    void LoadInterstitial(const std::string& unitId);
    bool IsInterstitialReady(const std::string& unitId) const;
    void ShowInterstitial(const std::string& unitId);
    AdUnitEvents& InterstitialEvents() { return interstitialEvents_; }

    // No debugger in this build; the developer panel's button just gets a log line.
    void ShowMediationDebugger();

    // The engine pauses its game clock while an ad shows. Called on the main thread:
    // true inside the show call, false after the hidden notification was delivered.
    void SetShowingListener(std::function<void(bool showing)> listener);
    bool IsShowing() const;

    // --- engine ---
    void Tick(double realSecondsElapsed);

    // --- scripting (tests, headless runs) ---
    Simulation GetSimulation() const;
    void SetSimulation(const Simulation& simulation);
    // Each call fails one future load (in call order) with the code, whatever the fill.
    void FailNextLoad(int errorCode = kErrorNoFill);
    // The next show that would succeed raises display failed instead; the ad is used up.
    void FailNextDisplay(int errorCode = kErrorDisplayFailed);
    // The user closes the next show after this many seconds: hidden without reward.
    void CloseNextShowEarly(double afterSeconds = 0.0);
    // The user clicks the next show (clicked comes right before reward / hidden).
    void ClickNextShow();

    // Back to a fresh, uninitialised SDK with the simulation read from settings.
    // Drops subscribers and the listener; callbacks already queued do nothing.
    void ResetForTest();

private:
    enum class AdKind { Rewarded, Interstitial };
    enum class LoadState { None, Loading, Ready };
    struct Unit {
        LoadState state = LoadState::None;
        double loadRemaining = 0.0;
    };
    struct Show {
        AdKind kind = AdKind::Rewarded;
        std::string unitId;
        double elapsed = 0.0;
        double duration = 0.0;
        bool displayed = false;
        bool closedEarly = false;
        bool clicked = false;
    };

    AdMediation();
    static Simulation SimulationFromSettings();
    void Load(AdKind kind, const std::string& unitId);
    bool IsReady(AdKind kind, const std::string& unitId) const;
    void StartShow(AdKind kind, const std::string& unitId);
    std::map<std::string, Unit>& UnitsLocked(AdKind kind);
    AdUnitEvents& EventsOf(AdKind kind);
    AdInfo InfoLocked(const std::string& unitId) const;
    // Wraps a notification so that one queued before a reset does nothing.
    std::function<void()> GuardLocked(std::function<void()> fn);
    void ReleaseShow();

    mutable std::mutex mutex_;
    uint64_t generation_ = 0;
    Simulation sim_;
    std::string sdkKey_;
    bool initStarted_ = false;
    bool initialized_ = false;
    double initRemaining_ = 0.0;
    bool hasConsent_ = false, consentSet_ = false;
    bool ageRestricted_ = false, ageRestrictedSet_ = false;
    std::map<std::string, Unit> rewardedUnits_, interstitialUnits_;  // ordered: stable tick order
    std::deque<int> loadFailures_;
    std::deque<int> displayFailures_;
    std::optional<double> closeNextAfter_;
    bool clickNext_ = false;
    bool showing_ = false;  // from the show call until the game has been released
    std::optional<Show> show_;
    std::vector<std::function<void()>> dueNextTick_;  // answers decided inside a call
    std::function<void(bool)> showingListener_;

    SdkEvent<AdSdkConfiguration> initializedEvent_;
    RewardedAdEvents rewardedEvents_;
    AdUnitEvents interstitialEvents_;
};

}  // namespace eng
