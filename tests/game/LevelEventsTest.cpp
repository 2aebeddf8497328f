/*
 * Pins down the analytics events that GameManager sends: their names, the order and kind of their
 * parameters, and the values in them. A test calls a GameManager method and then reads the records
 * back from the MobileAnalytics singleton. Level data comes from the global MainValues::mv, while
 * the enemy lists are statics of GameManager. Some tests play a second run of the application by
 * resetting the statics and building a new world and manager, with PlayerPrefs carrying the state
 * across.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/ShaderVariantCollection.h"
#include "engine/core/Time.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"
#include "platform/Prefs.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

// Name and kind of each parameter, in order: 'i' integer, 's' text.
using Shape = std::vector<std::pair<std::string, char>>;

// Drops the values and keeps key order, so two shapes are equal only if the same keys come in the
// same order with the same kinds. Whatever is not an int32_t counts as text.
Shape ShapeOf(const eng::AnalyticsParams& p) {
    Shape s;
    for (const auto& [key, value] : p) s.emplace_back(key, std::holds_alternative<int32_t>(value) ? 'i' : 's');
    return s;
}

class LevelEventsTest : public test::GameFixture {
protected:
    // The base SetUp runs first, and MainValues is replaced last, so each test starts from default
    // counters and sets only those it needs.
    void SetUp() override {
        GameFixture::SetUp();
        gm = MakeGameManager();
        eng::GameObject::Create("Analytics")->AddComponent<AnalyticsSend>();
        MainValues::mv = std::make_unique<MainValues>();
    }
    std::vector<eng::AnalyticsRecord> Sent() { return eng::MobileAnalytics::Instance().Sent(); }
    // Needs at least one record, since back() on an empty vector is undefined. It returns a copy,
    // which stays valid when more events are sent.
    eng::AnalyticsRecord Last() { return Sent().back(); }
    GameManager* gm = nullptr;
};

// The block that identifies a level. Most level events begin with it, and only the parameters
// after it differ.
const Shape kIdentity = {{"level_number", 'i'}, {"level_name", 's'}, {"level_count", 'i'}, {"level_loop", 'i'},
                         {"level_type", 's'}};
// Closes the parameter list of each event in the table below; "technical" and the report of a
// closed game go without it.
const Shape kGlobals = {{"soft_balance", 'i'}, {"playtime", 'i'}};

// Concatenates the pieces in the given order, which is the order the event must have.
Shape Join(std::initializer_list<Shape> parts) {
    Shape out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(LevelEventsTest, GoldenParameterLists) {
    struct Case {
        const char* event;
        std::function<void()> send;
        Shape shape;
    };
    // Neighbouring rows need different shapes or names: if a call sent nothing, Last would return
    // the previous row's record and the comparison has to fail. That is why the shorter list of a
    // defeat, without level_reward and skin_name, usefully sits between win and restart, whose
    // lists are equal.
    const Case cases[] = {
        {"level_start", [&] { gm->SendLevelStartEvent(); }, Join({kIdentity, {{"skin_name", 's'}}, kGlobals})},
        {"level_finish", [&] { gm->SendWinEvent(); },
         Join({kIdentity,
               {{"result", 's'}, {"time", 'i'}, {"progress", 'i'}, {"continue", 'i'}, {"level_reward", 'i'},
                {"skin_name", 's'}},
               kGlobals})},
        {"level_finish", [&] { gm->Lose(); },
         Join({kIdentity, {{"result", 's'}, {"time", 'i'}, {"progress", 'i'}, {"continue", 'i'}}, kGlobals})},
        {"level_finish", [&] { gm->SendRestartEvent(); },
         Join({kIdentity,
               {{"result", 's'}, {"time", 'i'}, {"progress", 'i'}, {"continue", 'i'}, {"level_reward", 'i'},
                {"skin_name", 's'}},
               kGlobals})},
        {"result_window", [&] { gm->EventResultWindow(3, 375); },
         Join({kIdentity, {{"level_reward", 'i'}, {"result", 's'}, {"multiplier", 'i'}}, kGlobals})},
        {"main_window", [&] { gm->EventMainWindow(); }, Join({kIdentity, kGlobals})},
        {"soft_currency", [&] { gm->EventSoftCurrencyWindow("reward", "level_win", 125); },
         Join({{{"category", 's'}, {"item_id", 's'}, {"value", 'i'}, {"level_count", 'i'}}, kGlobals})},
        {"free_bundle_window", [&] { gm->EventFreeBundleWindow("tank_30", "get"); },
         Join({kIdentity, {{"skin_name", 's'}, {"result", 's'}}, kGlobals})},
        {"skin_unlock", [&] { gm->SendOpenTankEvent(31, "ads"); },
         Join({{{"skin_name", 's'}, {"unlock_type", 's'}, {"level_count", 'i'}}, kGlobals})},
    };
    for (const Case& c : cases) {
        c.send();
        const auto r = Last();
        EXPECT_EQ(r.event, c.event);
        EXPECT_EQ(ShapeOf(r.params), c.shape) << c.event;
    }
    // "technical" has its own two parameters and no global ones.
    world.RunFrames(1);  // the manager's first frame sends the first step
    // Without this flag the loop would pass even if no "technical" event had been sent.
    bool seen = false;
    for (const auto& r : Sent())
        if (r.event == "technical") {
            seen = true;
            EXPECT_EQ(ShapeOf(r.params), (Shape{{"step_name", 's'}, {"first_start", 'i'}}));
        }
    EXPECT_TRUE(seen);
}

TEST_F(LevelEventsTest, Values) {
    MainValues& m = *MainValues::mv;
    // Level, loop, tank and coins get distinct roles in the expected list: level 8 becomes
    // level_8, tank 30 becomes tank_30 and the 250 coins become soft_balance. level_count is 1
    // because this is the manager's first start.
    m.globalLevel = 8, m.level = 8, m.level_loop = 1, m.selectedTankId = 30, m.coins = 250;
    gm->SendLevelStartEvent();
    EXPECT_EQ(Last().params, (eng::AnalyticsParams{{"level_number", 8},
                                                   {"level_name", std::string("level_8")},
                                                   {"level_count", 1},
                                                   {"level_loop", 1},
                                                   {"level_type", std::string("boss")},
                                                   {"skin_name", std::string("tank_30")},
                                                   {"soft_balance", 250},
                                                   {"playtime", 0}}));
    // The multiplier is also written into the result text, so 3 gives claim_x3. The reward of 375
    // is passed on as given and not multiplied again.
    gm->EventResultWindow(3, 375);
    EXPECT_EQ(*Last().params.Find("result"), eng::AnalyticsValue(std::string("claim_x3")));
    EXPECT_EQ(*Last().params.Find("multiplier"), eng::AnalyticsValue(3));
    EXPECT_EQ(*Last().params.Find("level_reward"), eng::AnalyticsValue(375));
    gm->SendWinEvent();
    // A win reports full progress, although this test never registers an enemy.
    EXPECT_EQ(*Last().params.Find("progress"), eng::AnalyticsValue(100));
    EXPECT_EQ(*Last().params.Find("level_reward"), eng::AnalyticsValue(125));
    gm->SendOpenTankEvent(31, "ads");
    // The name comes from the argument 31, not from the selected tank, which is still 30.
    EXPECT_EQ(*Last().params.Find("skin_name"), eng::AnalyticsValue(std::string("tank_31")));
}

TEST_F(LevelEventsTest, TimeAndProgressRoundHalfToEven) {
    struct TimeCase {
        double seconds;
        int want;
    };
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding half up would
    // give 3 and 4. The tied values are exact in binary, also after adding 10, so they really are
    // ties.
    for (TimeCase c : {TimeCase{2.5, 2}, TimeCase{3.5, 4}, TimeCase{2.4, 2}, TimeCase{0.5, 0}, TimeCase{1.5, 2}}) {
        gm->gameStartTime = 10.0f;
        // The clock is set directly, without running a frame, so the elapsed time is exactly the
        // one in the table.
        world.clock().time = 10.0 + c.seconds;
        EXPECT_EQ(gm->LevelTime(), c.want) << c.seconds;
    }
    struct ProgressCase {
        int registered, left, want;
    };
    // Progress is the share of registered enemies no longer listed: 5 with 2 left is 3/5, so 60.
    // The ties are 8 with 7 left, 12.5 to 12, and 8 with 5 left, 37.5 to 38. With none registered
    // the result is 0, even if 3 are listed, which also avoids a division by zero.
    for (ProgressCase c : {ProgressCase{5, 2, 60}, ProgressCase{0, 0, 0}, ProgressCase{0, 3, 0}, ProgressCase{8, 7, 12},
                           ProgressCase{8, 5, 38}, ProgressCase{3, 0, 100}, ProgressCase{3, 3, 0}}) {
        GameManager::tanks.clear();
        GameManager::robot.clear();
        gm->maxEnemysOnLevel = c.registered;
        // Spreads the entries over both lists, so 7 left means 4 in robot and 3 in tanks, and
        // progress must count the two together. Null entries do, because only the number matters.
        for (int i = 0; i < c.left; ++i) (i % 2 ? GameManager::tanks : GameManager::robot).push_back(nullptr);
        EXPECT_EQ(gm->LevelProgress(), c.want) << c.registered << "/" << c.left;
    }
}

TEST_F(LevelEventsTest, PlayThenFirstAimReportsTheStartTwice) {
    // LevelStart already sends a level_start of its own, so the explicit call after it is the
    // second and raises the count to 2.
    gm->LevelStart();
    gm->SendLevelStartEvent();
    std::vector<int> counts;
    for (const auto& r : Sent())
        if (r.event == "level_start") counts.push_back(std::get<int32_t>(*r.params.Find("level_count")));
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(gm->levelcount, 2);
    EXPECT_TRUE(gm->sendFinish);
    EXPECT_TRUE(std::filesystem::exists(DataPath("SavedData.sav")));  // each start saves
}

TEST_F(LevelEventsTest, LobbyEventReportsTheLastStartedLevel) {
    MainValues::mv->globalLevel = 5, MainValues::mv->level = 5, MainValues::mv->level_loop = 2;
    gm->EventMainWindow();
    EXPECT_EQ(*Last().params.Find("level_count"), eng::AnalyticsValue(1));  // never started: 1
    EXPECT_EQ(*Last().params.Find("level_number"), eng::AnalyticsValue(5));
    gm->SendLevelStartEvent();
    // Changes the counters after the start, as a win would, to show that the lobby event uses the
    // values remembered at the start and not the current ones. Before a start it falls back to the
    // current ones, as checked above.
    MainValues::mv->globalLevel = 6, MainValues::mv->level = 6, MainValues::mv->level_loop = 3;
    gm->EventMainWindow();
    EXPECT_EQ(*Last().params.Find("level_number"), eng::AnalyticsValue(5));
    EXPECT_EQ(*Last().params.Find("level_name"), eng::AnalyticsValue(std::string("level_5")));
    EXPECT_EQ(*Last().params.Find("level_loop"), eng::AnalyticsValue(2));
}

TEST_F(LevelEventsTest, PendingReportIsSentOnceAtTheNextRunsSceneLoad) {
    MainValues::mv->globalLevel = 3, MainValues::mv->level = 3, MainValues::mv->selectedTankId = 27;
    gm->SendLevelStartEvent();
    // Four registered with one left gives the progress of 75 expected below.
    gm->maxEnemysOnLevel = 4;
    GameManager::tanks.push_back(nullptr);
    gm->gameStartTime = 0;
    // 41.5 seconds since the start is a tie and rounds to the even 42.
    world.clock().time = 41.5;
    eng::LogCapture log;
    gm->OnApplicationPause(true);
    gm->OnApplicationPause(false);  // resume overwrites with the same values
    EXPECT_EQ(log.Count("save state"), 2);

    // The application is killed: a new run with a fresh manager reads the store from disk.
    test::ResetGameStatics();
    // Drops what is held in memory, so the report survives only if the pause wrote it to disk.
    eng::PlayerPrefs::Reload();
    eng::MobileAnalytics::Instance().ResetForTest();
    eng::World next;
    GameManager* fresh = MakeGameManager();
    eng::GameObject::Create("Analytics")->AddComponent<AnalyticsSend>();
    eng::Scene scene("Level", 1);
    fresh->OnSceneFinishedLoading(scene, eng::LoadSceneMode::Single);
    // The second load must find the report already used up; otherwise finishes would hold two
    // records.
    fresh->OnSceneFinishedLoading(scene, eng::LoadSceneMode::Single);
    std::vector<eng::AnalyticsRecord> finishes;
    for (const auto& r : Sent())
        if (r.event == "level_finish") finishes.push_back(r);
    ASSERT_EQ(finishes.size(), 1u);
    // The report has been through the preferences store, so numbers come back as text too, and the
    // usual closing soft_balance and playtime are absent.
    EXPECT_EQ(finishes[0].params, (eng::AnalyticsParams{{"level_number", std::string("3")},
                                                        {"level_name", std::string("level_3")},
                                                        {"level_count", std::string("1")},
                                                        {"level_loop", std::string("1")},
                                                        {"level_type", std::string("normal")},
                                                        {"result", std::string("game_closed")},
                                                        {"time", std::string("42")},
                                                        {"progress", std::string("75")},
                                                        {"continue", std::string("0")},
                                                        {"level_reward", std::string("0")},
                                                        {"skin_name", std::string("tank_27")}}));
    // The default of -1 separates a flag that was reset to 0 from one that was never stored.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("IsNeedSendEventOnStart", -1), 0);
}

TEST_F(LevelEventsTest, PauseThenWinSendsNoClosedReport) {
    gm->SendLevelStartEvent();
    gm->OnApplicationPause(true);
    // The win must withdraw the report stored by the pause before it, or the level would be
    // reported as both won and closed.
    gm->SendWinEvent();
    gm->OnApplicationPause(true);  // after the end report: nothing stored
    eng::Scene scene("Level", 1);
    gm->OnSceneFinishedLoading(scene, eng::LoadSceneMode::Single);
    int closed = 0;
    for (const auto& r : Sent())
        if (r.event == "level_finish" && *r.params.Find("result") == eng::AnalyticsValue(std::string("game_closed")))
            ++closed;
    EXPECT_EQ(closed, 0);
}

TEST_F(LevelEventsTest, NoPendingReportOutsideALevel) {
    eng::LogCapture log;
    // No level was started, so there is nothing to report and the pause must not even create the
    // key.
    gm->OnApplicationPause(true);
    EXPECT_FALSE(log.Contains("save state"));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("IsNeedSendEventOnStart"));
}

TEST_F(LevelEventsTest, TechnicalStepsAndFirstStart) {
    // The first step is sent by the manager's first frame and the second by a scene load, so the
    // frame has to run before the load to give this order.
    world.RunFrames(1);
    eng::Scene scene("Level", 1);
    gm->OnSceneFinishedLoading(scene, eng::LoadSceneMode::Single);
    // A repeated load must not send the second step again; the list below holds exactly two
    // entries.
    gm->OnSceneFinishedLoading(scene, eng::LoadSceneMode::Single);
    std::vector<std::pair<std::string, int>> steps;
    for (const auto& r : Sent())
        if (r.event == "technical")
            steps.emplace_back(std::get<std::string>(*r.params.Find("step_name")),
                               std::get<int32_t>(*r.params.Find("first_start")));
    EXPECT_EQ(steps, (std::vector<std::pair<std::string, int>>{{"01_start_load_game", 1}, {"02_finish_load_game", 1}}));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("FirstTechnicalEnd"), 1);

    // The next run: both with 0.
    test::ResetGameStatics();
    eng::MobileAnalytics::Instance().ResetForTest();
    eng::World next;
    GameManager* again = MakeGameManager();
    eng::GameObject::Create("Analytics")->AddComponent<AnalyticsSend>();
    next.RunFrames(1);
    again->OnSceneFinishedLoading(scene, eng::LoadSceneMode::Single);
    steps.clear();
    for (const auto& r : Sent())
        if (r.event == "technical")
            steps.emplace_back(std::get<std::string>(*r.params.Find("step_name")),
                               std::get<int32_t>(*r.params.Find("first_start")));
    EXPECT_EQ(steps, (std::vector<std::pair<std::string, int>>{{"01_start_load_game", 0}, {"02_finish_load_game", 0}}));
}

TEST_F(LevelEventsTest, SceneLoadWarmsUpTheShaderSet) {
    eng::test::TempFolder assets;
    eng::test::TempFolder::Put(assets / "resources/ShaderVariant/NewShaderVariants.json",
                               R"({"name": "NewShaderVariants", "shaders": ["Standard"]})");
    eng::Files::SetAssetsFolder(assets.Path());
    // The counter is a running total for the whole process, so the test compares the difference
    // and not an absolute number.
    const int before = eng::ShaderVariantCollection::totalWarmUps();
    eng::Scene scene("Level", 1);
    gm->OnSceneFinishedLoading(scene, eng::LoadSceneMode::Single);
    EXPECT_EQ(eng::ShaderVariantCollection::totalWarmUps(), before + 1);
}

}  // namespace
}  // namespace tg
