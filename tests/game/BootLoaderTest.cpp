/*
 * Runs the boot scene from its first frame to the first level and checks what holds it back or
 * lets it go: the delayed read of the save, the two-second wait and the consent layer. The save
 * file and preferences must be written before StartBoot, since the loader reads them as it runs.
 * Further cases cover the level list and its fallback, duplicate managers, saving once the loader
 * is gone, and the report of a level that was cut off.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "game/SaveFile.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"
#include "platform/Prefs.h"
#include "support/BootFixture.h"

namespace tg {
namespace {

using GS = GameManager::GameState;

class BootLoaderTest : public test::BootFixture {
protected:
    // Only the level is set; the rest of the record keeps its defaults. It goes through
    // SaveFile::Encode so that the loader reads it like a real save.
    void SaveLevel(int level) {
        MainValues r;
        r.level = level;
        eng::test::TempFolder::Put(DataPath("SavedData.sav"), SaveFile::Encode(r));
    }
    void TapAccept() {
        eng::GameObject* accept = AdsUnit::Instance->gdprLayer->GetComponentInChildren<eng::Button>()->gameObject();
        // The tap lands in the middle of the button's pixel rectangle: x 100 with width 200 gives
        // 300 - 100 = 200. It goes through the input system, so the button must be on screen and
        // able to take it.
        const eng::Rect r = accept->GetComponent<eng::RectTransform>()->pixelRect();
        eng::InputInjector::Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
};

TEST_F(BootLoaderTest, FirstRunHoldsTheBootSceneUntilConsentIsAccepted) {
    eng::LogCapture log;
    StartBoot();
    world.RunSeconds(0.3);
    ASSERT_TRUE(MainValues::mv);  // read 0.2 s after the first frame
    ASSERT_TRUE(LoadSave::ls.live());
    EXPECT_TRUE(std::filesystem::exists(DataPath("SavedData.sav")));
    // At 0.3 s the save has been read, but the two-second wait that began at 0.2 s still runs, so
    // the layer is hidden. The further 2.0 s lead to 2.3 s, just past its end.
    EXPECT_FALSE(AdsUnit::Instance->gdprLayer->activeSelf());
    world.RunSeconds(2.0);
    EXPECT_TRUE(AdsUnit::Instance->gdprLayer->activeSelf());
    EXPECT_TRUE(LoadSave::ls->PauseLoad());
    world.RunSeconds(10.0);  // no time-out
    EXPECT_EQ(ActiveBuildIndex(), 0);
    eng::Image* bar = LoadSave::ls->progressBar;
    ASSERT_NE(bar, nullptr);
    // The bar has moved but may not be full while consent is outstanding.
    EXPECT_GT(bar->fillAmount(), 0.5f);
    EXPECT_LT(bar->fillAmount(), 1.0f);
    // Compares whole lines, because log.Count looks for a part of the text and would take "Game
    // Load" for "Load" as well.
    auto loads = [&] {
        int n = 0;
        for (const auto& l : log.Lines()) n += l.text == "Load";
        return n;
    };
    EXPECT_EQ(loads(), 0);

    TapAccept();
    ASSERT_TRUE(RunUntilScene(SceneForLevel(1), 0.2));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("IsGDPRShown"), 1);
    EXPECT_EQ(GameManager::gameState, GS::Lobby);
    EXPECT_EQ(log.Count("Game Load"), 1);
    EXPECT_EQ(loads(), 1);
    // The persistent managers came along; the loader went with the boot scene.
    EXPECT_TRUE(GameManager::Instance);
    EXPECT_TRUE(AdsUnit::Instance);
    EXPECT_TRUE(LevelList::Instance);
    EXPECT_FALSE(LoadSave::ls.live());
}

TEST_F(BootLoaderTest, LaterRunReleasesRightAfterTheTwoSecondWait) {
    eng::PlayerPrefs::SetInt("IsGDPRShown", 1);
    StartBoot();
    // Counting frames at 60 a second measures the boot in game time. The bounds below admit 133 to
    // 137 frames.
    const int64_t startFrame = eng::Time::frameCount();
    ASSERT_TRUE(RunUntilScene(SceneForLevel(1), 3.0));
    // 0.2 s to the load, then 2 s: released in the frame the wait ends.
    const double seconds = double(eng::Time::frameCount() - startFrame) / 60.0;
    EXPECT_GT(seconds, 2.2);
    EXPECT_LT(seconds, 2.3);
    EXPECT_FALSE(AdsUnit::Instance->gdprLayer);  // the consent layer went with the boot scene, never shown
    EXPECT_TRUE(AdsUnit::Instance->IsInvoking("InitOtherAds"));
}

TEST_F(BootLoaderTest, SavedLevelPicksItsEntryOfTheList) {
    eng::PlayerPrefs::SetInt("IsGDPRShown", 1);
    SaveLevel(16);
    StartBoot();
    ASSERT_TRUE(RunUntilScene(SceneForLevel(16), 3.0));
    EXPECT_EQ(MainValues::mv->level, 16);
    // The saved level picks the scene, while globalLevel is a separate value that loading leaves
    // at 1.
    EXPECT_EQ(MainValues::mv->globalLevel, 1);
}

TEST_F(BootLoaderTest, ShortListOrNoListFallsBackWithALogLine) {
    eng::PlayerPrefs::SetInt("IsGDPRShown", 1);
    WriteBootScene(DefaultLevelList(10));  // entries 0..9 only
    SaveLevel(16);
    eng::LogCapture log;
    StartBoot();
    ASSERT_TRUE(RunUntilScene(SceneForLevel(1), 3.0));
    // Level 16 lies beyond the last entry, so the loader settles for the scene of level 1 instead
    // of stopping.
    EXPECT_TRUE(log.Contains("Level list has no entry 16"));

    // Clearing the static leaves no list at all, and the lookup for level 3 then answers 1, not 3.
    LevelList::ResetStaticsForTest();
    eng::LogCapture noList;
    EXPECT_EQ(LevelList::SceneIdForLevel(3), 1);
    EXPECT_TRUE(noList.Contains("No level list"));
}

TEST_F(BootLoaderTest, DoNotLoadReadsStateAndConfigurationAtCreationOnly) {
    WriteBootScene(DefaultLevelList(), true);
    eng::LogCapture log;
    StartBoot();
    // No frame has been run by the test yet, so the state must have been read as the loader was
    // created and not by the 0.2 s timer.
    EXPECT_TRUE(MainValues::mv);
    EXPECT_TRUE(LoadSave::gameConfig);
    // Four seconds are well past the 2.2 s at which a normal boot moves on. The single "Game Load"
    // below shows that the timed read did not follow the one at creation.
    world.RunSeconds(4.0);
    EXPECT_EQ(ActiveBuildIndex(), 0);
    EXPECT_FALSE(LoadSave::ls->loadGame);
    EXPECT_EQ(log.Count("Game Load"), 1);
    EXPECT_FALSE(AdsUnit::Instance->gdprLayer->activeSelf());
}

TEST_F(BootLoaderTest, SecondLoaderAndListRemoveThemselves) {
    eng::PlayerPrefs::SetInt("IsGDPRShown", 1);
    StartBoot();
    world.RunFrames(2);
    eng::Ref<LoadSave> first = LoadSave::ls.live();
    eng::Ref<LevelList> firstList = LevelList::Instance;
    // Each duplicate sits on an object of its own, because the whole object is removed along with
    // it.
    auto* other = eng::GameObject::Create("Loader 2");
    other->AddComponent<LoadSave>();
    auto* otherList = eng::GameObject::Create("List 2");
    otherList->AddComponent<LevelList>();
    eng::Ref<eng::GameObject> otherRef(other), otherListRef(otherList);
    world.RunFrames(1);
    EXPECT_FALSE(otherRef);
    EXPECT_FALSE(otherListRef);
    EXPECT_EQ(LoadSave::ls.live(), first.get());
    EXPECT_EQ(LevelList::Instance.get(), firstList.get());
}

TEST_F(BootLoaderTest, SavingWorksAfterTheBootSceneIsGone) {
    eng::PlayerPrefs::SetInt("IsGDPRShown", 1);
    StartBoot();
    ASSERT_TRUE(RunUntilScene(SceneForLevel(1), 3.0));
    ASSERT_FALSE(LoadSave::ls.live());
    MainValues::mv->coins = 777;
    // The loader object is gone, as the line above asserts, yet saving through ls still works.
    // Code in later scenes depends on this, so SaveGame must not need a live scene object.
    LoadSave::ls->SaveGame();
    EXPECT_EQ(SaveFile::Decode(eng::test::TempFolder::Get(DataPath("SavedData.sav"))).record->coins, 777);
    // A later scene's loader takes over once the first is gone.
    auto* later = eng::GameObject::Create("Loader")->AddComponent<LoadSave>();
    EXPECT_EQ(LoadSave::ls.live(), later);
}

TEST_F(BootLoaderTest, ALevelClosedByTheSystemIsReportedAtTheNextRunsFirstScene) {
    eng::PlayerPrefs::SetInt("IsGDPRShown", 1);
    StartBoot();
    ASSERT_TRUE(RunUntilScene(SceneForLevel(1), 3.0));
    GameManager::Instance->SendLevelStartEvent();
    world.RunSeconds(3.0);
    // The pause is the last signal before the process can be killed, so what the next run reports
    // must reach the disk by now.
    world.SendApplicationPause(true);

    // Killed; the next run boots afresh from what is on disk.
    test::ResetGameStatics();
    LevelList::ResetStaticsForTest();
    // The preferences are read again from storage and the statics are cleared, so only what was
    // really written can cross into the next run.
    eng::PlayerPrefs::Reload();
    eng::MobileAnalytics::Instance().ResetForTest();
    {
        eng::World next;
        StartBoot();
        ASSERT_TRUE(RunUntilScene(SceneForLevel(1), 3.0));
        next.RunFrames(1);
        std::vector<eng::AnalyticsParams> finishes;
        for (const auto& r : eng::MobileAnalytics::Instance().Sent())
            if (r.event == "level_finish") finishes.push_back(r.params);
        ASSERT_EQ(finishes.size(), 1u);
        std::vector<std::string> keys;
        for (const auto& [key, value] : finishes[0]) {
            keys.push_back(key);
            // The first eleven parameters, up to "skin_name", must be sent as text; "soft_balance"
            // and "playtime" are not held to that.
            if (keys.size() <= 11) {
                EXPECT_TRUE(std::holds_alternative<std::string>(value)) << key;
            }
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_name", "level_count", "level_loop",
                                                  "level_type", "result", "time", "progress", "continue",
                                                  "level_reward", "skin_name", "soft_balance", "playtime"}));
        EXPECT_EQ(*finishes[0].Find("result"), eng::AnalyticsValue(std::string("game_closed")));
        // The three seconds played before the pause arrive as the text "3", not as a number.
        EXPECT_EQ(*finishes[0].Find("time"), eng::AnalyticsValue(std::string("3")));
    }
}

TEST_F(BootLoaderTest, UpdateListNamesEveryBuildScene) {
    auto* list = eng::GameObject::Create("List")->AddComponent<LevelList>();
    list->UpdateList();
    // The boot scene takes index 0 ahead of the levels, hence the one extra. A level's number is
    // therefore also its index and its Id.
    ASSERT_EQ(list->scenesList.size(), size_t(kLevelScenes + 1));
    EXPECT_EQ(list->scenesList[0].name, "Boot");
    EXPECT_EQ(list->scenesList[0].Id, 0);
    EXPECT_EQ(list->scenesList[3].name, "Level_3");
    EXPECT_EQ(list->scenesList[3].Id, 3);
}

}  // namespace
}  // namespace tg
