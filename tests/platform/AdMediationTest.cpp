/*
 * Drives the ad mediation service through load, show and failure sequences and checks which
 * notifications come out, in which order and on which thread. A test initialises the service,
 * attaches a recorder to its events, moves time on by hand, and compares the recorded text lines
 * with an exact list. The service is one shared instance, so tests that change settings or repeat
 * a scenario call PlatformServices::ResetForTest and set everything up again. Calls to the service
 * queue their ad events, and these arrive only when the main-thread queue is drained, while the
 * pause listener is called inside the show call itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "StandInTestFixture.h"
#include "platform/AdMediation.h"
#include "platform/Log.h"

namespace eng {
namespace {

// Every notification of both ad kinds as one line, with the thread it ran on.
struct Recorder {
    std::vector<std::string> seen;
    // Filled in step with seen, so entry i of both describes the same notification as long as the
    // two are cleared together.
    std::vector<std::thread::id> threads;
    std::vector<AdInfo> revenue;
    std::vector<AdError> errors;

    // Notifications reach the log through here, so the text and its thread are stored as a pair.
    // Handlers with a payload to keep store that payload first and then call this.
    void Note(std::string what) {
        seen.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }
    // The handlers hold a plain pointer to this recorder and their own copy of prefix, because
    // they run long after this call has returned. The recorder must therefore stay at the same
    // address while it is subscribed; assigning a fresh Recorder to it is fine, moving it
    // elsewhere is not.
    void Attach(AdUnitEvents& e, const std::string& prefix) {
        e.Loaded.Subscribe([this, prefix](const std::string&, const AdInfo&) { Note(prefix + "loaded"); });
        e.LoadFailed.Subscribe([this, prefix](const std::string&, const AdError& err) {
            errors.push_back(err);
            Note(prefix + "load failed");
        });
        e.Displayed.Subscribe([this, prefix](const std::string&, const AdInfo&) { Note(prefix + "displayed"); });
        e.DisplayFailed.Subscribe([this, prefix](const std::string&, const AdError& err, const AdInfo&) {
            errors.push_back(err);
            Note(prefix + "display failed");
        });
        e.Clicked.Subscribe([this, prefix](const std::string&, const AdInfo&) { Note(prefix + "clicked"); });
        e.Hidden.Subscribe([this, prefix](const std::string&, const AdInfo&) { Note(prefix + "hidden"); });
        e.RevenuePaid.Subscribe([this, prefix](const std::string&, const AdInfo& info) {
            revenue.push_back(info);
            Note(prefix + "revenue");
        });
    }
    // Rewarded lines carry no prefix and interstitial ones do, so a mixed sequence in a single
    // list still shows which kind sent what. Pause and resume belong to neither kind and are
    // recorded bare.
    void Attach(AdMediation& ads) {
        Attach(ads.RewardedEvents(), "");
        ads.RewardedEvents().RewardReceived.Subscribe(
            [this](const std::string&, const AdReward&, const AdInfo&) { Note("reward"); });
        Attach(ads.InterstitialEvents(), "interstitial ");
        ads.SetShowingListener([this](bool showing) { Note(showing ? "pause" : "resume"); });
    }
};

class AdMediationTest : public StandInTest {
protected:
    // A reference to the shared instance, so it stays valid across PlatformServices::ResetForTest
    // and the loops below can go on using it.
    AdMediation& ads = AdMediation::Instance();
    Recorder rec;

    // The key has to be set before Initialize, and one zero-length frame then completes the start
    // when no init delay is configured. The recorder is attached last, and again after each reset,
    // since a reset drops the subscriptions. A failed ASSERT here leaves only this helper, and the
    // calling test carries on.
    void InitializeSdk() {
        ads.SetSdkKey(kSdkKey);
        ads.Initialize();
        Frame(0.0);
        ASSERT_TRUE(ads.IsInitialized());
        rec.Attach(ads);
    }
    // One second is the default load delay, so a single frame fills the ad. The loaded line is
    // then cleared so that expected lists start at the show; errors and revenue keep what they
    // had.
    void LoadRewardedReady() {
        ads.LoadRewarded(kRewardedUnit);
        Frame(1.0);
        ASSERT_TRUE(ads.IsRewardedReady(kRewardedUnit));
        rec.seen.clear();
        rec.threads.clear();
    }
    // Real frames of 1/10 s until the show has had its full default length.
    void RunShow() {
        // 60 frames of 0.1 s make 6 s of show time. Frames after the show has ended add no further
        // notifications, so running past the end does not disturb the exact lists.
        for (int i = 0; i < 60; ++i) Frame(0.1);
    }
};

TEST_F(AdMediationTest, RewardedShowRunsDisplayedRewardHiddenOnTheMainThreadWhileTheGameIsPaused) {
    InitializeSdk();
    LoadRewardedReady();

    ads.ShowRewarded(kRewardedUnit);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"pause"}));  // paused inside the show call
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsRewardedReady(kRewardedUnit));

    // Tick moves time without draining, which separates the moment a notification is queued from
    // the moment it is delivered. Until the drain the log still holds only the pause line.
    PlatformServices::Tick(0.1);
    EXPECT_EQ(rec.seen.size(), 1u) << "notifications wait for the main-thread drain";
    EXPECT_GT(MainThreadQueue::Pending(), 0u);
    MainThreadQueue::Drain();
    RunShow();

    EXPECT_EQ(rec.seen, (std::vector<std::string>{"pause", "displayed", "revenue", "reward", "hidden", "resume"}));
    // The drain happens on the test's own thread, so the id of this thread stands for the main
    // thread.
    for (std::thread::id id : rec.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(ads.IsShowing());
}

TEST_F(AdMediationTest, ShowStaysUpForItsDurationOfRealTicks) {
    InitializeSdk();
    LoadRewardedReady();
    // Read, change one field and write back, so that the other simulation values keep their
    // defaults.
    AdMediation::Simulation sim = ads.GetSimulation();
    sim.showDuration = 2.0;
    ads.SetSimulation(sim);

    ads.ShowRewarded(kRewardedUnit);
    Frame(1.0);
    // 1.0 + 0.9 leaves the show 0.1 s short of its 2.0 s, and the next frame of 0.1 ends it.
    // Revenue is already reported at this point, while the reward and hidden lines wait for the
    // end.
    Frame(0.9);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(rec.seen.back(), "revenue");
    Frame(0.1);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(rec.seen.back(), "resume");
}

// Runs one show per row and compares the whole sequence. An early close skips the reward but still
// hides and resumes, and a failed display never pauses the game, so it has no resume either.
TEST_F(AdMediationTest, ShowOutcomes) {
    struct Case {
        const char* name;
        void (*script)(AdMediation&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"watched", [](AdMediation&) {}, {"pause", "displayed", "revenue", "reward", "hidden", "resume"}},
        {"clicked", [](AdMediation& a) { a.ClickNextShow(); },
         {"pause", "displayed", "revenue", "clicked", "reward", "hidden", "resume"}},
        {"closed early", [](AdMediation& a) { a.CloseNextShowEarly(1.0); },
         {"pause", "displayed", "revenue", "hidden", "resume"}},
        {"display fails", [](AdMediation& a) { a.FailNextDisplay(); }, {"display failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the handlers from the previous row would still be subscribed and each
        // line would be recorded twice.
        PlatformServices::ResetForTest();
        // Assigned in place, because the handlers subscribed next point to this same object.
        rec = Recorder{};
        InitializeSdk();
        LoadRewardedReady();
        // The scripts arm the next show, so they must run before ShowRewarded.
        c.script(ads);
        ads.ShowRewarded(kRewardedUnit);
        RunShow();
        EXPECT_EQ(rec.seen, c.expected);
        EXPECT_FALSE(ads.IsShowing());
        EXPECT_FALSE(ads.IsRewardedReady(kRewardedUnit)) << "a shown or failed ad is used up";
    }
}

TEST_F(AdMediationTest, ShowWithoutALoadedAdOrDuringAnotherShowFailsToDisplay) {
    InitializeSdk();
    // Nothing has been loaded, and the refusal comes as a display failed event after a frame, with
    // no pause line before it.
    ads.ShowRewarded(kRewardedUnit);
    Frame(0.1);
    ASSERT_EQ(rec.seen, (std::vector<std::string>{"display failed"}));
    EXPECT_EQ(rec.errors.back().code, AdMediation::kErrorNotReady);

    LoadRewardedReady();
    ads.LoadInterstitial(kInterstitialUnit);
    Frame(1.0);
    // Drops both loaded lines so that the list below begins with the first show.
    rec.seen.clear();
    ads.ShowRewarded(kRewardedUnit);
    // The rewarded ad is still up, so this one is refused. Its failure is delivered ahead of the
    // first show's displayed line, and the game is not paused a second time.
    ads.ShowInterstitial(kInterstitialUnit);
    Frame(0.1);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"pause", "interstitial display failed", "displayed", "revenue"}));
    EXPECT_EQ(rec.errors.back().code, AdMediation::kErrorAlreadyShowing);
    EXPECT_TRUE(ads.IsInterstitialReady(kInterstitialUnit)) << "a refused show keeps its ad";
}

// An ad becomes ready on the frame that completes the delay and not before. Ten steps of 0.1 add
// up to slightly less than 1.0 in double arithmetic, so the second row fails if the elapsed time
// is compared with the delay without allowing for rounding. With a delay of 0 the ad still waits
// for the next frame instead of being ready inside the load call.
TEST_F(AdMediationTest, ReadyOnlyAfterTheLoadDelay) {
    struct Case {
        double delay;
        std::vector<double> frames;  // the last one completes the delay
    };
    const std::vector<Case> cases = {{1.0, {0.5, 0.4, 0.1}}, {1.0, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}},
                                     {0.0, {0.0}}, {2.5, {2.0, 0.5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        PlatformServices::ResetForTest();
        rec = Recorder{};
        InitializeSdk();
        AdMediation::Simulation sim = ads.GetSimulation();
        sim.loadDelay = c.delay;
        ads.SetSimulation(sim);
        ads.LoadRewarded(kRewardedUnit);
        EXPECT_FALSE(ads.IsRewardedReady(kRewardedUnit));
        // Runs all frames but the last; for the one-frame row the loop body is skipped.
        for (size_t i = 0; i + 1 < c.frames.size(); ++i) Frame(c.frames[i]);
        EXPECT_FALSE(ads.IsRewardedReady(kRewardedUnit));
        EXPECT_TRUE(rec.seen.empty());
        Frame(c.frames.back());
        EXPECT_TRUE(ads.IsRewardedReady(kRewardedUnit));
        EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded"}));
    }
}

TEST_F(AdMediationTest, DefaultNetworkFillsAfterOneSecond) {
    InitializeSdk();
    ads.LoadRewarded(kRewardedUnit);
    // Nine frames reach 0.9 s, just short of the default delay, and the tenth completes it.
    for (int i = 0; i < 9; ++i) Frame(0.1);
    EXPECT_FALSE(ads.IsRewardedReady(kRewardedUnit));
    Frame(0.1);
    EXPECT_TRUE(ads.IsRewardedReady(kRewardedUnit));
}

// A scripted failure wins even though the network has fill, and it reports the scripted code, here
// 7. With fill off and no script, the load ends with the no-fill code.
TEST_F(AdMediationTest, LoadFailures) {
    struct Case {
        const char* name;
        bool fill;
        int scripted;  // 0: none
        int expectedCode;
    };
    const std::vector<Case> cases = {{"scripted", true, 7, 7}, {"no fill", false, 0, AdMediation::kErrorNoFill}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformServices::ResetForTest();
        rec = Recorder{};
        InitializeSdk();
        AdMediation::Simulation sim = ads.GetSimulation();
        sim.fill = c.fill;
        ads.SetSimulation(sim);
        // 0 marks a row without a script, so nothing is armed for it.
        if (c.scripted) ads.FailNextLoad(c.scripted);
        ads.LoadRewarded(kRewardedUnit);
        Frame(1.0);
        EXPECT_EQ(rec.seen, (std::vector<std::string>{"load failed"}));
        EXPECT_EQ(rec.errors.back().code, c.expectedCode);
        EXPECT_FALSE(ads.IsRewardedReady(kRewardedUnit));
    }
}

// Scripted failures form a queue: the first load takes code 1, the second takes code 2, and the
// third finds the queue empty and succeeds. Each load gets a full second to finish before the next
// one starts.
TEST_F(AdMediationTest, ScriptedFailuresAreUsedInOrderThenLoadsSucceedAgain) {
    InitializeSdk();
    ads.FailNextLoad(1);
    ads.FailNextLoad(2);
    for (int i = 0; i < 3; ++i) {
        ads.LoadRewarded(kRewardedUnit);
        Frame(1.0);
    }
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"load failed", "load failed", "loaded"}));
    ASSERT_EQ(rec.errors.size(), 2u);
    EXPECT_EQ(rec.errors[0].code, 1);
    EXPECT_EQ(rec.errors[1].code, 2);
}

TEST_F(AdMediationTest, LoadBeforeInitialisationFails) {
    // InitializeSdk is skipped on purpose, so the recorder has to be attached by hand. The refusal
    // arrives as an ordinary load failed event.
    rec.Attach(ads);
    ads.LoadRewarded(kRewardedUnit);
    Frame(1.0);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"load failed"}));
    EXPECT_EQ(rec.errors.back().code, AdMediation::kErrorNotInitialized);
}

TEST_F(AdMediationTest, InitialisedNotificationCarriesTheConfigurationAfterTheInitDelay) {
    Settings::Mutable().raw["ads"] = {{"initDelay", 0.5}, {"countryCode", "DE"}, {"consentDialogState", "applies"}};
    // The reset makes the service take up the settings written just above, so the order matters.
    // Subscribing comes after it, because a reset also drops subscribers.
    PlatformServices::ResetForTest();
    std::vector<AdSdkConfiguration> configs;
    ads.InitializedEvent().Subscribe([&](const AdSdkConfiguration& c) { configs.push_back(c); });
    ads.SetSdkKey(kSdkKey);
    ads.Initialize();
    // A repeated call while the first is still pending must not lead to a second notification; the
    // single entry in configs shows this.
    ads.Initialize();
    Frame(0.4);
    EXPECT_FALSE(ads.IsInitialized());
    Frame(0.1);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].countryCode, "DE");
    EXPECT_EQ(configs[0].consentDialogState, ConsentDialogState::Applies);
    EXPECT_TRUE(ads.IsInitialized());
}

TEST_F(AdMediationTest, InitialiseWithoutAKeyStaysUninitialised) {
    LogCapture log;
    // With no key set, the call logs one error and no later frame completes the start.
    ads.Initialize();
    Frame(1.0);
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(AdMediationTest, RevenuePaidCarriesNetworkRevenueAndUnit) {
    Settings::Mutable().raw["ads"] = {{"networkName", "TestNet"}, {"revenue", 0.0125}};
    // The network name and revenue are read from the settings at the reset, so they have to be
    // written before it.
    PlatformServices::ResetForTest();
    InitializeSdk();
    ads.LoadInterstitial(kInterstitialUnit);
    Frame(1.0);
    ads.ShowInterstitial(kInterstitialUnit);
    RunShow();
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"interstitial loaded", "pause", "interstitial displayed",
                                                  "interstitial revenue", "interstitial hidden", "resume"}));
    ASSERT_EQ(rec.revenue.size(), 1u);
    EXPECT_EQ(rec.revenue[0].adUnitIdentifier, kInterstitialUnit);
    EXPECT_EQ(rec.revenue[0].networkName, "TestNet");
    EXPECT_DOUBLE_EQ(rec.revenue[0].revenue, 0.0125);
}

// Whether a flag was set is tracked apart from its value: setting consent to false counts as set,
// which tells a refusal from no answer yet.
TEST_F(AdMediationTest, ConsentAndAgeFlagsRememberWhetherTheyWereSet) {
    EXPECT_FALSE(ads.IsUserConsentSet());
    EXPECT_FALSE(ads.IsAgeRestrictedUserSet());
    ads.SetHasUserConsent(false);
    EXPECT_TRUE(ads.IsUserConsentSet());
    EXPECT_FALSE(ads.HasUserConsent());
    ads.SetHasUserConsent(true);
    ads.SetIsAgeRestrictedUser(false);
    EXPECT_TRUE(ads.HasUserConsent());
    EXPECT_TRUE(ads.IsAgeRestrictedUserSet());
    EXPECT_FALSE(ads.IsAgeRestrictedUser());
}

TEST_F(AdMediationTest, HandlersMayCallTheSdkAndUnsubscribeDuringANotification) {
    InitializeSdk();
    LoadRewardedReady();
    // The game's pattern: a per-request handler that removes itself and reloads on hidden.
    SdkEvent<std::string, AdInfo>::Token token = 0;
    int calls = 0;
    // The handler takes token by reference because its value is known only once Subscribe has
    // returned. It then removes itself while the event is still being delivered, and starts a new
    // load from inside the notification.
    token = ads.RewardedEvents().Hidden.Subscribe([&](const std::string& unit, const AdInfo&) {
        ++calls;
        ads.RewardedEvents().Hidden.Unsubscribe(token);
        ads.LoadRewarded(unit);
    });
    ads.ShowRewarded(kRewardedUnit);
    RunShow();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ads.RewardedEvents().Hidden.SubscriberCount(), 1);  // the recorder's
    // Gives the load started by the handler its full second, whatever part of it already passed
    // during RunShow.
    Frame(1.0);
    EXPECT_TRUE(ads.IsRewardedReady(kRewardedUnit));
}

TEST_F(AdMediationTest, ResetDropsNotificationsStillQueued) {
    InitializeSdk();
    ads.LoadRewarded(kRewardedUnit);
    // Completes the load but leaves its loaded notification in the queue, since nothing drains
    // here.
    PlatformServices::Tick(1.0);
    std::vector<std::string> late;
    ads.ResetForTest();
    // Subscribed after the reset, so this handler would hear the old notification if it had
    // survived. The finished load is forgotten as well, so the ad is not ready.
    ads.RewardedEvents().Loaded.Subscribe([&](const std::string&, const AdInfo&) { late.push_back("loaded"); });
    MainThreadQueue::Drain();
    EXPECT_TRUE(late.empty());
    EXPECT_FALSE(ads.IsRewardedReady(kRewardedUnit));
}

TEST_F(AdMediationTest, SecretsNeverReachTheLog) {
    // The capture starts before the first call so that it covers the failing paths too: a load
    // before initialisation, a scripted load failure, a show with no ad and a failed display.
    LogCapture log;
    ads.ShowMediationDebugger();
    ads.LoadRewarded(kRewardedUnit);  // before init: fails
    InitializeSdk();
    ads.FailNextLoad();
    ads.LoadRewarded(kRewardedUnit);
    Frame(1.0);
    ads.ShowRewarded(kRewardedUnit);  // not ready
    LoadRewardedReady();
    ads.FailNextDisplay();
    ads.ShowRewarded(kRewardedUnit);
    RunShow();
    // An empty log would pass both checks below without proving anything.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_FALSE(log.Contains(kSdkKey));
    EXPECT_FALSE(log.Contains(kRewardedUnit));
}

}  // namespace
}  // namespace eng
