/*
 * Sends events through AnalyticsSend and checks what reaches two simulated services: the mobile
 * one, which records an event at once, and the social one, which gets its copy after it has
 * initialised. Until then copies wait in multiMessage, or in singleMessage for events sent by name
 * alone, and frames run through world carry the start-up forward and empty both queues. Global
 * parameters are read from MainValues::mv, so that record must exist before SendEvent for them to
 * appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PlatformBridge.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"
#include "platform/SocialAppEvents.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

class AnalyticsSendTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MainValues::mv = std::make_unique<MainValues>();
        MainValues::mv->level_count = 4;
        MainValues::mv->coins = 300;
        // Expected playtime is 59: the fraction is cut off, while rounding would give 60 and fail
        // the comparisons.
        MainValues::mv->globalTimer = 59.9f;
        MakeGameManager();
    }
    AnalyticsSend* Make() { return eng::GameObject::Create("Analytics")->AddComponent<AnalyticsSend>(); }
    // Returns event names in sending order without technical and activate_app, so a list can be
    // compared exactly even if events of those two names are mixed in.
    static std::vector<std::string> Names(const std::vector<eng::AnalyticsRecord>& records) {
        std::vector<std::string> out;
        for (const auto& r : records)
            if (r.event != "technical" && r.event != "activate_app") out.push_back(r.event);
        return out;
    }
};

TEST_F(AnalyticsSendTest, GlobalParametersAddedInOrderExceptToTechnical) {
    struct Case {
        const char* name;
        eng::AnalyticsParams in, out;
    };
    // A key the caller passed wins over the global one: level_start keeps its level_count of 9 and
    // gains soft_balance and playtime after it. The technical event comes back unchanged.
    const std::vector<Case> cases = {
        {"technical", {{"step_name", std::string("01_start_load_game")}}, {{"step_name", std::string("01_start_load_game")}}},
        {"main_window",
         {{"level_number", 3}},
         {{"level_number", 3}, {"level_count", 4}, {"soft_balance", 300}, {"playtime", 59}}},
        {"level_start", {{"level_count", 9}}, {{"level_count", 9}, {"soft_balance", 300}, {"playtime", 59}}},
        {"rate_us", {}, {{"level_count", 4}, {"soft_balance", 300}, {"playtime", 59}}},
    };
    AnalyticsSend* a = Make();
    for (const Case& c : cases) a->SendEvent(c.name, c.in);
    const auto sent = eng::MobileAnalytics::Instance().Sent();
    // A fatal check, because a shorter list would make sent[i] in the loop read past the end.
    ASSERT_EQ(sent.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(sent[i].event, cases[i].name);
        EXPECT_EQ(sent[i].params, cases[i].out);
    }
    EXPECT_EQ(eng::MobileAnalytics::Instance().BufferedCount(), 0u);
}

TEST_F(AnalyticsSendTest, NoGlobalParametersBeforeTheRecordIsLoaded) {
    // Drops the record SetUp made. With mv null the event must still go out, carrying the caller's
    // parameters alone.
    MainValues::mv.reset();
    AnalyticsSend* a = Make();
    a->SendEvent("main_window", {{"level_number", 1}});
    EXPECT_EQ(eng::MobileAnalytics::Instance().Sent().at(0).params, (eng::AnalyticsParams{{"level_number", 1}}));
}

TEST_F(AnalyticsSendTest, ThreeEventsBeforeTheSocialServiceReachItInOrderAfter) {
    world.Service<eng::PlatformBridge>();
    AnalyticsSend* a = Make();
    a->SendEvent("main_window", {{"n", 1}});
    a->SendEvent("level_start", {{"n", 2}});
    a->SendEvent("level_finish", {{"n", 3}});
    EXPECT_EQ(Names(eng::MobileAnalytics::Instance().Sent()),
              (std::vector<std::string>{"main_window", "level_start", "level_finish"}));
    EXPECT_TRUE(Names(eng::SocialAppEvents::Instance().Sent()).empty());
    // Runs frames until the service reports ready, giving up after 10. The extra frame below lets
    // AnalyticsSend notice this and empty its queue.
    for (int i = 0; i < 10 && !eng::SocialAppEvents::Instance().IsInitialized(); ++i) world.Frame(1.0 / 60.0);
    ASSERT_TRUE(eng::SocialAppEvents::Instance().IsInitialized());
    world.Frame(1.0 / 60.0);
    const auto social = eng::SocialAppEvents::Instance().Sent();
    EXPECT_EQ(Names(social), (std::vector<std::string>{"main_window", "level_start", "level_finish"}));
    EXPECT_TRUE(a->multiMessage.empty());
    // With the service ready, this event is expected there straight away, without another frame.
    a->SendEvent("rate_us", {{"n", 4}});
    EXPECT_EQ(Names(eng::SocialAppEvents::Instance().Sent()).back(), "rate_us");
}

// The queue must not share data with the caller: changing p after the send leaves "win" queued,
// and the global parameters added for sending don't show up in p.
TEST_F(AnalyticsSendTest, QueuedEventIsACopyOfTheCallersDictionary) {
    AnalyticsSend* a = Make();
    eng::AnalyticsParams p{{"result", std::string("win")}};
    a->SendEvent("level_finish", p);
    p.Set("result", std::string("lose"));
    ASSERT_EQ(a->multiMessage.size(), 1u);
    const auto* v = a->multiMessage[0].param.Find("result");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::get<std::string>(*v), "win");
    EXPECT_FALSE(p.Contains("soft_balance"));
}

TEST_F(AnalyticsSendTest, QueueIsCappedOldestFirstAndDropsAreLogged) {
    eng::SocialAppEvents::Instance().SetSimulatedInitSucceeds(false);
    AnalyticsSend* a = Make();
    eng::LogCapture log;
    // The social service can't start here, so nothing leaves the queue. Of kMaxQueued + 3 numbered
    // events, 0, 1 and 2 are pushed out and n = 3 becomes the front.
    for (int i = 0; i < static_cast<int>(AnalyticsSend::kMaxQueued) + 3; ++i) a->SendEvent("technical", {{"n", i}});
    ASSERT_EQ(a->multiMessage.size(), AnalyticsSend::kMaxQueued);
    EXPECT_EQ(std::get<int32_t>(*a->multiMessage.front().param.Find("n")), 3);
    EXPECT_EQ(a->droppedMessages, 3);
    EXPECT_TRUE(log.Contains("(3 dropped)"));
    // The mobile copy is never held back.
    EXPECT_EQ(eng::MobileAnalytics::Instance().Sent().size(), AnalyticsSend::kMaxQueued + 3);
}

TEST_F(AnalyticsSendTest, FailedSocialStartKeepsEventsQueued) {
    world.Service<eng::PlatformBridge>();
    eng::SocialAppEvents::Instance().SetSimulatedInitSucceeds(false);
    eng::LogCapture log;
    AnalyticsSend* a = Make();
    a->SendEvent("main_window", {});
    world.RunFrames(10);
    EXPECT_TRUE(log.Contains("Failed to initialize the social app-events service"));
    // Checks just the front, so other events may be queued behind main_window without failing the
    // test.
    ASSERT_FALSE(a->multiMessage.empty());
    EXPECT_EQ(a->multiMessage.front().message, "main_window");
}

TEST_F(AnalyticsSendTest, ParameterLineOnlyInDeveloperBuilds) {
    struct Case {
        bool developer;
        eng::AnalyticsParams params;
        std::vector<std::string> lines;
    };
    // Parameters are joined with a leading ", " apiece, hence ", a - 1, b - x". A developer build
    // writes the second line even for an empty list, leaving the bare prefix. Using technical
    // keeps global parameters out of the text.
    const std::vector<Case> cases = {
        {false, {{"a", 1}}, {"Send analytic: technical"}},
        {true, {{"a", 1}, {"b", std::string("x")}}, {"Send analytic: technical", "Send analytic: , a - 1, b - x"}},
        {true, {}, {"Send analytic: technical", "Send analytic: "}},
    };
    AnalyticsSend* a = Make();
    for (const Case& c : cases) {
        eng::Settings::Mutable().developerBuild = c.developer;
        eng::LogCapture log;
        a->SendEvent("technical", c.params);
        std::vector<std::string> lines;
        for (const auto& l : log.Lines())
            if (l.text.rfind("Send analytic: ", 0) == 0) lines.push_back(l.text);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(AnalyticsSendTest, NameOnlyEventsQueueApartAndCarryNoParameters) {
    world.Service<eng::PlatformBridge>();
    AnalyticsSend* a = Make();
    eng::LogCapture log;
    // This overload takes a name alone. It writes no "Send analytic: " line and adds no global
    // parameters, although SetUp has loaded the record.
    a->SendEvent("ping");
    EXPECT_EQ(a->singleMessage, (std::vector<std::string>{"ping"}));
    EXPECT_EQ(log.Count("Send analytic: "), 0);
    EXPECT_TRUE(eng::MobileAnalytics::Instance().Sent().back().params.Empty());
    world.RunFrames(10);
    EXPECT_TRUE(a->singleMessage.empty());
    EXPECT_EQ(Names(eng::SocialAppEvents::Instance().Sent()), (std::vector<std::string>{"ping"}));
}

TEST_F(AnalyticsSendTest, LaterCopyGoesWhileTheFirstLivesAndTakesOverAfter) {
    AnalyticsSend* first = Make();
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. The
    // first copy stays registered in AnalyticsSend::analytics until its own object is gone.
    eng::Ref<AnalyticsSend> second = Make();
    world.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AnalyticsSend::analytics.get(), first);
    eng::Object::Destroy(first->gameObject());
    world.RunFrames(1);
    AnalyticsSend* third = Make();
    EXPECT_EQ(AnalyticsSend::analytics.get(), third);
}

}  // namespace
}  // namespace tg
