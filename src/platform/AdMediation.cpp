/*
 * Plays the part of an advertising SDK from configurable settings: loads, shows and failures are
 * simulated by timers. Public calls only change state or queue a result under the mutex, and Tick
 * moves the timers on and gathers the events that fall due. Those events go out through
 * WorkerDelivery after the lock is released, so handlers may call back in. The order is SetSdkKey,
 * Initialize, then loads once a Tick has finished the initialisation, then a show of a ready unit.
 * A generation number drops events queued before a reset.
 */
#include "platform/AdMediation.h"

#include "platform/Log.h"
#include "platform/StandInSettings.h"
#include "platform/WorkerDelivery.h"

namespace eng {
namespace {

// Timers count down by frame deltas; a sum of deltas can miss the exact value by a hair.
constexpr double kDue = 1e-9;

const char* KindName(bool rewarded) { return rewarded ? "rewarded" : "interstitial"; }

// The match is exact and case-sensitive; any other text, including a misspelt one, counts as
// Unknown.
ConsentDialogState ParseConsentDialogState(const std::string& text) {
    if (text == "applies") return ConsentDialogState::Applies;
    if (text == "doesNotApply") return ConsentDialogState::DoesNotApply;
    return ConsentDialogState::Unknown;
}

}  // namespace

AdMediation& AdMediation::Instance() {
    static AdMediation instance;
    return instance;
}

AdMediation::AdMediation() : sim_(SimulationFromSettings()) {}

AdMediation::Simulation AdMediation::SimulationFromSettings() {
    const nlohmann::json s = StandInSettings::Section("ads");
    // A default-built copy supplies the fallback for each setting that is missing, so the defaults
    // are kept in one place, the struct itself.
    Simulation d;
    Simulation out;
    out.fill = StandInSettings::Bool(s, "fill", d.fill);
    out.loadDelay = StandInSettings::Number(s, "loadDelay", d.loadDelay);
    out.showDuration = StandInSettings::Number(s, "showDuration", d.showDuration);
    out.initDelay = StandInSettings::Number(s, "initDelay", d.initDelay);
    out.countryCode = StandInSettings::Text(s, "countryCode", d.countryCode);
    out.consentDialogState = ParseConsentDialogState(StandInSettings::Text(s, "consentDialogState", "unknown"));
    out.networkName = StandInSettings::Text(s, "networkName", d.networkName);
    out.revenue = StandInSettings::Number(s, "revenue", d.revenue);
    out.rewardLabel = StandInSettings::Text(s, "rewardLabel", d.rewardLabel);
    out.rewardAmount = StandInSettings::Int(s, "rewardAmount", d.rewardAmount);
    return out;
}

void AdMediation::SetSdkKey(std::string key) {
    std::lock_guard lock(mutex_);
    sdkKey_ = std::move(key);
}

// Without a key nothing is marked as started, so the call can be repeated after SetSdkKey. Once
// started, further calls do nothing. Completion comes from Tick, even when the delay is 0.
void AdMediation::Initialize() {
    {
        std::lock_guard lock(mutex_);
        if (initStarted_) return;
        if (sdkKey_.empty()) {
            Log::Error("Ads: no SDK key is set; the advertising SDK stays uninitialised");
            return;
        }
        initStarted_ = true;
        initRemaining_ = sim_.initDelay;
    }
    Log::Info("Ads: initialising the advertising SDK");
}

bool AdMediation::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void AdMediation::SetHasUserConsent(bool consent) {
    std::lock_guard lock(mutex_);
    hasConsent_ = consent;
    // The second flag tells a refusal from a question not yet answered; both read as false in
    // HasUserConsent unless it was granted.
    consentSet_ = true;
}

bool AdMediation::HasUserConsent() const {
    std::lock_guard lock(mutex_);
    return hasConsent_;
}

bool AdMediation::IsUserConsentSet() const {
    std::lock_guard lock(mutex_);
    return consentSet_;
}

void AdMediation::SetIsAgeRestrictedUser(bool restricted) {
    std::lock_guard lock(mutex_);
    ageRestricted_ = restricted;
    ageRestrictedSet_ = true;
}

bool AdMediation::IsAgeRestrictedUser() const {
    std::lock_guard lock(mutex_);
    return ageRestricted_;
}

bool AdMediation::IsAgeRestrictedUserSet() const {
    std::lock_guard lock(mutex_);
    return ageRestrictedSet_;
}

void AdMediation::LoadRewarded(const std::string& unitId) { Load(AdKind::Rewarded, unitId); }
bool AdMediation::IsRewardedReady(const std::string& unitId) const { return IsReady(AdKind::Rewarded, unitId); }
void AdMediation::ShowRewarded(const std::string& unitId) { StartShow(AdKind::Rewarded, unitId); }

void AdMediation::LoadInterstitial(const std::string& unitId) { Load(AdKind::Interstitial, unitId); }
bool AdMediation::IsInterstitialReady(const std::string& unitId) const {
    return IsReady(AdKind::Interstitial, unitId);
}
void AdMediation::ShowInterstitial(const std::string& unitId) { StartShow(AdKind::Interstitial, unitId); }

void AdMediation::ShowMediationDebugger() { Log::Info("Ads: the mediation debugger is not part of this build"); }

void AdMediation::SetShowingListener(std::function<void(bool)> listener) {
    std::lock_guard lock(mutex_);
    showingListener_ = std::move(listener);
}

bool AdMediation::IsShowing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

AdMediation::Simulation AdMediation::GetSimulation() const {
    std::lock_guard lock(mutex_);
    return sim_;
}

// Loads and shows already running keep the delay or duration they started with, while fill,
// network name, revenue and reward are read when the event falls due and so follow the new values.
void AdMediation::SetSimulation(const Simulation& simulation) {
    std::lock_guard lock(mutex_);
    sim_ = simulation;
}

// Codes queue up, and each finished load takes one from the front, whatever its kind or unit.
void AdMediation::FailNextLoad(int errorCode) {
    std::lock_guard lock(mutex_);
    loadFailures_.push_back(errorCode);
}

void AdMediation::FailNextDisplay(int errorCode) {
    std::lock_guard lock(mutex_);
    displayFailures_.push_back(errorCode);
}

void AdMediation::CloseNextShowEarly(double afterSeconds) {
    std::lock_guard lock(mutex_);
    // A negative or NaN time becomes 0, which closes the show at the first Tick after it starts.
    closeNextAfter_ = afterSeconds > 0.0 ? afterSeconds : 0.0;
}

void AdMediation::ClickNextShow() {
    std::lock_guard lock(mutex_);
    clickNext_ = true;
}

void AdMediation::ResetForTest() {
    {
        std::lock_guard lock(mutex_);
        // Callbacks already handed out for delivery cannot be recalled; raising the number makes
        // them return without effect.
        ++generation_;
        sim_ = SimulationFromSettings();
        sdkKey_.clear();
        initStarted_ = initialized_ = false;
        initRemaining_ = 0.0;
        hasConsent_ = consentSet_ = ageRestricted_ = ageRestrictedSet_ = false;
        rewardedUnits_.clear();
        interstitialUnits_.clear();
        loadFailures_.clear();
        displayFailures_.clear();
        closeNextAfter_.reset();
        clickNext_ = false;
        showing_ = false;
        show_.reset();
        dueNextTick_.clear();
        showingListener_ = nullptr;
    }
    initializedEvent_.Clear();
    // The cast gives both list entries the same pointer type, which the loop needs to deduce its
    // list. RewardReceived exists only on the rewarded events and is cleared separately.
    for (AdUnitEvents* e : {static_cast<AdUnitEvents*>(&rewardedEvents_), &interstitialEvents_}) {
        e->Loaded.Clear();
        e->LoadFailed.Clear();
        e->Displayed.Clear();
        e->DisplayFailed.Clear();
        e->Clicked.Clear();
        e->Hidden.Clear();
        e->RevenuePaid.Clear();
    }
    rewardedEvents_.RewardReceived.Clear();
}

std::map<std::string, AdMediation::Unit>& AdMediation::UnitsLocked(AdKind kind) {
    return kind == AdKind::Rewarded ? rewardedUnits_ : interstitialUnits_;
}

AdUnitEvents& AdMediation::EventsOf(AdKind kind) {
    return kind == AdKind::Rewarded ? static_cast<AdUnitEvents&>(rewardedEvents_) : interstitialEvents_;
}

AdInfo AdMediation::InfoLocked(const std::string& unitId) const { return {unitId, sim_.networkName, sim_.revenue}; }

// The caller must hold the mutex, since the current generation is copied here. It is compared
// again when the callback runs: one wrapped in generation 3 does nothing once a reset has made it
// 4.
std::function<void()> AdMediation::GuardLocked(std::function<void()> fn) {
    return [this, generation = generation_, fn = std::move(fn)] {
        {
            std::lock_guard lock(mutex_);
            if (generation != generation_) return;
        }
        fn();  // unlocked: handlers call back into the SDK
    };
}

void AdMediation::Load(AdKind kind, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    Unit& unit = UnitsLocked(kind)[unitId];
    // One request at a time per unit; a loaded ad stays until shown.
    if (unit.state != LoadState::None) return;
    // The unit stays in state None, so a load refused here is not retried by itself and has to be
    // requested again after initialisation. The failure is queued rather than raised inside the
    // caller's own call.
    if (!initialized_) {
        AdError error{kErrorNotInitialized, "the SDK is not initialised"};
        dueNextTick_.push_back(GuardLocked([this, kind, unitId, error] {
            EventsOf(kind).LoadFailed.Raise(unitId, error);
        }));
        return;
    }
    unit.state = LoadState::Loading;
    unit.loadRemaining = sim_.loadDelay;
}

bool AdMediation::IsReady(AdKind kind, const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    const auto& units = kind == AdKind::Rewarded ? rewardedUnits_ : interstitialUnits_;
    auto it = units.find(unitId);
    return it != units.end() && it->second.state == LoadState::Ready;
}

void AdMediation::StartShow(AdKind kind, const std::string& unitId) {
    std::function<void(bool)> listener;
    {
        std::lock_guard lock(mutex_);
        std::optional<AdError> error;
        auto& units = UnitsLocked(kind);
        auto it = units.find(unitId);
        // This test comes first, so a request made during another show leaves a loaded ad
        // untouched and ready for later.
        if (showing_) {
            error = AdError{kErrorAlreadyShowing, "another ad is showing"};
        } else if (it == units.end() || it->second.state != LoadState::Ready) {
            error = AdError{kErrorNotReady, "no ad is loaded"};
        } else {
            // The ad is spent before the forced failures are looked at, so a unit that fails to
            // display must be loaded again.
            it->second.state = LoadState::None;  // a shown (or failed) ad is used up
            if (!displayFailures_.empty()) {
                error = AdError{displayFailures_.front(), "the ad failed to display"};
                displayFailures_.pop_front();
            }
        }
        // A failed show leaves by this branch, so a pending early close or click is kept for the
        // next show that does start.
        if (error) {
            AdInfo info = InfoLocked(unitId);
            dueNextTick_.push_back(GuardLocked([this, kind, unitId, e = *error, info] {
                EventsOf(kind).DisplayFailed.Raise(unitId, e, info);
            }));
            Log::Info(std::string("Ads: ") + KindName(kind == AdKind::Rewarded) + " ad failed to display (code " +
                      std::to_string(error->code) + ")");
            return;
        }
        Show show;
        show.kind = kind;
        show.unitId = unitId;
        show.duration = sim_.showDuration;
        if (closeNextAfter_) {
            show.closedEarly = true;
            show.duration = *closeNextAfter_;
            closeNextAfter_.reset();
        }
        // Both one-shot orders, early close and click, are used up by this show and do not carry
        // over to the next.
        show.clicked = clickNext_;
        clickNext_ = false;
        show_ = show;
        showing_ = true;
        listener = showingListener_;
    }
    // The listener was copied under the lock and is called outside it, so it can use this class
    // without deadlocking.
    if (listener) listener(true);
}

void AdMediation::ReleaseShow() {
    std::function<void(bool)> listener;
    {
        std::lock_guard lock(mutex_);
        showing_ = false;
        listener = showingListener_;
    }
    if (listener) listener(false);
}

void AdMediation::Tick(double realSecondsElapsed) {
    const double dt = realSecondsElapsed > 0.0 ? realSecondsElapsed : 0.0;  // NaN too
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Results queued since the last Tick go to the front of the batch, ahead of the events
        // found below. Swapping also empties the queue in one step.
        batch.swap(dueNextTick_);

        if (initStarted_ && !initialized_) {
            initRemaining_ -= dt;
            // Ten steps of 0.1 taken from a delay of 1.0 leave about 1e-16 rather than 0; the
            // tolerance lets that count as finished instead of costing one more Tick.
            if (initRemaining_ <= kDue) {
                initialized_ = true;
                AdSdkConfiguration config{sim_.consentDialogState, sim_.countryCode};
                batch.push_back(GuardLocked([this, config] { initializedEvent_.Raise(config); }));
            }
        }

        // Rewarded units go first and each map runs in order of unit id, which decides who
        // receives a forced failure when several loads finish in the same Tick.
        for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
            for (auto& [unitId, unit] : UnitsLocked(kind)) {
                if (unit.state != LoadState::Loading) continue;
                unit.loadRemaining -= dt;
                if (unit.loadRemaining > kDue) continue;
                std::optional<AdError> error;
                // A forced failure wins over the fill setting, and its code is consumed even if
                // the load would have failed with no fill anyway.
                if (!loadFailures_.empty()) {
                    error = AdError{loadFailures_.front(), "the load failed"};
                    loadFailures_.pop_front();
                } else if (!sim_.fill) {
                    error = AdError{kErrorNoFill, "no fill"};
                }
                if (error) {
                    unit.state = LoadState::None;
                    batch.push_back(GuardLocked([this, kind, id = unitId, e = *error] {
                        EventsOf(kind).LoadFailed.Raise(id, e);
                    }));
                } else {
                    unit.state = LoadState::Ready;
                    batch.push_back(GuardLocked([this, kind, id = unitId, info = InfoLocked(unitId)] {
                        EventsOf(kind).Loaded.Raise(id, info);
                    }));
                }
            }
        }

        if (show_) {
            Show& show = *show_;
            const AdKind kind = show.kind;
            // The queued callbacks take copies of these values, because show_ may be reset before
            // they run.
            const std::string id = show.unitId;
            const AdInfo info = InfoLocked(id);
            // The whole step counts from the first Tick on, so a show no longer than one step puts
            // its Displayed and Hidden events into the same batch, still in that order.
            show.elapsed += dt;
            if (!show.displayed) {
                show.displayed = true;
                batch.push_back(GuardLocked([this, kind, id, info] { EventsOf(kind).Displayed.Raise(id, info); }));
                batch.push_back(GuardLocked([this, kind, id, info] { EventsOf(kind).RevenuePaid.Raise(id, info); }));
            }
            if (show.elapsed >= show.duration - kDue) {
                if (show.clicked)
                    batch.push_back(GuardLocked([this, kind, id, info] { EventsOf(kind).Clicked.Raise(id, info); }));
                // A show that was closed early still reports its click and its hiding but earns no
                // reward.
                if (kind == AdKind::Rewarded && !show.closedEarly) {
                    AdReward reward{sim_.rewardLabel, sim_.rewardAmount};
                    batch.push_back(GuardLocked([this, id, reward, info] {
                        rewardedEvents_.RewardReceived.Raise(id, reward, info);
                    }));
                }
                batch.push_back(GuardLocked([this, kind, id, info] { EventsOf(kind).Hidden.Raise(id, info); }));
                // The game resumes only after it has seen how the show ended.
                batch.push_back(GuardLocked([this] { ReleaseShow(); }));
                // This ends only the timing; showing_ stays true until the queued ReleaseShow
                // runs, so a new show cannot start before then.
                show_.reset();
            }
        }
    }
    // The lock is already released here, as the guarded callbacks take it themselves when they
    // run.
    WorkerDelivery::PostFromWorker(std::move(batch));
}

}  // namespace eng
