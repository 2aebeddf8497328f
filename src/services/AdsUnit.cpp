/*
 * Runs the rewarded advertisements from consent to result. Awake subscribes to the SDK and starts
 * it; once consent is stored, StartLoadAds schedules InitOtherAds, whose RewardedSetUp hooks the
 * lasting SDK events and loads the first advertisement. ShowRewardedAd opens one request at a time
 * with handlers of its own, and a reward, a display failure, LateHidden or the watchdog closes it.
 * Coroutines that can outlast a request compare request_.id or show_ before they touch shared
 * state. Analytics events and a connectivity probe run alongside.
 */
#include "services/AdsUnit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "devtools/DevGate.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "game/MainValues.h"
#include "platform/AttributionService.h"
#include "platform/ConnectivityProbe.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Settings.h"
#include "platform/SocialAppEvents.h"
#include "services/AnalyticsSend.h"

namespace tg {

TG_REGISTER_COMPONENT(AdsUnit, k) {
    k.Field("gdprLayer", &AdsUnit::gdprLayer);
    k.Method("AcceptGdpr", &AdsUnit::AcceptGdpr);
    k.Method("ShowGDPR", &AdsUnit::ShowGDPR);
    k.Method("OpenGdprLink", &AdsUnit::OpenGdprLink);
    k.Method("InitOtherAds", &AdsUnit::InitOtherAds);
    k.Method("LoadRewardedAd", &AdsUnit::LoadRewardedAd);
    k.Method("OpenMediationDebugger", &AdsUnit::OpenMediationDebugger);
}

namespace {

// Both are secrets: read where needed, never logged.
const std::string& RewardedUnit() { return eng::Settings::Get().rewardedUnitId; }

bool ConsentStored() { return eng::PlayerPrefs::HasKey("IsGDPRShown") && eng::PlayerPrefs::GetInt("IsGDPRShown") != 0; }

}  // namespace

void AdsUnit::Awake() {
    // A later duplicate stops here, before it starts a probe or subscribes to the SDK.
    if (!eng::ClaimSingleton(Instance, this, eng::SingletonMode::FirstWinsPersistent)) return;
    StartCoroutine(InternetProbe());

    auto& sdk = eng::AdMediation::Instance();
    eng::Ref<AdsUnit> self(this);
    // Subscribed before Initialize below, so the event can't pass unheard.
    initToken_ = sdk.InitializedEvent().Subscribe(this, [self](const eng::AdSdkConfiguration& config) {
        if (!self) return;
        eng::Log::Info("Advertising SDK initialized");
        self->consentDialogState = config.consentDialogState;
        self->countryCode_ = config.countryCode;
    });
    const std::string& key = eng::Settings::Get().adSdkKey;
    if (key.empty()) {
        // Without a key the SDK cannot start; the game runs without advertisements.
        eng::Log::Warning("Advertising SDK key is not configured");
    } else {
        sdk.SetSdkKey(key);
        sdk.Initialize();
    }

    // Separate from the advertising key: analytics starts without it too. The stored status later
    // decides whether OnRevenuePaid logs.
    eng::ProductAnalytics::Instance().CheckDependencies([self](eng::DependencyStatus status) {
        if (!self) return;
        self->dependencyStatus = status;
        if (status == eng::DependencyStatus::Available) {
            eng::ProductAnalytics::Instance().SetCollectionEnabled(true);
        } else {
            eng::Log::Error(std::string("Could not resolve all product-analytics dependencies: ") +
                            eng::ProductAnalytics::StatusName(status));
        }
    });
}

void AdsUnit::OnDestroy() {
    if (Instance.get() != this) return;
    auto& sdk = eng::AdMediation::Instance();
    sdk.InitializedEvent().UnsubscribeOwner(this);
    auto& rw = sdk.RewardedEvents();
    rw.Loaded.UnsubscribeOwner(this);
    rw.LoadFailed.UnsubscribeOwner(this);
    rw.DisplayFailed.UnsubscribeOwner(this);
    rw.Clicked.UnsubscribeOwner(this);
    rw.Hidden.UnsubscribeOwner(this);
    rw.RevenuePaid.UnsubscribeOwner(this);
    rw.RewardReceived.UnsubscribeOwner(this);
    sdk.InterstitialEvents().RevenuePaid.UnsubscribeOwner(this);
    ClearCallback();
}

// --- rewarded advertisements ---

bool AdsUnit::IsRewardedAdReady() const { return eng::AdMediation::Instance().IsRewardedReady(RewardedUnit()); }

void AdsUnit::LoadRewardedAd() { eng::AdMediation::Instance().LoadRewarded(RewardedUnit()); }

void AdsUnit::RewardedSetUp() {
    // InitOtherAds is registered and can be called more than once; a second pass would double each
    // handler, and so the events and reloads.
    if (setUpDone_) return;
    setUpDone_ = true;
    auto& sdk = eng::AdMediation::Instance();
    auto& rw = sdk.RewardedEvents();
    auto revenue = [this](const std::string& unit, const eng::AdInfo& info) { OnRevenuePaid(unit, info); };
    rw.RevenuePaid.Subscribe(this, revenue);
    sdk.InterstitialEvents().RevenuePaid.Subscribe(this, revenue);

    rw.Loaded.Subscribe(this, [this](const std::string&, const eng::AdInfo&) { rewardedRetryAttempt = 0; });
    rw.LoadFailed.Subscribe(this, [this](const std::string&, const eng::AdError&) {
        ++rewardedRetryAttempt;
        // Waits 2, 4, 8 seconds and so on up to 64 from the sixth failure in a row; a successful
        // load sets the count back to 0.
        const float delay = static_cast<float>(std::pow(2.0, std::min(6, rewardedRetryAttempt)));
        Invoke("LoadRewardedAd", delay);
    });
    rw.DisplayFailed.Subscribe(this, [this](const std::string&, const eng::AdError&, const eng::AdInfo&) {
        LoadRewardedAd();
    });
    rw.Clicked.Subscribe(this, [this](const std::string&, const eng::AdInfo&) { rewardedAdClicked = true; });
    rw.RewardReceived.Subscribe(this, [this](const std::string&, const eng::AdReward&, const eng::AdInfo&) {
        SendAdsEvent("video_ads_watch", rewardedPlaceholder, rewardedAdClicked ? "clicked" : "watched", true);
        rewardedAdClicked = false;
        rewarded = true;
        rewardedPlaceholder.clear();
    });
    rw.Hidden.Subscribe(this, [this](const std::string&, const eng::AdInfo&) { OnRewardHidden(); });

    LoadRewardedAd();
}

// Loads the next advertisement at once, then settles the hidden show. If the reward came first,
// only the flags are reset; else LateHidden decides. A request already closed passes id 0, so that
// only the analytics event is left to send.
void AdsUnit::OnRewardHidden() {
    LoadRewardedAd();
    if (rewarded) {
        rewardedPlaceholder.clear();
        rewarded = false;
        return;
    }
    // A reward may still be on its way from the same show: give it a frame
    // before the show counts as cancelled. The hold belongs to its show, so a new
    // show started meanwhile neither drops it nor takes its outcome.
    StartCoroutine(LateHidden(request_.open ? request_.id : 0, show_, rewardedPlaceholder));
}

// Takes id, show number and placement by value, because the members may belong to a newer show
// after the two waits.
eng::Routine AdsUnit::LateHidden(uint64_t id, uint64_t show, std::string placement) {
    co_await eng::NextFrame();
    co_await eng::WaitForEndOfFrame();
    // Show numbers only rise, so this also drops a repeated hidden event: once show 3 is handled,
    // another wait for show 3 ends here.
    if (show <= hiddenHandled_) co_return;  // one outcome per show
    hiddenHandled_ = show;
    const bool current = show == show_;
    if (!(current && rewarded)) {
        SendAdsEvent("video_ads_watch", placement, "canceled", true);
        if (id != 0) EndRequest(id, false);
    }
    // The flags now belong to the newer show and must stay.
    if (!current) co_return;
    rewardedPlaceholder.clear();
    rewarded = false;
}

// Answers in one of several ways: resultFunc gets true for a reward and false for no
// advertisement, a display failure or a cancelled show; buttonsAction runs instead when the
// request is refused or times out. Both may run before this call returns.
void AdsUnit::ShowRewardedAd(std::function<void(bool)> resultFunc, const std::string& placement,
                             std::function<void()> buttonsAction) {
    // The developer switch skips advertisements in developer builds only.
    if (MainValues::mv && MainValues::mv->noAdsDev && DevGate::Open()) {
        if (resultFunc) resultFunc(true);
        return;
    }
    if (request_.open) {
        // One reward must not reach two callers: the open request keeps it.
        eng::Log::Warning("Rewarded ad request refused: another one is still open");
        if (buttonsAction) buttonsAction();
        return;
    }
    if (!IsRewardedAdReady()) {
        SendAdsEvent("video_ads_available", placement, "not_available", false);
        if (resultFunc) resultFunc(false);
        return;
    }
    // Has to be false before the watchdog starts, as an earlier request leaves it true and the
    // watchdog would end at its first check.
    adsCallbackReceived = false;
    request_ = Request{};
    request_.id = ++nextRequestId_;
    request_.open = true;
    request_.resultFunc = std::move(resultFunc);
    request_.buttonsAction = std::move(buttonsAction);
    // The handlers and the watchdog hold this id, so what is left of an older request can't end
    // this one.
    const uint64_t id = request_.id;
    StartCoroutine(WatchdogAds(id));

    auto& rw = eng::AdMediation::Instance().RewardedEvents();
    request_.tokens.push_back(rw.RewardReceived.Subscribe(
        this, [this, id](const std::string&, const eng::AdReward&, const eng::AdInfo&) { RewardedFinished(id); }));
    request_.tokens.push_back(
        rw.Hidden.Subscribe(this, [this, id](const std::string&, const eng::AdInfo&) { RewardedFailed(id); }));
    request_.tokens.push_back(rw.DisplayFailed.Subscribe(
        this,
        [this, id](const std::string&, const eng::AdError&, const eng::AdInfo&) { RewardedFailedToDisplay(id); }));

    SendAdsEvent("video_ads_available", placement, "success", false);
    SendAdsEvent("video_ads_started", placement, "start", false);
    rewardedPlaceholder = placement;
    rewarded = false;
    rewardedAdClicked = false;
    ++show_;
    eng::AdMediation::Instance().ShowRewarded(RewardedUnit());
}

void AdsUnit::RewardedFinished(uint64_t id) { EndRequest(id, true); }

// Stops the watchdog but leaves the request open, so further requests are refused until LateHidden
// or the reward ends it.
void AdsUnit::RewardedFailed(uint64_t id) {
    if (!request_.open || request_.id != id) return;
    // Ended for the watchdog; the result waits for a late reward (LateHidden).
    adsCallbackReceived = true;
    request_.hiddenSeen = true;
}

void AdsUnit::RewardedFailedToDisplay(uint64_t id) { EndRequest(id, false); }

// Gives a request at most one result: a second call finds it closed or finds another id and
// returns.
void AdsUnit::EndRequest(uint64_t id, bool result) {
    if (!request_.open || request_.id != id) return;
    adsCallbackReceived = true;
    // Moved out first, because ClearCallback empties the member; the request is closed before the
    // call, so the callback may ask for a new show.
    auto resultFunc = std::move(request_.resultFunc);
    ClearCallback();
    if (resultFunc) resultFunc(result);
}

// Closes the request without telling anyone, so callers first take out what they still want to
// call.
void AdsUnit::ClearCallback() {
    auto& rw = eng::AdMediation::Instance().RewardedEvents();
    for (eng::EventToken t : request_.tokens) {
        // The token is stored without the event it came from, so each event is tried until one
        // removes it.
        if (rw.RewardReceived.Unsubscribe(t)) continue;
        if (rw.Hidden.Unsubscribe(t)) continue;
        rw.DisplayFailed.Unsubscribe(t);
    }
    request_.tokens.clear();
    request_.open = false;
    request_.resultFunc = nullptr;
    request_.buttonsAction = nullptr;
}

// Frees the screen when the SDK stays silent. It looks once per frame and ends quietly when the
// request has had its callback, was closed or was replaced. On a timeout only buttonsAction runs;
// resultFunc is dropped uncalled.
eng::Routine AdsUnit::WatchdogAds(uint64_t id) {
    const double start = eng::Time::timeAsDouble();
    for (;;) {
        co_await eng::WaitForEndOfFrame();
        if (adsCallbackReceived || request_.id != id || !request_.open) co_return;
        if (eng::Time::timeAsDouble() - start < kWatchdogSeconds) continue;
        auto buttons = std::move(request_.buttonsAction);
        ClearCallback();
        if (buttons) buttons();
        adsCallbackReceived = true;
        co_return;
    }
}

void AdsUnit::OnRevenuePaid(const std::string& unitId, const eng::AdInfo& info) {
    // Only a real amount is reported: the SDK's -1 (unknown), NaN, infinities and
    // negative values are dropped.
    if (!std::isfinite(info.revenue) || info.revenue < 0.0) return;
    // While the dependency check is unfinished, or after it failed, the amount isn't logged.
    if (dependencyStatus != eng::DependencyStatus::Available) return;
    eng::ProductAnalytics::Instance().LogEvent(eng::ProductAnalytics::kEventPurchase,
                                               {{"adUnitIdentifier", unitId},
                                                {"currency", std::string("USD")},
                                                {"networkName", info.networkName},
                                                {"value", info.revenue},
                                                {"location", countryCode_}});
}

void AdsUnit::ShowInterstitial(const std::function<void(bool)>& resultFunc) {
    if (resultFunc) resultFunc(true);
}

void AdsUnit::OpenMediationDebugger() { eng::AdMediation::Instance().ShowMediationDebugger(); }

// --- events ---

eng::AnalyticsParams AdsUnit::LevelIdentity() const {
    const MainValues defaults;
    const MainValues& mv = MainValues::mv ? *MainValues::mv : defaults;
    const GameManager* gm = GameManager::Instance.get();
    eng::AnalyticsParams p;
    if (gm && gm->levelToSend != 0) {
        p.Set("level_number", gm->levelGlobalToSend);
        p.Set("level_name", gm->levelNameGlobalToSend);
        p.Set("level_count", gm->levelcount);
    } else {
        // Between levels the saved state already points at the next one.
        if (mv.level == 1) {
            p.Set("level_number", mv.globalLevel);
            p.Set("level_name", std::string("level_1"));
        } else {
            // Steps back from the saved level: with level 5 and globalLevel 25 it sends 24 and
            // level_4. Level 1 is handled above, where the same step would give level_0.
            p.Set("level_number", mv.globalLevel - 1);
            p.Set("level_name", "level_" + std::to_string(mv.level - 1));
        }
        p.Set("level_count", mv.level_count);
    }
    // Chosen apart from the branches above: a loop value of 0 in the game manager falls back to
    // the saved one.
    p.Set("level_loop", gm && gm->loopGlobalToSend != 0 ? gm->loopGlobalToSend : mv.level_loop);
    p.Set("level_type", gm ? gm->GetLevelType() : std::string("normal"));
    return p;
}

void AdsUnit::SendAdsEvent(const std::string& name, const std::string& placement, const std::string& result,
                           bool withLevel) {
    eng::AnalyticsParams p{{"ad_type", std::string("rewarded")},
                           {"placement", placement},
                           {"result", result},
                           {"connection", CheckInternet()}};
    if (withLevel)
        for (const auto& [key, value] : LevelIdentity()) p.Set(key, value);
    if (AnalyticsSend::analytics) AnalyticsSend::analytics->SendEvent(name, std::move(p));
}

// --- consent layer and connectivity probe ---

void AdsUnit::CheckGDPR() {
    // With consent stored, loading is scheduled after one second; otherwise it waits for
    // AcceptGdpr.
    if (ConsentStored()) StartLoadAds(1.0f);
    else ShowGDPR();
}

void AdsUnit::ShowGDPR() {
    if (gdprLayer) gdprLayer->SetActive(true);
}

// Writes the consent once: with it stored already, neither the preference nor the SDK's flags are
// touched and false is returned.
bool AdsUnit::StoreConsent() {
    if (ConsentStored()) return false;
    eng::PlayerPrefs::SetInt("IsGDPRShown", 1);
    eng::AdMediation::Instance().SetHasUserConsent(true);
    eng::AdMediation::Instance().SetIsAgeRestrictedUser(false);
    return true;
}

void AdsUnit::AcceptGdpr() {
    StoreConsent();
    if (gdprLayer) gdprLayer->SetActive(false);
    StartLoadAds(5.0f);
}

void AdsUnit::OpenGdprLink(bool privacy) { OpenLegalLink(privacy); }

void AdsUnit::OpenLegalLink(bool privacy) {
    const auto& s = eng::Settings::Get();
    const std::string& url = privacy ? s.privacyPolicyUrl : s.termsUrl;
    if (url.empty()) {
        eng::Log::Warning(std::string("No address configured for this link (setting ") +
                          (privacy ? "privacyPolicyUrl" : "termsUrl") + ")");
        return;
    }
    eng::Device::OpenURL(url);
}

// Lifts the load pause on every call but schedules InitOtherAds only on the first, so CheckGDPR
// and AcceptGdpr may both run.
void AdsUnit::StartLoadAds(float pause) {
    LoadSave::ls->PauseLoad(false);
    if (!otherStarted) {
        Invoke("InitOtherAds", pause);
        otherStarted = true;
    }
}

void AdsUnit::InitOtherAds() {
    RewardedSetUp();
    eng::AttributionService::Instance().Start();
    // The consent itself, so a refusal could never switch tracking on.
    eng::SocialAppEvents::Instance().SetAdvertiserTrackingEnabled(eng::AdMediation::Instance().HasUserConsent());
}

// Repeats for as long as the coroutine lives: a probe gets one second to answer, and a time still
// at -1 then counts as offline. Each probe is disposed before the next starts.
eng::Routine AdsUnit::InternetProbe() {
    auto& probe = eng::ConnectivityProbe::Instance();
    for (;;) {
        probe.Start();
        co_await eng::WaitForSeconds(1.0);
        isInternetOn = probe.TimeMs() != -1;
        probe.Dispose();
    }
}

}  // namespace tg
