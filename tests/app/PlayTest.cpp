// The game's main job end to end: the real boot scene and level scenes, played
// through the input layer by the headless player (and, where a test needs a
// defeat, by the test's own finger holding the gun up under fire).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "app/Cli.h"
#include "app/Play.h"
#include "app/Player.h"
#include "engine/ui/Button.h"
#include "engine/input/InputInjector.h"
#include "engine/core/PlatformBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "game/GameController.h"
#include "game/LevelList.h"
#include "game/SaveFile.h"
#include "hero/ButtonToShotUI.h"
#include "hero/CameraControll.h"
#include "platform/AttributionService.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"
#include "platform/Prefs.h"
#include "screens/DefeatUI.h"
#include "screens/Fade.h"
#include "screens/Lobby.h"
#include "screens/MoneySpawn.h"
#include "support/GameFixture.h"
#include "support/RealGame.h"

namespace tg {
namespace {

using GS = GameManager::GameState;
// The fixed time step given to both the world and the player. Limits in RunUntil are therefore
// game time: 300 s means about 18000 frames, however long they take to compute.
constexpr double kDt = 1.0 / 60.0;

// Clears the statics of the classes that boot and play touch beyond those covered by
// ResetGameStatics. A class that gains static state used by these tests needs a line here, or one
// run will leak into the next.
void ResetAll() {
    test::ResetGameStatics();
    LevelList::ResetStaticsForTest();
    CameraControll::ResetStaticsForTest();
    GameController::ResetStaticsForTest();
    Fade::ResetStaticsForTest();
    MoneySpawn::ResetStaticsForTest();
}

// Gives the middle of a UI element in screen pixels, the point where a finger should land. A
// rectangle at x 100 with width 40 gives x 120. The object must have a RectTransform.
eng::Vector2 Centre(eng::GameObject* go) {
    const eng::Rect r = go->GetComponent<eng::RectTransform>()->pixelRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Plays the real scenes frame by frame, with either the automatic player or the test's own finger
// giving the input. The tests wait on conditions through RunUntil, recognise a new level by its
// scene object, and compare what is in memory, what was reported and what was saved.
class GameFlow : public test::RealGame {
protected:

    // One frame; the player (when it plays) answers it, and state changes are kept.
    void Frame(bool playerPlays) {
        // The world moves first and the player answers what it then sees, so input from the player
        // takes effect in the following frame.
        world.Frame(kDt);
        // Repeats are folded into one entry, which makes states a list of changes. A state entered
        // and left within one frame is not seen.
        if (states.empty() || states.back() != GameManager::gameState) states.push_back(GameManager::gameState);
        if (playerPlays) player.Act(kDt);
    }
    // Tests the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame and one met by the final frame still counts. A condition that
    // stays false turns this into a plain wait that keeps recording states.
    template <class Pred>
    bool RunUntil(Pred done, double seconds, bool playerPlays = true) {
        for (double t = 0; t < seconds; t += kDt) {
            if (done()) return true;
            Frame(playerPlays);
        }
        return done();
    }
    const eng::Scene* Scene() { return &eng::SceneManager::GetActiveScene(); }
    // Compares scene objects and not names, so a restart of the same level counts as new. The boot
    // scene is ruled out by its index 0, and the wait goes on until the UI exists and the lobby
    // state is set. With nullptr the first level scene to appear will do.
    bool NewLevelScene(const eng::Scene* before) {
        return Scene() != before && Scene()->buildIndex() > 0 && UIManager::Instance &&
               GameManager::gameState == GS::Lobby;
    }
    // Reads the save file from disk, not the live record. An ASSERT cannot be used in a function
    // that returns a value, so a failed decode is noted and a default record returned.
    MainValues Saved() {
        auto r = SaveFile::Decode(eng::test::TempFolder::Get(data.Path() / "SavedData.sav"));
        EXPECT_TRUE(r.record);
        return r.record ? *r.record : MainValues{};
    }
    std::vector<eng::AnalyticsRecord> Events() { return eng::MobileAnalytics::Instance().Sent(); }
    // Takes the event count noted at an earlier moment and returns the names reported since then,
    // in order.
    std::vector<std::string> EventNamesSince(size_t from) {
        std::vector<std::string> out;
        const auto all = Events();
        for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].event);
        return out;
    }
    int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // The test's own finger fires once to raise the alarm, then raises the gun and keeps
    // it up, the hero exposed, until the defeat.
    void StandUnderFire() {
        eng::GameObject* fire = eng::FindObjectsOfType<ButtonToShotUI>().front()->gameObject();
        eng::InputInjector::TouchDown(0, Centre(fire));
        // The condition stays false, so this holds the finger down for 0.8 s; the 2 s after the
        // release work the same way. The player is kept out, or its input would mix with the
        // test's finger.
        RunUntil([] { return false; }, 0.8, false);
        eng::InputInjector::TouchUp(0);
        RunUntil([] { return false; }, 2.0, false);
        eng::InputInjector::TouchDown(0, Centre(fire));
        // A failure here leaves only this helper, not the test that called it. The callers then
        // wait for the defeat screen, and that wait fails in turn.
        ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GS::Lose; }, 300, false));
        eng::InputInjector::TouchUp(0);
        // One more frame lets the release be handled before the player takes over the input.
        Frame(false);
    }
    // Returns null until the screen is really visible, so it can serve as a wait condition. It
    // also copes with the moment between scenes when there is no UIManager.
    DefeatUI* DefeatScreen() {
        eng::GameObject* lose = UIManager::Instance ? UIManager::Instance->lose.get() : nullptr;
        return lose && lose->activeInHierarchy() ? lose->GetComponent<DefeatUI>() : nullptr;
    }
    // Runs two frames without the player, so the button has time to react before the test looks at
    // the result.
    void Tap(eng::Button* b) {
        eng::InputInjector::Tap(Centre(b->gameObject()));
        Frame(false);
        Frame(false);
    }

    app::Player player;
    std::vector<GS> states;
};

// One continuous run in four parts: consent and boot, level 1 won, level 2 lost and restarted,
// then lost again and continued for an advertisement. Each part starts from the state that the one
// before it left, so their order matters and the coin totals add up across them.
TEST_F(GameFlow, BootWinDefeatWithRestartAndAContinueForAnAdvertisement) {
    eng::LogCapture log;
    eng::SceneManager::LoadScene(0);

    // First run: the boot scene holds until the consent window's accept is tapped.
    auto consentShown = [] {
        return AdsUnit::Instance && AdsUnit::Instance->gdprLayer && AdsUnit::Instance->gdprLayer->activeInHierarchy();
    };
    ASSERT_TRUE(RunUntil(consentShown, 10, false));
    // Three seconds with nobody tapping show that the boot scene waits for consent and does not
    // move on by itself.
    world.RunSeconds(3.0);
    EXPECT_EQ(Scene()->buildIndex(), 0);
    // The player joins in for this wait alone, to tap the accept button.
    ASSERT_TRUE(RunUntil([&] { return !consentShown(); }, 3));
    // Taken in the first frame where the window is seen closed, up to a frame after the tap
    // itself. The tolerance of 0.1 s below leaves room for that.
    const double accepted = eng::Time::unscaledTime();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("IsGDPRShown"), 1);
    // The player stays out again, otherwise it would start the level before the lobby could be
    // checked.
    ASSERT_TRUE(RunUntil([&] { return NewLevelScene(nullptr); }, 10, false));
    EXPECT_EQ(Scene()->name(), "Level_1");
    EXPECT_TRUE(UIManager::Instance->lobby->activeInHierarchy());
    // The attribution service starts 5 s after the consent.
    ASSERT_TRUE(RunUntil([] { return eng::AttributionService::Instance().IsStarted(); }, 10, false));
    EXPECT_NEAR(eng::Time::unscaledTime() - accepted, 5.0, 0.1);
    EXPECT_EQ(GameManager::gameState, GS::Lobby);

    // Level 1 begun with the lobby's Play, then won by the player.
    const size_t atLevel1 = Events().size();
    Tap(eng::FindObjectsOfType<Lobby>().front()->playButton.get());
    world.RunSeconds(0.5);
    EXPECT_FALSE(UIManager::Instance->lobby->activeInHierarchy());
    EXPECT_EQ(GameManager::gameState, GS::Lobby);  // play begins with the first press of fire
    // Emptied after the lobby steps, so the next frame records Lobby as the first entry and the
    // list compared below covers one level exactly.
    states.clear();
    const eng::Scene* level1 = Scene();
    ASSERT_TRUE(RunUntil([&] { return NewLevelScene(level1); }, 300));
    world.RunFrames(2);  // the lobby's first frame reports it
    // The last kill goes through the kill camera's slow motion, unless a barrel's blast took the tank.
    std::erase(states, GS::SlowMo);
    EXPECT_EQ(states, (std::vector<GS>{GS::Lobby, GS::InGame, GS::PreWin, GS::Win, GS::Lobby}));
    EXPECT_EQ(Scene()->name(), "Level_2");
    // Level 1's reports, up to the next level's lobby.
    auto level1Events = EventNamesSince(atLevel1);
    // Keeps the events up to and including the first main_window and drops what the next level's
    // lobby reported after it. Without the cut, the exact list below would depend on how many
    // frames ran.
    if (auto lobby = std::find(level1Events.begin(), level1Events.end(), "main_window"); lobby != level1Events.end())
        level1Events.erase(lobby + 1, level1Events.end());
    EXPECT_EQ(Count(level1Events, "level_start"), 2);
    {
        std::vector<std::string> milestones;
        // Filters out the other events, such as those from fighting, whose number and place depend
        // on how the level was played.
        for (const auto& e : level1Events)
            if (e == "level_start" || e == "level_finish" || e == "soft_currency" || e == "result_window" ||
                e == "main_window")
                milestones.push_back(e);
        EXPECT_EQ(milestones, (std::vector<std::string>{"level_start", "level_start", "level_finish", "soft_currency",
                                                        "result_window", "main_window"}));
    }
    for (const auto& e : Events())
        if (e.event == "level_finish") {
            EXPECT_EQ(std::get<int32_t>(*e.params.Find("level_number")), 1);
            EXPECT_EQ(std::get<std::string>(*e.params.Find("result")), "win");
        }
    EXPECT_EQ(MainValues::mv->coins, 125);
    // The same result is read back from disk, since the record in memory could be right without
    // having been written.
    MainValues saved = Saved();
    EXPECT_EQ(saved.globalLevel, 2);
    EXPECT_EQ(saved.level, 2);
    EXPECT_EQ(saved.coins, 125);

    // Level 2 lost with the hero standing exposed; the player waits for the restart button.
    const size_t atLevel2 = Events().size();
    world.RunSeconds(1.0);
    StandUnderFire();
    ASSERT_TRUE(RunUntil([&] { return DefeatScreen() != nullptr; }, 5, false));
    // Noted before the restart, because level 2 is loaded again under the same name and only the
    // scene object tells the two attempts apart.
    const eng::Scene* lost = Scene();
    player.defeatAnswer = app::Player::DefeatAnswer::Restart;
    ASSERT_TRUE(RunUntil([&] { return NewLevelScene(lost); }, 15));
    EXPECT_EQ(player.restarts(), 1);
    EXPECT_EQ(player.continues(), 0);
    EXPECT_EQ(Scene()->name(), "Level_2");
    const auto lostEvents = EventNamesSince(atLevel2);
    EXPECT_EQ(Count(lostEvents, "level_start"), 1);
    EXPECT_EQ(Count(lostEvents, "level_finish"), 1);
    for (const auto& e : Events()) {
        // Steps over the win from level 1, which is still in the list of all events.
        if (e.event != "level_finish" || std::get<std::string>(*e.params.Find("result")) == "win") continue;
        EXPECT_EQ(std::get<std::string>(*e.params.Find("result")), "lose");
    }
    saved = Saved();
    EXPECT_EQ(saved.globalLevel, 2);
    EXPECT_EQ(saved.coins, 125);  // no enemy killed: no partial reward

    // Lost again; this time the player continues for a rewarded advertisement, then wins.
    world.RunSeconds(1.0);
    StandUnderFire();
    ASSERT_TRUE(RunUntil([&] { return DefeatScreen() != nullptr; }, 5, false));
    // The continue depends on a rewarded advertisement. Checking this first tells a missing
    // advertisement apart from a player that fails to tap.
    ASSERT_TRUE(AdsUnit::Instance->IsRewardedAdReady());
    const size_t atContinue = Events().size();
    player.defeatAnswer = app::Player::DefeatAnswer::ContinueForAnAd;
    // Continuing goes back to play in the same scene, so the wait is for the state and not for a
    // new level.
    ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GS::InGame; }, 10));
    EXPECT_EQ(player.continues(), 1);
    EXPECT_EQ(MainValues::mv->rewardsWathToContinue, 1);
    // The continue gives back full health, not just enough to survive.
    EXPECT_EQ(Hero::Instance->health, Hero::Instance->heroTankMaxHealth);
    const auto adEvents = EventNamesSince(atContinue);
    EXPECT_GE(Count(adEvents, "video_ads_watch"), 1);
    const eng::Scene* continued = Scene();
    ASSERT_TRUE(RunUntil([&] { return NewLevelScene(continued); }, 300));
    EXPECT_EQ(Scene()->name(), "Level_3");
    // 125 from level 1 plus 125 from level 2. The two defeats added nothing.
    EXPECT_EQ(MainValues::mv->coins, 250);
    saved = Saved();
    EXPECT_EQ(saved.globalLevel, 3);
    EXPECT_EQ(saved.coins, 250);
    // The count of continues belongs to one level: it was 1 after the advertisement and is back to
    // 0 in the save for the next level.
    EXPECT_EQ(saved.rewardsWathToContinue, 0);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// A fresh run that has earned 500 coins: the player opens the shop, buys the first
// tank for sale, and the next level is played with it.
TEST_F(GameFlow, EarnedCoinsBuyTheFirstTankForSaleForTheNextLevel) {
    eng::LogCapture log;
    eng::SceneManager::LoadScene(0);
    std::vector<std::string> taps;
    // Besides testing for the purchase, this gathers the player's taps in each frame, so the list
    // is complete when the wait ends.
    auto bought = [&] {
        for (const std::string& t : player.TakeTaps()) taps.push_back(t);
        // The list of tanks for sale must be filled before the absence of 27 means anything: in an
        // empty list it would be absent without having been bought.
        return GameManager::Instance && MainValues::mv && MainValues::mv->selectedTankIdSaved == 27 &&
               !GameManager::Instance->tanksForMoneyID.empty() &&
               std::find(GameManager::Instance->tanksForMoneyID.begin(), GameManager::Instance->tanksForMoneyID.end(),
                         27) == GameManager::Instance->tanksForMoneyID.end();
    };
    ASSERT_TRUE(RunUntil(bought, 900)) << "coins " << (MainValues::mv ? MainValues::mv->coins : -1);
    EXPECT_NE(std::find(taps.begin(), taps.end(), "open the shop"), taps.end());
    EXPECT_NE(std::find(taps.begin(), taps.end(), "buy tank"), taps.end());
    const auto events = Events();
    // Matches events by name and one text parameter. A missing parameter or one of another type
    // gives a null pointer and simply does not match.
    auto find = [&](const std::string& name, const std::string& key, const std::string& value) {
        return std::any_of(events.begin(), events.end(), [&](const eng::AnalyticsRecord& r) {
            const auto* v = r.event == name ? r.params.Find(key) : nullptr;
            const auto* text = v ? std::get_if<std::string>(v) : nullptr;
            return text && *text == value;
        });
    };
    EXPECT_TRUE(find("skin_unlock", "unlock_type", "specific_money"));
    EXPECT_TRUE(find("soft_currency", "item_id", "tank_27"));
    EXPECT_TRUE(find("soft_currency", "category", "buy"));
    const MainValues saved = Saved();
    ASSERT_TRUE(saved.tanksForMoneyID);
    EXPECT_EQ(std::count(saved.tanksForMoneyID->begin(), saved.tanksForMoneyID->end(), 27), 0);

    // The purchase happens in a lobby, so the level that follows this scene is the one to be
    // started with the wider choice of tanks.
    const eng::Scene* buyingLevel = Scene();
    ASSERT_TRUE(RunUntil([&] { return NewLevelScene(buyingLevel); }, 300));
    ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GS::InGame; }, 60));
    ASSERT_TRUE(Hero::Instance && GameManager::Instance);
    const HeroTanks* tank = GameManager::Instance->GetActiveTank();
    ASSERT_TRUE(tank);
    // The bought tank joined the carousel; the lobby may have been turned to another owned one.
    EXPECT_EQ(tank->id, MainValues::mv->selectedTankId);
    EXPECT_NE(std::find(GameManager::Instance->openedTanksId.begin(), GameManager::Instance->openedTanksId.end(), 27),
              GameManager::Instance->openedTanksId.end());
    // Works out the expected values from the active tank and the current record, so the test holds
    // whichever owned tank was chosen and whatever upgrades were bought.
    const Hero::Stats stats = Hero::ComputeStats(tank, *MainValues::mv);
    EXPECT_FLOAT_EQ(Hero::Instance->heroTankMaxHealth, stats.maxHealth);
    EXPECT_FLOAT_EQ(Hero::Instance->heroTankMaxDamage, stats.maxDamage);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// Runs whole commands through the command line entry point, in process. Each Run starts with
// cleared statics and services but keeps the data folder, which lets a test play on from its own
// save.
class PlayCommand : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override {
        ResetAll();
        eng::PlatformServices::ResetForTest();
        eng::Files::ResetForTest();
        eng::Settings::Reset();
    }
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        ResetAll();  // a fresh process
        eng::PlatformServices::ResetForTest();
        return app::Cli::Run(args, out, err);
    }
    // Counts the lines that begin with the prefix. With "level " it counts the result lines and
    // skips the summary, which begins with "played".
    static int Lines(const std::string& text, const std::string& prefix) {
        int n = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    eng::test::TempFolder data;
    std::ostringstream out, err;
};

TEST_F(PlayCommand, FiveLevelsOnAFreshFolderThenFiveMoreFromTheSavedLevel) {
    const std::string trace = (data.Path() / "trace.jsonl").string();
    ASSERT_EQ(Run({"play", "--levels", "5", "--seed", "2", "--data", data.Path().string(), "--trace", trace}), 0)
        << err.str();
    EXPECT_EQ(Lines(out.str(), "level "), 5) << out.str();
    EXPECT_EQ(Lines(out.str(), "played 5 levels: "), 1) << out.str();
    EXPECT_NE(out.str().find("level 1 (Level_1): "), std::string::npos) << out.str();
    const std::string lines = eng::test::TempFolder::Get(trace);
    // A plain text search in the trace, so it relies on the JSON being written without spaces.
    for (const char* kind : {R"("type":"state")", R"("type":"kill")", R"("type":"shot")", R"("type":"analytics")"})
        EXPECT_NE(lines.find(kind), std::string::npos) << kind;
    // The scenery's part: shots at barrels, and what blasts and shells did.
    for (const char* kind : {R"("target":"barrel")", R"("what":"destroyed")", R"("what":"window")", R"("what":"blast")"})
        EXPECT_NE(lines.find(kind), std::string::npos) << kind;

    // The lambda is called on the spot so that the record can stay const while a failed decode
    // still gives a default.
    const MainValues after = [&] {
        auto r = SaveFile::Decode(eng::test::TempFolder::Get(data.Path() / "SavedData.sav"));
        return r.record ? *r.record : MainValues{};
    }();
    // At least one level must have been won, otherwise the second run would begin at level 1 and
    // look just like a fresh one.
    ASSERT_GT(after.globalLevel, 1);
    ASSERT_EQ(Run({"play", "--levels", "5", "--seed", "2", "--data", data.Path().string()}), 0) << err.str();
    // The second run goes on from the saved level.
    EXPECT_EQ(out.str().rfind("level " + std::to_string(after.globalLevel) + " (", 0), 0u) << out.str();
}

TEST_F(PlayCommand, VictoryScreensOfTheFirstNineLevelsAreClaimedThroughTaps) {
    const std::string trace = (data.Path() / "trace.jsonl").string();
    ASSERT_EQ(Run({"play", "--levels", "10", "--seed", "3", "--data", data.Path().string(), "--trace", trace}), 0)
        << err.str();
    EXPECT_EQ(err.str(), "");
    // The analytics events of each won level, by its global level.
    std::map<int, std::vector<nlohmann::json>> byLevel;
    // Analytics lines come before the line that closes their level. They wait here until it
    // arrives, are kept if the level was won, and are dropped if it was lost, so a failed attempt
    // does not add to the counts.
    std::vector<nlohmann::json> pending;
    std::istringstream in(eng::test::TempFolder::Get(trace));
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["type"] == "analytics") pending.push_back(j);
        if (j["type"] != "level") continue;
        if (j["result"] == "won") byLevel[j["global_level"].get<int>()] = pending;
        pending.clear();
    }
    // Looking up a level that was not won adds an empty entry to the map and gives an empty list,
    // which the size checks then report.
    auto events = [&](int level, const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const auto& e : byLevel[level])
            if (e["event"] == name) out.push_back(e["params"]);
        return out;
    };
    ASSERT_EQ(events(3, "skin_unlock").size(), 1u);
    EXPECT_EQ(events(3, "skin_unlock")[0]["unlock_type"], "first_tank_free");
    for (int level : {4, 9}) {
        SCOPED_TRACE(level);
        ASSERT_EQ(events(level, "result_window").size(), 1u);
        ASSERT_EQ(events(level, "soft_currency").size(), 1u);
        // The reward is 125 times the multiplier shown, so 3 must bring 375. The multiplier
        // depends on when the player taps, which is why only its range of 1 to 5 is fixed.
        const int m = events(level, "result_window")[0]["multiplier"].get<int>();
        EXPECT_GE(m, 1);
        EXPECT_LE(m, 5);
        EXPECT_EQ(events(level, "soft_currency")[0]["value"].get<int>(), 125 * m);
    }
    EXPECT_TRUE(events(8, "result_window").empty());
    const auto saved = SaveFile::Decode(eng::test::TempFolder::Get(data.Path() / "SavedData.sav"));
    ASSERT_TRUE(saved.record);
    // Exactly one entry passes. A list missing from the save and a tank entered twice both fail.
    const auto has = [](const std::optional<std::vector<int>>& list, int id) {
        return list && std::count(list->begin(), list->end(), id) == 1;
    };
    EXPECT_TRUE(has(saved.record->openedTanksID, 4)) << "level 8's tank joined the carousel once";
    // (Whether it was then taken at once or left ad-locked, later lobbies and the shop may have
    // moved the selection on or unlocked it.)
}

TEST_F(PlayCommand, FirstEarnedCoinsBuyTheFirstTankForSale) {
    const std::string trace = (data.Path() / "trace.jsonl").string();
    ASSERT_EQ(Run({"play", "--levels", "8", "--seed", "2", "--data", data.Path().string(), "--trace", trace}), 0)
        << err.str();
    const std::string lines = eng::test::TempFolder::Get(trace);
    // Two of these patterns span neighbouring fields, so they depend on the order of keys in the
    // trace as well as on its compact form.
    for (const char* part : {R"("tap":"open the shop")", R"("tap":"buy tank")", R"("tap":"shop back")",
                             R"("skin_name":"tank_27","unlock_type":"specific_money")",
                             R"("category":"buy","item_id":"tank_27","value":-500)"})
        EXPECT_NE(lines.find(part), std::string::npos) << part;
    // Both searches return the first match, so this compares the first opening of the shop with
    // the first purchase.
    EXPECT_LT(lines.find(R"("tap":"open the shop")"), lines.find(R"("tap":"buy tank")"));
    auto saved = SaveFile::Decode(eng::test::TempFolder::Get(data.Path() / "SavedData.sav"));
    ASSERT_TRUE(saved.record && saved.record->tanksForMoneyID);
    EXPECT_EQ(std::count(saved.record->tanksForMoneyID->begin(), saved.record->tanksForMoneyID->end(), 27), 0);
}

TEST_F(PlayCommand, BadContentFailsNamingTheFileAndTheObject) {
    // A description, the harm done to a copy of the assets, and the pieces of text that the error
    // output must then contain.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a level scene naming an unknown kind and a missing template",
         [](const std::filesystem::path& assets) {
             const auto level = assets / "scenes" / "Level_1.json";
             std::string text = eng::test::TempFolder::Get(level);
             const std::string anchor = R"("name": "Routes")";
             // If the anchor is no longer in the scene file, find returns npos and replace throws,
             // so a renamed object fails the test instead of leaving the content undamaged.
             text.replace(text.find(anchor), anchor.size(), R"("name": "Routes", "components": [{"kind": "NoSuchKind"}])");
             const std::string crate = R"("template": "Props/Crate")";
             text.replace(text.find(crate), crate.size(), R"("template": "Props/Missing")");
             eng::test::TempFolder::Put(level, text);
         },
         {"scenes/Level_1.json", "object \"Routes\"", "unknown component kind \"NoSuchKind\"", "Props/Missing"}},
        {"an effect the first shot needs",
         [](const std::filesystem::path& assets) { std::filesystem::remove(assets / "resources/Vfx/TankShoot.json"); },
         {"scenes/Level_1.json", "no template \"Vfx/TankShoot\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::TempFolder assets, fresh;
        // The damage is done to a copy in a folder made anew for each case, so the real assets
        // stay as they are and the cases do not mix.
        std::filesystem::copy(TG_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
        c.damage(assets.Path());
        EXPECT_EQ(Run({"play", "--data", fresh.Path().string(), "--assets", assets.Path().string()}), 1);
        for (const std::string& part : c.expected) EXPECT_NE(err.str().find(part), std::string::npos) << err.str();
    }
}

// Long seeded runs end with every level won or lost. Seeds 1 and 6 once stalled after
// a kill camera that gave play back. The sanitizer build is unoptimized: it plays a
// shorter stretch of the same seeds.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kSoakLevels = 8;
#else
// Used both as the --levels argument and as the least number of results, so the two cannot drift
// apart.
constexpr int kSoakLevels = 70;
#endif

// The parameter is the random seed. The data folder comes from PlayCommand, and because the game
// runs in a child process, the static resets there do not affect it.
class PlaySoak : public PlayCommand, public ::testing::WithParamInterface<int> {};

// The game itself, as a user starts it: its own process on a fresh data folder.
TEST_P(PlaySoak, EveryLevelIsWonOrLost) {
    const std::string levels = std::to_string(kSoakLevels);
    // The paths are in single quotes so that spaces survive the shell. Error output is joined to
    // normal output, so a failure message shows what the game complained about.
    const std::string command = std::string("'") + TG_TANKGAME_BIN + "' play --levels " + levels + " --seed " +
                                std::to_string(GetParam()) + " --data '" + data.Path().string() + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose must come after reading to the end, which the loop above ensures. It returns the wait
    // status, and 0 means that the process exited normally with code 0; a crash gives another
    // value.
    const int status = ::pclose(pipe);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(Lines(output, "played " + levels + " levels: "), 1) << output;
    int ended = 0;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("level ", 0) == 0) {
            // A level line must name one of the two outcomes. One that gave up or stopped in
            // between would have neither text.
            const bool result = line.find("): won, ") != std::string::npos || line.find("): lost, ") != std::string::npos;
            EXPECT_TRUE(result) << line;
            ended += result;
        }
    EXPECT_GE(ended, kSoakLevels);
}

// Each seed becomes a test of its own, with its own folder and process, so a failure names the
// seed that caused it.
INSTANTIATE_TEST_SUITE_P(Seeds, PlaySoak, ::testing::Values(1, 2, 3, 4, 5, 6, 7));

// A level that cannot end: its one tank stands behind the hero, out of the aim's reach,
// with empty rocket pods. Play gives up on it and says why, and the log file holds the run.
TEST_F(PlayCommand, StalledLevelExplainsItselfAndPointsAtTheLog) {
    eng::test::TempFolder assets;
    std::filesystem::copy(TG_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    const auto level = assets.Path() / "scenes" / "Level_1.json";
    nlohmann::json scene = nlohmann::json::parse(eng::test::TempFolder::Get(level));
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end();) {
        const std::string name = it->value("name", "");
        if (name == "Tank 2") {
            // erase returns the iterator to the next element, so the step at the end of the loop
            // must be skipped, or that element would be missed.
            it = objects.erase(it);
            continue;
        }
        // Replaces the tank's whole component list, not just the fields named, so nothing of its
        // former set-up remains. The position puts it at z -30, the place that the report below
        // must give.
        if (name == "Tank 1") {
            (*it)["position"] = {0, 0, -30};
            (*it)["components"] = {{{"kind", "EnemyTank"}, {"enemyBulletType", 3}, {"rocketsPosList", nlohmann::json::array()}}};
        }
        ++it;
    }
    eng::test::TempFolder::Put(level, scene.dump());
    const auto logPath = data.Path() / "tankgame.log";
    // An older log is planted so that the checks at the end can tell moving it aside from writing
    // over it or adding to it.
    eng::test::TempFolder::Put(logPath, "the previous run\n");

    // Shortens the time allowed for a level so the stall shows after 60 s of game time. The
    // setting outlives the run, so it is put back right after it and ahead of the checks.
    app::Play::SetLevelLimitForTest(60);
    const int rc = Run({"play", "--levels", "1", "--seed", "2", "--data", data.Path().string(), "--assets",
                        assets.Path().string()});
    app::Play::SetLevelLimitForTest(0);
    EXPECT_EQ(rc, 1);
    const std::string e = err.str();
    // The leading spaces and line ends are part of the match, so the indentation of the report is
    // tested too. One living enemy shows that the second tank was really removed.
    for (const std::string& part : std::vector<std::string>{"level 1 (Level_1) did not end within 60 s of game time (state InGame)", "  game state InGame",
          "  player: ", "last target tank 'Tank 1' at (0.0, 1.2, -30.0)", "  aiming control: aiming, reloading no",
          "  living enemies: 1\n", "    tank 'Tank 1' at (0.0, 1.2, -30.0): state Action, health 1000, alarmed",
          "  the game's log: " + logPath.string()})
        EXPECT_NE(e.find(part), std::string::npos) << part << "\n" << e;
    const std::string logText = eng::test::TempFolder::Get(logPath);
    EXPECT_NE(logText.find("random seed 2"), std::string::npos);
    EXPECT_EQ(logText.find("the previous run"), std::string::npos);
    // The old log has moved to the .1 file unchanged, and the current file holds this run alone.
    EXPECT_EQ(eng::test::TempFolder::Get(data.Path() / "tankgame.log.1"), "the previous run\n");
}

TEST_F(PlayCommand, OptionsBelongToPlay) {
    EXPECT_EQ(Run({"play", "--levels", "0"}), 2);
    EXPECT_EQ(Run({"play", "scene.json"}), 2);
    // The arguments would be complete without --levels, so the refusal comes from that option and
    // not from something missing.
    EXPECT_EQ(Run({"run-scene", "x.json", "--frames", "1", "--levels", "2"}), 2);
    EXPECT_EQ(Run({"boot", "--realtime"}), 2);
}

}  // namespace
}  // namespace tg
