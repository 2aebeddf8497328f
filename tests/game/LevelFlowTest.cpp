/*
 * Covers the way from one level to the next: the arithmetic of the level and world counters, then
 * the scene changes after a win or a restart. The counter tests call AdvanceLevelCounters on a
 * local MainValues and need no world. The flow tests boot the game into level 1 and call
 * GameManager as the buttons would, then run frames, because the scene change completes only in a
 * later frame. They check the global counters, the save file, the sent events and the active
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/tween/SimpleTween.h"
#include "game/SaveFile.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"
#include "platform/Prefs.h"
#include "support/BootFixture.h"

namespace tg {
namespace {

using GS = GameManager::GameState;

// The tables fill this by position, so the field order must match the one in Of.
struct Counters {
    int global, level, loop, world, inWorld, size, start;
    bool operator==(const Counters&) const = default;
};
Counters Of(const MainValues& m) {
    return {m.globalLevel, m.level, m.level_loop, m.worldId, m.levelInWorld, m.levelsInWorldCount, m.worldLevelStart};
}
// Lets GoogleTest print readable counters when a comparison fails.
std::ostream& operator<<(std::ostream& o, const Counters& c) {
    return o << "G" << c.global << " L" << c.level << " loop" << c.loop << " W" << c.world << " pos " << c.inWorld
             << "/" << c.size << " start " << c.start;
}

TEST(LevelCounters, AdvanceTable) {
    struct Case {
        const char* what;
        Counters from;
        int wins;
        Counters to;
    };
    // A new world starts with the old size: three wins from the start give world 1, position 1,
    // but still size 3, and only the fourth win sets 5. After level 69 the level index returns to
    // 16 and the loop goes up by one, while the global level and the position in the world simply
    // continue. World ids run 0, 1, 2 and then 0 again.
    const Case cases[] = {
        {"fresh, three wins", {1, 1, 1, 0, 1, 3, 1}, 3, {4, 4, 1, 1, 1, 3, 4}},
        {"fresh, four wins", {1, 1, 1, 0, 1, 3, 1}, 4, {5, 5, 1, 1, 2, 5, 4}},
        {"last of world 1", {8, 8, 1, 1, 5, 5, 4}, 1, {9, 9, 1, 2, 1, 5, 9}},
        {"level index 69", {69, 69, 1, 2, 3, 9, 67}, 1, {70, 16, 2, 2, 4, 9, 67}},
        {"second loop end", {200, 69, 2, 1, 2, 9, 199}, 1, {201, 16, 3, 1, 3, 9, 199}},
        {"after world 2", {15, 15, 1, 2, 7, 7, 9}, 1, {16, 16, 1, 0, 1, 7, 16}},
    };
    for (const Case& c : cases) {
        MainValues m;
        m.globalLevel = c.from.global, m.level = c.from.level, m.level_loop = c.from.loop;
        m.worldId = c.from.world, m.levelInWorld = c.from.inWorld, m.levelsInWorldCount = c.from.size;
        m.worldLevelStart = c.from.start;
        for (int i = 0; i < c.wins; ++i) GameManager::AdvanceLevelCounters(m);
        EXPECT_EQ(Of(m), c.to) << c.what;
    }
}

TEST(LevelCounters, WorldsBeginAndHoldAsTheSizesSay) {
    MainValues m;
    std::vector<int> starts{1};
    std::vector<int> sizes;
    int lastWorld = m.worldId;
    for (int win = 0; win < 60; ++win) {
        // Read before the advance, so that when the world changes this is the size of the world
        // just finished.
        const int size = m.levelsInWorldCount;
        GameManager::AdvanceLevelCounters(m);
        if (m.worldId != lastWorld) {
            starts.push_back(m.worldLevelStart);
            sizes.push_back(size);
            lastWorld = m.worldId;
        }
        EXPECT_GE(m.levelInWorld, 1);
        EXPECT_LE(m.levelInWorld, m.levelsInWorldCount);
        EXPECT_GE(m.worldId, 0);
        EXPECT_LE(m.worldId, 2);
    }
    // Each start is the previous start plus the previous size: 1 + 3 = 4, 4 + 5 = 9, 9 + 7 = 16,
    // then steps of 9. Level 43 needs 42 wins, so 60 wins are enough to fill the seven entries
    // compared here.
    EXPECT_EQ(std::vector<int>(starts.begin(), starts.begin() + 7), (std::vector<int>{1, 4, 9, 16, 25, 34, 43}));
    EXPECT_EQ(std::vector<int>(sizes.begin(), sizes.begin() + 6), (std::vector<int>{3, 5, 7, 9, 9, 9}));
}

class LevelFlowTest : public test::BootFixture {
protected:
    // Booted into the level scene of level 1 (consent given earlier).
    void SetUp() override {
        BootFixture::SetUp();
        eng::PlayerPrefs::SetInt("IsGDPRShown", 1);
        StartBoot();
        // If the boot does not arrive, the fatal failure makes GoogleTest skip the test body, so
        // gm is not used while null.
        ASSERT_TRUE(RunUntilScene(SceneForLevel(1), 3.0));
        world.RunFrames(2);
        gm = GameManager::Instance;
        // Discards the events of the boot, so the tests count only what they cause themselves.
        eng::MobileAnalytics::Instance().ResetForTest();
    }
    std::vector<eng::AnalyticsRecord> Finishes() {
        std::vector<eng::AnalyticsRecord> out;
        for (auto& r : eng::MobileAnalytics::Instance().Sent())
            if (r.event == "level_finish") out.push_back(r);
        return out;
    }
    static std::string Text(const eng::AnalyticsParams& p, const char* key) {
        const auto* v = p.Find(key);
        // A missing parameter becomes a visible text, so the comparison fails with a message
        // instead of dereferencing null.
        return v ? eng::AnalyticsParams::FormatValue(*v) : "<none>";
    }
    // Sets up a known progress: 5 registered with 2 left is 60 percent.
    void FillRegistry(int registered, int left) {
        gm->maxEnemysOnLevel = registered;
        for (int i = 0; i < left; ++i) GameManager::tanks.push_back(eng::GameObject::Create("enemy"));
    }
    GameManager* gm = nullptr;
};

TEST_F(LevelFlowTest, WinAdvancesSavesAndLoadsTheNextLevelOnce) {
    GameManager::gameState = GS::Win;
    MainValues::mv->rewardsWathToContinue = 2;
    FillRegistry(3, 1);
    eng::GameObject* label = eng::GameObject::Create("Label");
    eng::SimpleTween::move(label, {0, 5, 0}, 2.0f);
    ASSERT_EQ(eng::SimpleTween::count(), 1);
    gm->GoToNextLevel();
    gm->GoToNextLevel();  // a double tap: the next scene is already on its way
    EXPECT_EQ(eng::SimpleTween::count(), 0);  // the screen's tweens end with it
    EXPECT_EQ(MainValues::mv->globalLevel, 2);
    EXPECT_EQ(MainValues::mv->level, 2);
    EXPECT_EQ(MainValues::mv->rewardsWathToContinue, 0);
    EXPECT_TRUE(GameManager::tanks.empty());
    EXPECT_EQ(gm->maxEnemysOnLevel, 0);
    EXPECT_EQ(GameManager::gameState, GS::Win);  // Lobby only after the frame ends
    // Read before a frame has run, so the save must happen inside GoToNextLevel itself.
    auto saved = SaveFile::Decode(eng::test::TempFolder::Get(DataPath("SavedData.sav")));
    EXPECT_EQ(saved.record->globalLevel, 2);
    world.Frame(1.0 / 60);
    EXPECT_EQ(GameManager::gameState, GS::Lobby);
    EXPECT_EQ(ActiveBuildIndex(), SceneForLevel(2));
    // Further frames must not advance the counters again, which would happen if the second tap had
    // only been delayed.
    world.RunFrames(3);
    EXPECT_EQ(MainValues::mv->globalLevel, 2);
    // Once the scene has arrived the next win advances again.
    gm->GoToNextLevel();
    world.RunFrames(2);
    EXPECT_EQ(MainValues::mv->globalLevel, 3);
    EXPECT_EQ(ActiveBuildIndex(), SceneForLevel(3));
}

TEST_F(LevelFlowTest, RestartAfterADefeatReportsOneLoseAndReloadsTheSameLevel) {
    gm->SendLevelStartEvent();
    GameManager::gameState = GS::Lose;
    MainValues::mv->rewardsWathToContinue = 1;
    FillRegistry(5, 2);
    // Taken before the restart, because a defeat must leave all level and world counters
    // unchanged.
    const auto before = Of(*MainValues::mv);
    gm->RestartLevel();
    world.RunFrames(2);
    auto finishes = Finishes();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(Text(finishes[0].params, "result"), "lose");
    EXPECT_EQ(Text(finishes[0].params, "progress"), "60");
    // The event shows 1 although the counter is 0 afterwards, so the report must be sent before
    // rewardsWathToContinue is cleared.
    EXPECT_EQ(Text(finishes[0].params, "continue"), "1");
    EXPECT_EQ(ActiveBuildIndex(), SceneForLevel(1));
    EXPECT_EQ(Of(*MainValues::mv), before);
    EXPECT_EQ(MainValues::mv->rewardsWathToContinue, 0);
    EXPECT_EQ(GameManager::gameState, GS::Lobby);
    EXPECT_FALSE(gm->sendFinish);
    EXPECT_TRUE(GameManager::tanks.empty());
}

TEST_F(LevelFlowTest, RestartFromTheSettingsPanelReportsOneRestart) {
    gm->SendLevelStartEvent();
    FillRegistry(5, 2);
    gm->OnApplicationPause(true);  // a pending report that the restart must cancel
    ASSERT_TRUE(gm->sendFinish);
    gm->RestartLevelNoAds();
    // Already false before the next frame, so the end of the level counts as reported before the
    // scene reloads.
    EXPECT_FALSE(gm->sendFinish);
    world.RunFrames(3);
    auto finishes = Finishes();
    // Had the stored report survived, the scene load would have sent a second level_finish with
    // game_closed.
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(Text(finishes[0].params, "result"), "restart");
    EXPECT_EQ(Text(finishes[0].params, "progress"), "60");
    EXPECT_EQ(ActiveBuildIndex(), SceneForLevel(1));
    EXPECT_EQ(GameManager::gameState, GS::Lobby);
}

TEST_F(LevelFlowTest, HideFragmentsDeactivatesEveryActiveFragment) {
    auto* pool = eng::GameObject::Create(GameManager::kFragmentPoolName);
    auto* a = eng::GameObject::Create("a", pool->transform());
    // Nested under a, so it would be hidden with its parent anyway; activeSelf below shows that it
    // was switched off itself.
    auto* b = eng::GameObject::Create("b", a->transform());
    auto* c = eng::GameObject::Create("c", pool->transform());
    c->SetActive(false);
    gm->HideFragments();
    // The pool object stays active; only what lies beneath it is switched off.
    EXPECT_TRUE(pool->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    // Destroys the pool at once and not at the end of the frame, so the next call really finds
    // none.
    eng::Object::DestroyImmediate(pool);
    gm->HideFragments();  // no pool: nothing to do
}

}  // namespace
}  // namespace tg
