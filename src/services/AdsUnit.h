#pragma once
// The advertising front end: rewarded advertisements by placement (with their
// events, a 2 s watchdog and load retries with back-off), revenue reports, the
// interstitial step of the level flows, the consent layer that releases the
// held boot scene, and the connectivity probe.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "platform/AdMediation.h"
#include "platform/AnalyticsParams.h"
#include "platform/Event.h"
#include "platform/ProductAnalytics.h"

namespace tg {

class AdsUnit : public eng::Component {
    TG_COMPONENT(AdsUnit)
public:
    static inline eng::Ref<AdsUnit> Instance;

    // Seconds the watchdog gives a shown advertisement to say anything.
    static constexpr double kWatchdogSeconds = 2.0;

    int rewardedRetryAttempt = 0;
    std::string rewardedPlaceholder;  // placement of the advertisement being shown
    bool rewarded = false;            // the advertisement being shown granted its reward
    bool rewardedAdClicked = false;
    bool adsCallbackReceived = false;  // the current request has ended
    eng::DependencyStatus dependencyStatus = eng::DependencyStatus::Available;
    eng::ConsentDialogState consentDialogState = eng::ConsentDialogState::Unknown;

    bool isInternetOn = false;            // the last probe ping answered
    bool otherStarted = false;            // "InitOtherAds" is scheduled for this run
    eng::Ref<eng::GameObject> gdprLayer;  // the consent layer, hidden until needed

    void Awake() override;
    void OnDestroy() override;

    // --- rewarded advertisements ---
    bool IsRewardedAdReady() const;
    // resultFunc gets at most one call per request (none when the watchdog ends
    // it); buttonsAction hands the caller's buttons back when the watchdog fires.
    void ShowRewardedAd(std::function<void(bool)> resultFunc, const std::string& placement,
                        std::function<void()> buttonsAction);
    // The retry of a failed load (called by name).
    void LoadRewardedAd();
    // True from the show until the request has ended.
    bool IsRequestOpen() const { return request_.open; }

    // --- interstitial step: completes at once, shows nothing ---
    void ShowInterstitial(const std::function<void(bool)>& resultFunc);
    bool IsInterstitialReady() const { return true; }

    void OpenMediationDebugger();

    // --- consent layer and connectivity probe ---
    int CheckInternet() const { return isInternetOn ? 1 : 0; }
    void CheckGDPR();
    void ShowGDPR();
    void AcceptGdpr();
    void OpenGdprLink(bool privacy);
    void StartLoadAds(float pause);
    // Shared with the in-level consent window: stores consent once and tells the
    // SDK (true when it was not stored before); opens the privacy or terms address.
    static bool StoreConsent();
    static void OpenLegalLink(bool privacy);
    void InitOtherAds();

    static void ResetStaticsForTest() { Instance = nullptr; }

private:
    struct Request {
        uint64_t id = 0;
        bool open = false;
        bool hiddenSeen = false;  // hidden came before any reward: false waits one frame
        std::function<void(bool)> resultFunc;
        std::function<void()> buttonsAction;
        std::vector<eng::EventToken> tokens;  // reward, hidden, display failed
    };

    void RewardedSetUp();
    void OnRevenuePaid(const std::string& unitId, const eng::AdInfo& info);
    void OnRewardHidden();
    // The request's handlers.
    void RewardedFinished(uint64_t id);
    void RewardedFailed(uint64_t id);
    void RewardedFailedToDisplay(uint64_t id);
    void EndRequest(uint64_t id, bool result);
    void ClearCallback();
    eng::Routine WatchdogAds(uint64_t id);
    eng::Routine LateHidden(uint64_t id, uint64_t show, std::string placement);
    eng::Routine InternetProbe();

    void SendAdsEvent(const std::string& name, const std::string& placement, const std::string& result,
                      bool withLevel);
    eng::AnalyticsParams LevelIdentity() const;

    Request request_;
    uint64_t nextRequestId_ = 0;
    bool setUpDone_ = false;
    uint64_t show_ = 0;           // shows started so far; the latest is the one on screen
    uint64_t hiddenHandled_ = 0;  // the latest show whose hidden without a reward was settled
    std::string countryCode_;
    eng::EventToken initToken_ = 0;
};

}  // namespace tg
