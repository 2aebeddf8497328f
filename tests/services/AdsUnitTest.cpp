/*
 * Drives the rewarded advertisement unit against a simulated SDK and checks what the caller gets
 * back, what is reported and when loads are retried; a second group covers the consent layer and
 * the connectivity probe. A request ends either in its result callback or in the callback that
 * hands the buttons back, and Outcome records both. Pump ticks the simulated services along with
 * the frames, whereas running the world alone leaves them silent, which is how the tests imitate a
 * show that does not answer. Some tests raise the SDK's notifications by hand to get orders that
 * the simulation does not produce.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PlatformBridge.h"
#include "engine/core/Time.h"
#include "platform/AdMediation.h"
#include "platform/AttributionService.h"
#include "platform/ConnectivityProbe.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"
#include "platform/PlatformServices.h"
#include "platform/ProductAnalytics.h"
#include "platform/SocialAppEvents.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

constexpr const char* kKey = "k3y-0123456789";
constexpr const char* kUnit = "0123456789abcdef";

// Keeps the order of the parameters, so that the tests compare the order of the keys as well as
// their presence.
std::vector<std::string> Keys(const eng::AnalyticsParams& p) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : p) keys.push_back(k);
    return keys;
}

std::string Text(const eng::AnalyticsParams& p, const char* key) {
    const auto* v = p.Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
}

class AdsUnitTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Settings::Mutable().adSdkKey = kKey;
        eng::Settings::Mutable().rewardedUnitId = kUnit;
        eng::Settings::Mutable().connectivityProbeAddress = "192.0.2.1";
        // The simulated services are shared instances, so what an earlier test left in them has to
        // be cleared before the unit is created.
        eng::PlatformServices::ResetForTest();
        auto sim = eng::AdMediation::Instance().GetSimulation();
        sim.showDuration = 0.5;  // Pump keeps the game clock running behind a show
        eng::AdMediation::Instance().SetSimulation(sim);
        // A fresh object, so that coins, level or the developer switch set by one case do not
        // reach the next.
        MainValues::mv = std::make_unique<MainValues>();
        MakeGameManager();
        eng::GameObject::Create("Analytics")->AddComponent<AnalyticsSend>();
        // Comes last, when the settings, the values and the analytics object are already in place.
        ads = eng::GameObject::Create("Ads")->AddComponent<AdsUnit>();
    }

    // Stand-ins tick with the frames, but the game clock never pauses behind a show.
    void Pump(double seconds) {
        // Rounded up, so that at least the requested time passes; 1.5 s gives 90 frames.
        const int frames = static_cast<int>(std::ceil(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            eng::PlatformServices::Tick(1.0 / 60.0);
            // Uses the current world and not the fixture's, because some tests create a world of
            // their own for each case and pump that one.
            eng::World::Current().Frame(1.0 / 60.0);
        }
    }
    // Calls InitOtherAds directly and so skips the consent step. A failed assertion in here ends
    // only this helper; the test that called it runs on.
    void MakeReady() {
        Pump(0.1);  // the SDK has started
        ads->InitOtherAds();
        Pump(1.5);
        ASSERT_TRUE(ads->IsRewardedAdReady());
    }
    std::vector<eng::AnalyticsRecord> AdEvents() const {
        std::vector<eng::AnalyticsRecord> out;
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        for (auto& r : eng::MobileAnalytics::Instance().Sent())
            if (r.event.rfind("video_ads", 0) == 0) out.push_back(r);
        return out;
    }
    // "event:result" of each ad event, in order.
    std::vector<std::string> AdEventResults() const {
        std::vector<std::string> out;
        for (auto& r : AdEvents()) out.push_back(r.event + ":" + Text(r.params, "result"));
        return out;
    }

    // The results are kept in a list and not in a single flag, so that a callback that came twice
    // would be seen. buttons counts how often the buttons were handed back without a result.
    struct Outcome {
        std::vector<bool> results;
        int buttons = 0;
    };
    void Request(Outcome& o, const std::string& placement = "continue_level") {
        // The callbacks hold a reference to o, so the Outcome has to live as long as frames may
        // still deliver an answer.
        ads->ShowRewardedAd([&o](bool r) { o.results.push_back(r); }, placement, [&o] { ++o.buttons; });
    }

    AdsUnit* ads = nullptr;
};

// Plays each way a request can end and compares the result, the reported events and whether the
// request was closed. A failed display reports no watch event, and a request without a loaded
// advertisement reports just that it was not available.
TEST_F(AdsUnitTest, RewardedRequestOutcomes) {
    enum class Script { DevSwitch, DevSwitchShipped, NotReady, Reward, ClickReward, HiddenOnly, DisplayFailed };
    struct Case {
        const char* name;
        Script script;
        std::vector<bool> results;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"developer no-ads switch", Script::DevSwitch, {true}, {}},
        {"a stored developer switch in a shipped game",
         Script::DevSwitchShipped,
         {true},
         {"video_ads_available:success", "video_ads_started:start", "video_ads_watch:watched"}},
        {"not ready", Script::NotReady, {false}, {"video_ads_available:not_available"}},
        {"reward then hidden",
         Script::Reward,
         {true},
         {"video_ads_available:success", "video_ads_started:start", "video_ads_watch:watched"}},
        {"clicked, reward, hidden",
         Script::ClickReward,
         {true},
         {"video_ads_available:success", "video_ads_started:start", "video_ads_watch:clicked"}},
        {"hidden only",
         Script::HiddenOnly,
         {false},
         {"video_ads_available:success", "video_ads_started:start", "video_ads_watch:canceled"}},
        {"display failed", Script::DisplayFailed, {false}, {"video_ads_available:success", "video_ads_started:start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world and a full TearDown and SetUp, which also points ads at a
        // new unit. The world must exist before SetUp, since the objects are created in the
        // current one.
        eng::World w;
        TearDown();
        SetUp();
        w.Service<eng::PlatformBridge>();  // ads pause the game clock while they show
        auto& sdk = eng::AdMediation::Instance();
        // Leaving out the setup is what makes the advertisement unavailable in the NotReady case.
        if (c.script != Script::NotReady) {
            w.RunSeconds(0.1);
            ads->InitOtherAds();
            w.RunSeconds(1.5);
            ASSERT_TRUE(ads->IsRewardedAdReady());
        }
        if (c.script == Script::DevSwitch) {
            // The switch counts only in a developer build. The shipped case sets noAdsDev alone
            // and goes through a normal show with its three events.
            eng::Settings::Mutable().developerBuild = true;
            MainValues::mv->noAdsDev = true;
            sdk.FailNextDisplay();  // nothing may be shown at all
        }
        if (c.script == Script::DevSwitchShipped) MainValues::mv->noAdsDev = true;
        if (c.script == Script::ClickReward) sdk.ClickNextShow();
        if (c.script == Script::HiddenOnly) sdk.CloseNextShowEarly(1.0);
        if (c.script == Script::DisplayFailed) sdk.FailNextDisplay();
        Outcome o;
        Request(o);
        w.RunSeconds(8.0);  // longer than a show: the watchdog stays quiet while the clock is paused
        EXPECT_EQ(o.results, c.results);
        // An answered request goes through the result callback, so the other callback must stay
        // unused even when the answer is false.
        EXPECT_EQ(o.buttons, 0);
        EXPECT_EQ(AdEventResults(), c.events);
        EXPECT_FALSE(ads->IsRequestOpen());
        // These two cases are left out because one may show nothing and the other has loaded
        // nothing.
        if (c.script != Script::DevSwitch && c.script != Script::NotReady) {
            EXPECT_TRUE(ads->IsRewardedAdReady()) << "the next advertisement is loaded";
        }
    }
}

// Fixes the names and the order of the parameters, because reports built on these events depend on
// both.
TEST_F(AdsUnitTest, EventParameterLists) {
    MainValues::mv->coins = 40;
    MainValues::mv->level_count = 6;
    MakeReady();
    Pump(1.2);  // a probe answered
    Outcome o;
    Request(o, "get_x_win_reward");
    Pump(6.0);
    const auto events = AdEvents();
    ASSERT_EQ(events.size(), 3u);
    const std::vector<std::string> head{"ad_type", "placement", "result", "connection"};
    const std::vector<std::string> globals{"level_count", "soft_balance", "playtime"};
    // Takes the first list by value, so head stays unchanged and can be used for all three events.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    EXPECT_EQ(Keys(events[0].params), with(head, globals));
    EXPECT_EQ(Keys(events[1].params), with(head, globals));
    // The watch event also carries the level's identity. level_count then stands inside that block
    // and is not repeated among the global parameters.
    EXPECT_EQ(Keys(events[2].params),
              with(head, {"level_number", "level_name", "level_count", "level_loop", "level_type", "soft_balance",
                          "playtime"}));
    for (const auto& e : events) {
        EXPECT_EQ(Text(e.params, "ad_type"), "rewarded");
        EXPECT_EQ(Text(e.params, "placement"), "get_x_win_reward");
        // 1 stands for a connection, as the probe answered before the request was made.
        EXPECT_EQ(std::get<int32_t>(*e.params.Find("connection")), 1);
        EXPECT_EQ(std::get<int32_t>(*e.params.Find("soft_balance")), 40);
    }
}

// Without a level start the identity comes from the stored values. Level 5 with a global level of
// 9 is reported as number 8 and level_4, one less in both, while level 1 with a global level of 7
// keeps 7 and level_1.
TEST_F(AdsUnitTest, WatchLevelIdentityBeforeAnyLevelStart) {
    struct Case {
        int level, global, number;
        const char* name;
    };
    for (Case c : {Case{1, 7, 7, "level_1"}, Case{5, 9, 8, "level_4"}}) {
        SCOPED_TRACE(c.level);
        eng::World w;
        TearDown();
        SetUp();
        MainValues::mv->level = c.level;
        MainValues::mv->globalLevel = c.global;
        MainValues::mv->level_count = 3;
        MakeReady();
        Outcome o;
        Request(o);
        Pump(6.0);
        const auto events = AdEvents();
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(std::get<int32_t>(*events[2].params.Find("level_number")), c.number);
        EXPECT_EQ(Text(events[2].params, "level_name"), c.name);
        EXPECT_EQ(std::get<int32_t>(*events[2].params.Find("level_count")), 3);
        EXPECT_EQ(std::get<int32_t>(*events[2].params.Find("level_loop")), 1);
    }
}

// The watchdog gives up on a silent show after two seconds: at 1.9 s the request is still open, at
// 2.1 s it is closed. It hands the buttons back but reports no result, since it cannot know
// whether a reward was earned.
TEST_F(AdsUnitTest, WatchdogHandsTheButtonsBackAtTwoSecondsAndNeverTheResult) {
    MakeReady();
    Outcome o;
    Request(o);
    // The show says nothing: the stand-in is no longer ticked.
    world.RunSeconds(1.9);
    EXPECT_EQ(o.buttons, 0);
    EXPECT_TRUE(ads->IsRequestOpen());
    world.RunSeconds(0.2);
    EXPECT_EQ(o.buttons, 1);
    EXPECT_FALSE(ads->IsRequestOpen());
    // Its late notifications reach no one.
    Pump(6.0);
    // The simulated show does go on to its end here, but the request it belonged to is closed, so
    // neither callback runs.
    EXPECT_TRUE(o.results.empty());
    EXPECT_EQ(o.buttons, 1);
}

TEST_F(AdsUnitTest, WatchdogWaitsOnTheGameClock) {
    MakeReady();
    Outcome o;
    Request(o);
    // Five seconds would be well past the limit if the watchdog ran on real time. With the clock
    // stopped none of it counts, and the full two seconds are still to wait afterwards.
    eng::Time::SetTimeScale(0.0f);
    world.RunSeconds(5.0);
    EXPECT_EQ(o.buttons, 0);
    eng::Time::SetTimeScale(1.0f);
    world.RunSeconds(2.1);
    EXPECT_EQ(o.buttons, 1);
}

// A refused request must hand its buttons back, or the screen that asked would stay locked. It
// reports no event, and the request already open goes on to its own result.
TEST_F(AdsUnitTest, SecondRequestWhileOneIsOpenIsRefused) {
    MakeReady();
    Outcome first, second;
    Request(first);
    Request(second, "ad_get_tank_in_lobby");
    EXPECT_EQ(second.buttons, 1);  // handed back at once
    Pump(6.0);
    EXPECT_EQ(first.results, (std::vector<bool>{true}));
    EXPECT_TRUE(second.results.empty());
    EXPECT_EQ(second.buttons, 1);
    EXPECT_EQ(AdEventResults(),
              (std::vector<std::string>{"video_ads_available:success", "video_ads_started:start",
                                        "video_ads_watch:watched"}));
}

TEST_F(AdsUnitTest, RewardAfterHiddenInTheSameShowIsStillCredited) {
    MakeReady();
    Outcome o;
    Request(o, "continue_level");
    auto& rw = eng::AdMediation::Instance().RewardedEvents();
    const eng::AdInfo info{kUnit, "Simulated", 0.0};
    // Hidden comes before the reward here, so the unit must not settle the outcome inside the
    // hidden notification, or this show would count as cancelled.
    rw.Hidden.Raise(kUnit, info);
    rw.RewardReceived.Raise(kUnit, eng::AdReward{"reward", 1}, info);
    // Frames of the world alone let the held outcome settle without the simulation adding
    // notifications of its own.
    world.RunFrames(3);
    EXPECT_EQ(o.results, (std::vector<bool>{true}));
    EXPECT_EQ(AdEventResults(),
              (std::vector<std::string>{"video_ads_available:success", "video_ads_started:start",
                                        "video_ads_watch:watched"}));
    EXPECT_EQ(Text(AdEvents().back().params, "placement"), "continue_level");
    EXPECT_EQ(o.buttons, 0);
}

// The watchdog closed the first request; its late hidden and a new request come in
// one frame. The first show is still counted cancelled, under its own placement, and
// the second keeps its own outcome.
TEST_F(AdsUnitTest, HiddenHeldForAClosedShowSurvivesANewShowInTheSameFrame) {
    MakeReady();
    Outcome first, second;
    Request(first, "continue_level");
    // Just over the two seconds of the watchdog, with the services left unticked so that the first
    // show has not ended.
    world.RunSeconds(2.1);
    ASSERT_EQ(first.buttons, 1);
    auto& rw = eng::AdMediation::Instance().RewardedEvents();
    const eng::AdInfo info{kUnit, "Simulated", 0.0};
    auto sim = eng::AdMediation::Instance().GetSimulation();
    // Without a delay the reload completes in a tick of no length, so that the second request can
    // follow before the next frame.
    sim.loadDelay = 0;
    eng::AdMediation::Instance().SetSimulation(sim);
    rw.Hidden.Raise(kUnit, info);
    eng::PlatformServices::Tick(0);  // the reload the hidden asked for, within the frame
    ASSERT_TRUE(ads->IsRewardedAdReady());
    Request(second, "ad_get_tank_in_lobby");
    // The held cancellation of the first show is settled in these frames and must not close the
    // second request.
    world.RunFrames(3);
    EXPECT_TRUE(ads->IsRequestOpen());
    rw.RewardReceived.Raise(kUnit, eng::AdReward{"reward", 1}, info);
    world.RunFrames(3);
    EXPECT_TRUE(first.results.empty());
    EXPECT_EQ(second.results, (std::vector<bool>{true}));
    std::vector<std::string> watched;
    for (const auto& r : AdEvents())
        if (r.event == "video_ads_watch") watched.push_back(Text(r.params, "result") + ":" + Text(r.params, "placement"));
    // The placements show that each outcome was booked under the request it came from, although
    // the second had already begun when the first was counted.
    EXPECT_EQ(watched, (std::vector<std::string>{"canceled:continue_level", "watched:ad_get_tank_in_lobby"}));
}

// The wait doubles with each failure in a row, 2, 4, 8, 16, 32, 64, and then stays at 64 seconds.
TEST_F(AdsUnitTest, FailedLoadsBackOffUpToSixtyFourSeconds) {
    auto& sdk = eng::AdMediation::Instance();
    auto sim = sdk.GetSimulation();
    // Every load fails at once, so the time between two failures is the retry delay alone.
    sim.fill = false;
    sim.loadDelay = 0.0;
    sdk.SetSimulation(sim);
    Pump(0.1);  // the SDK has started
    std::vector<double> failedAt;
    eng::AdMediation::Instance().RewardedEvents().LoadFailed.Subscribe(
        [&](const std::string&, const eng::AdError&) { failedAt.push_back(eng::Time::timeAsDouble()); });
    ads->InitOtherAds();
    // The waits add up to 254 seconds, and one more leaves room for frame steps. The first failure
    // comes before any wait, so eight waits give nine failures.
    Pump(2 + 4 + 8 + 16 + 32 + 64 + 64 + 64 + 1);
    ASSERT_GE(failedAt.size(), 9u);
    std::vector<int> delays;
    // A retry falls on a frame, so the measured gap can be slightly off a whole second; rounding
    // removes that.
    for (size_t i = 1; i < 9; ++i) delays.push_back(static_cast<int>(std::lround(failedAt[i] - failedAt[i - 1])));
    EXPECT_EQ(delays, (std::vector<int>{2, 4, 8, 16, 32, 64, 64, 64}));

    // A successful load resets the count: the next failure waits 2 s again.
    sim.fill = true;
    sdk.SetSimulation(sim);
    // Longer than the longest wait, so the pending retry is sure to run and succeed.
    Pump(65);
    EXPECT_EQ(ads->rewardedRetryAttempt, 0);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    sdk.FailNextDisplay();
    // A failed display makes the unit load again. With that load failing too, the count goes from
    // 0 to 1 and a new retry is scheduled.
    sdk.FailNextLoad();
    Outcome o;
    Request(o);
    Pump(0.1);
    EXPECT_EQ(o.results, (std::vector<bool>{false}));
    EXPECT_EQ(ads->rewardedRetryAttempt, 1);
    EXPECT_TRUE(ads->IsInvoking("LoadRewardedAd"));
}

TEST_F(AdsUnitTest, RevenueOnlyWhenFiniteAndNotNegative) {
    MakeReady();
    // Switched on explicitly, because the service would otherwise have its own reason to send
    // nothing.
    eng::ProductAnalytics::Instance().SetCollectionEnabled(true);
    auto& rw = eng::AdMediation::Instance().RewardedEvents();
    for (double v : {-1.0, -0.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     0.0, 0.0125})
        rw.RevenuePaid.Raise(kUnit, eng::AdInfo{kUnit, "Net", v});
    const auto sent = eng::ProductAnalytics::Instance().Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].event, eng::ProductAnalytics::kEventPurchase);
    EXPECT_EQ(Keys(sent[1].params),
              (std::vector<std::string>{"adUnitIdentifier", "currency", "networkName", "value", "location"}));
    EXPECT_EQ(Text(sent[1].params, "currency"), "USD");
    EXPECT_EQ(Text(sent[1].params, "location"), "US");
    EXPECT_DOUBLE_EQ(std::get<double>(*sent[1].params.Find("value")), 0.0125);
}

TEST_F(AdsUnitTest, NoRevenueWhileTheProductServiceIsUnavailable) {
    // Has to be set before the first frames, since the unit looks up the status while they run.
    eng::ProductAnalytics::Instance().SetSimulatedStatus(eng::DependencyStatus::Missing);
    eng::LogCapture log;
    Pump(0.1);
    EXPECT_EQ(ads->dependencyStatus, eng::DependencyStatus::Missing);
    EXPECT_TRUE(log.Contains("Could not resolve all product-analytics dependencies: "));
    ads->InitOtherAds();
    // With collection on, the missing dependency is the reason that remains for the empty list.
    eng::ProductAnalytics::Instance().SetCollectionEnabled(true);
    eng::AdMediation::Instance().RewardedEvents().RevenuePaid.Raise(kUnit, eng::AdInfo{kUnit, "Net", 0.5});
    EXPECT_TRUE(eng::ProductAnalytics::Instance().Sent().empty());
}

TEST_F(AdsUnitTest, SecretsAreNeverLogged) {
    // Starts before the new unit is created, so that the messages of its start-up are captured
    // along with those of the load and the show.
    eng::LogCapture log;
    // Clears the state shared between units, so that the second one goes through its start-up like
    // a first one.
    AdsUnit::ResetStaticsForTest();
    ads = eng::GameObject::Create("Ads")->AddComponent<AdsUnit>();
    MakeReady();
    Outcome o;
    Request(o);
    Pump(6.0);
    // Proves that a whole show took place; without it an empty log would satisfy the checks below.
    EXPECT_EQ(o.results, (std::vector<bool>{true}));
    EXPECT_FALSE(log.Contains(kKey));
    EXPECT_FALSE(log.Contains(kUnit));
}

TEST_F(AdsUnitTest, InterstitialStepCompletesBeforeItReturns) {
    int calls = 0;
    // Success adds 1 and failure 100, so a total of 1 means exactly one call, with true. It is
    // checked without running a frame, which shows that the callback ran inside the call.
    ads->ShowInterstitial([&](bool ok) { calls += ok ? 1 : 100; });
    EXPECT_EQ(calls, 1);
    // A caller may pass no callback.
    ads->ShowInterstitial(nullptr);
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_TRUE(AdEvents().empty());
}

// --- consent layer and connectivity probe ---

class ConsentTest : public AdsUnitTest {};

// The layer stays until the player accepts, and the SDKs start 5 s after that. With consent
// already stored no layer appears and they start after 1 s.
TEST_F(ConsentTest, FirstRunWaitsForTheAcceptStoredConsentReleasesAtOnce) {
    struct Case {
        const char* name;
        // Empty means that nothing was ever stored, which is not the same as a stored 0; both must
        // bring up the layer.
        std::optional<int> stored;
        bool layer;
        float setUpAfter;
    };
    for (Case c : {Case{"first run", std::nullopt, true, 5.0f}, Case{"stored 0", 0, true, 5.0f},
                   Case{"stored", 1, false, 1.0f}}) {
        SCOPED_TRACE(c.name);
        eng::World w;
        TearDown();
        SetUp();
        if (c.stored) eng::PlayerPrefs::SetInt("IsGDPRShown", *c.stored);
        ads->gdprLayer = eng::GameObject::Create("Gdpr");
        ads->gdprLayer->SetActive(false);
        // Loading is put on hold first, so that the checks can tell whether CheckGDPR released it.
        // With an argument PauseLoad sets the hold, without one it reads it.
        LoadSave::ls->PauseLoad(true);
        ads->CheckGDPR();
        EXPECT_EQ(ads->gdprLayer->activeSelf(), c.layer);
        EXPECT_EQ(LoadSave::ls->PauseLoad(), c.layer);
        if (c.layer) {
            // Twice the longer start delay, so a release by timer would show up here.
            w.RunSeconds(10.0);
            EXPECT_TRUE(LoadSave::ls->PauseLoad()) << "no time limit on the consent layer";
            EXPECT_FALSE(ads->IsInvoking("InitOtherAds"));
            ads->AcceptGdpr();
            EXPECT_FALSE(ads->gdprLayer->activeSelf());
            EXPECT_EQ(eng::PlayerPrefs::GetInt("IsGDPRShown"), 1);
            EXPECT_TRUE(eng::AdMediation::Instance().HasUserConsent());
            EXPECT_TRUE(eng::AdMediation::Instance().IsAgeRestrictedUserSet());
            EXPECT_FALSE(eng::AdMediation::Instance().IsAgeRestrictedUser());
        }
        EXPECT_FALSE(LoadSave::ls->PauseLoad());
        // Checks from both sides: 0.1 s before the delay ends nothing has started, and 0.1 s after
        // it the service is running.
        w.RunSeconds(c.setUpAfter - 0.1f);
        EXPECT_FALSE(eng::AttributionService::Instance().IsStarted());
        w.RunSeconds(0.2);
        EXPECT_TRUE(eng::AttributionService::Instance().IsStarted());
        // The tracking flag follows the consent itself.
        EXPECT_EQ(eng::SocialAppEvents::Instance().IsAdvertiserTrackingEnabled(), c.layer);
        // A second release schedules nothing more.
        ads->StartLoadAds(1.0f);
        EXPECT_FALSE(ads->IsInvoking("InitOtherAds"));
    }
}

TEST_F(ConsentTest, AcceptWithStoredConsentTellsTheSdkNothing) {
    eng::PlayerPrefs::SetInt("IsGDPRShown", 1);
    ads->AcceptGdpr();
    // The consent was passed on in the run that stored it; here the call only releases the
    // loading.
    EXPECT_FALSE(eng::AdMediation::Instance().IsUserConsentSet());
    EXPECT_FALSE(LoadSave::ls->PauseLoad());
}

// CheckInternet returns the answer of the last finished ping and does not start one itself, so a
// change in the network shows with a delay.
TEST_F(ConsentTest, ProbeReportsTheLastPing) {
    world.Service<eng::PlatformBridge>();
    EXPECT_EQ(ads->CheckInternet(), 0);
    world.RunSeconds(0.5);
    EXPECT_EQ(ads->CheckInternet(), 0) << "false during the first second";
    world.RunSeconds(0.6);
    EXPECT_EQ(ads->CheckInternet(), 1);
    eng::ConnectivityProbe::Instance().SetSimulation({false, 0.05});
    // Long enough for a new ping to go out and fail.
    world.RunSeconds(2.1);
    EXPECT_EQ(ads->CheckInternet(), 0);
    // Paused with the time scale.
    eng::ConnectivityProbe::Instance().SetSimulation({true, 0.05});
    eng::Time::SetTimeScale(0.0f);
    world.RunSeconds(3.0);
    // The network is back, but no ping is sent while the clock stands still, so the old answer
    // remains until time runs again.
    EXPECT_EQ(ads->CheckInternet(), 0);
    eng::Time::SetTimeScale(1.0f);
    world.RunSeconds(2.1);
    EXPECT_EQ(ads->CheckInternet(), 1);
}

TEST_F(ConsentTest, LinksOpenTheConfiguredAddresses) {
    eng::Settings::Mutable().privacyPolicyUrl = "https://example.org/privacy";
    eng::Settings::Mutable().termsUrl = "https://example.org/terms";
    // true opens the privacy policy and false the terms; the recorded order of the addresses
    // proves which is which.
    ads->OpenGdprLink(true);
    ads->OpenGdprLink(false);
    EXPECT_EQ(eng::Device::OpenedURLs(),
              (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
}

}  // namespace
}  // namespace tg
