/*
 * Runs the sniper mode's services against a live controller and the record on disk, stepping
 * frames by hand and reading back the record, the active scene or the time scale. The record links
 * the steps, so it is written before the controller or loader that reads it. Delays are checked in
 * frames of 1/60 s, with one look before the wait ends and one after. ClaimTest adds a display to
 * the same set-up for the claim of the winnings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "hero/MainUI.h"
#include "platform/Log.h"
#include "services/SniperAds.h"
#include "sniper/CoinUi.h"
#include "sniper/LoadScene.h"
#include "sniper/StaticSetting.h"
#include "support/HubFixture.h"
#include "support/TempFolder.h"

namespace tg {
namespace {

class SniperServicesTest : public test::HubFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
    // The record goes to disk before MakeHub, so the controller starts at this level rather than
    // at the clean record's.
    GameController* HubAtLevel(int level) {
        Save s = CleanRecord();
        s.currLevel = level;
        PutSave(s);
        return MakeHub();
    }
};

TEST_F(SniperServicesTest, LoopCount) {
    EXPECT_EQ(StaticSetting::getLoopCount(), 1);  // no level controller
    const std::pair<int, int> cases[] = {{1, 1}, {90, 1}, {91, 2}, {150, 2}, {151, 3}};
    // Levels up to 90 are loop 1, then every 60 levels add one: 91 to 150 are loop 2 and 151 opens
    // loop 3.
    for (auto [level, loop] : cases) {
        GameController* gc = HubAtLevel(level);
        EXPECT_EQ(StaticSetting::getLoopCount(), loop) << level;
        eng::Object::DestroyImmediate(gc->gameObject());
    }
}

TEST_F(SniperServicesTest, UpgradeCostFollowsTheTableAndDoublesBetween) {
    GameController* gc = MakeHub();  // a fresh record: both cost texts empty
    EXPECT_EQ(StaticSetting::getCostUpdate(2), "100");
    EXPECT_EQ(StaticSetting::getCostUpdate(3), "100");
    EXPECT_EQ(StaticSetting::getCostUpdate(5), "400");
    EXPECT_EQ(gc->LastCostUpdate, "0");
    // From here the figures fit twice the current cost less the last: 2 x 400 - 0 = 800, then 2 x
    // 800 - 400 = 1200. The calls also move the stored costs on, so their order counts.
    EXPECT_EQ(StaticSetting::getCostUpdate(6), "800");
    EXPECT_EQ(StaticSetting::getCostUpdate(7), "1200");
    EXPECT_EQ(gc->LastCostUpdate, "800");
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->currCostUpdata, "1200");
    EXPECT_EQ(OnDisk()->lastCostUpdata, "800");

    gc->CurrCostUpdate = "2000000000";  // a tampered record stays in int range
    gc->LastCostUpdate = "-2000000000";
    // By the same step 2 x 2000000000 + 2000000000 is 6000000000, past the int limit, so the
    // answer is held at 2147483647.
    EXPECT_EQ(StaticSetting::getCostUpdate(8), "2147483647");
    gc->CurrCostUpdate = "12x";
    gc->LastCostUpdate = "";
    eng::LogCapture lines;
    EXPECT_EQ(StaticSetting::getCostUpdate(8), "100");
    EXPECT_TRUE(lines.Contains("\"12x\" is not a number"));
}

TEST_F(SniperServicesTest, LoaderSceneByTheSavedLevel) {
    // Levels past 90 go back by 60: 91 - 60 = 31 and 150 - 60 = 90, while 90 itself stays. Level 0
    // is read as level 1.
    const std::pair<int, const char*> cases[] = {{91, "level_31"}, {150, "level_90(Boss)"}, {90, "level_90(Boss)"},
                                                 {0, "level_1"},   {2, "level_2"}};
    for (auto [level, scene] : cases) {
        Save s = CleanRecord();
        s.currLevel = level;
        PutSave(s);
        EXPECT_EQ(LoadScene::SavedLevelScene(), scene) << level;
    }
    eng::test::TempFolder::Put(SavePath(), "not a record");
    EXPECT_EQ(LoadScene::SavedLevelScene(), "level_1");
    std::filesystem::remove(SavePath());
    std::filesystem::remove(DataPath("sniper_relase.damaged"));
    EXPECT_EQ(LoadScene::SavedLevelScene(), "level_1");
    EXPECT_FALSE(std::filesystem::exists(SavePath()));  // the loader writes nothing
}

TEST_F(SniperServicesTest, LoaderWaitsThenLoadsBehindItsFillBar) {
    Save s = CleanRecord();
    s.currLevel = 91;
    PutSave(s);
    auto* go = eng::GameObject::Create("Loader");
    auto* image = go->AddComponent<eng::Image>();
    image->SetFillAmount(0.0f);
    go->AddComponent<LoadScene>();
    Frames(30);  // 0.5 s: still waiting
    EXPECT_NE(ActiveSceneName(), "level_31");
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    // Fifty frames in all, about 0.83 s, so the wait ends somewhere between 0.5 s and that.
    Frames(20);
    EXPECT_EQ(ActiveSceneName(), "level_31");

    // A level the build list lacks: a log line and the first level.
    s.currLevel = 5;
    PutSave(s);
    eng::LogCapture lines;
    eng::GameObject::Create("Loader")->AddComponent<LoadScene>();
    Frames(50);
    EXPECT_EQ(ActiveSceneName(), "level_1");
    EXPECT_TRUE(lines.Contains("\"level_5\" is missing"));
}

TEST_F(SniperServicesTest, AdsStubPrivacyAndDeveloperRewards) {
    auto* canvas = eng::GameObject::Create("Canvas");
    auto* privacy = eng::GameObject::Create("PRIVACY_window");
    privacy->transform()->SetParent(canvas->transform());
    privacy->SetActive(false);
    GameController* gc = MakeHub([](eng::GameObject& go, GameController&) { go.AddComponent<SniperAds>(); });
    auto* ads = gc->GetComponent<SniperAds>();
    Frames(1);
    EXPECT_TRUE(privacy->activeSelf());
    EXPECT_FALSE(ads->getIsLoadRevard());
    EXPECT_TRUE(ads->showInterstitial("level"));
    const int money = gc->Money();
    ads->setOff(true);
    EXPECT_TRUE(gc->adsOff);
    ads->showAdsFreeMoney();
    ads->showAdsXXMoney(3);
    // Forty frames, about 0.67 s, give a delayed reward time to land before the money is compared.
    Frames(40);
    EXPECT_EQ(gc->Money(), money);  // no developer menu in this build
    ads->acceptGDPR();
    EXPECT_FALSE(privacy->activeSelf());
    ASSERT_TRUE(OnDisk());
    EXPECT_TRUE(OnDisk()->setGDPR);

    // The next sniper scene does not ask again.
    eng::Object::DestroyImmediate(gc->gameObject());
    // The window outlives the first controller and is inactive by now, so it would open again only
    // if the saved setGDPR were ignored.
    MakeHub([](eng::GameObject& go, GameController&) { go.AddComponent<SniperAds>(); });
    Frames(1);
    EXPECT_FALSE(privacy->activeSelf());
}

TEST_F(SniperServicesTest, LeavingAWonLevelInItsSlowSecondRestoresTime) {
    GameController* gc = MakeHub();
    Frames(1);
    gc->targetIsDead();  // no bandits placed: the target was all
    Frames(1);
    EXPECT_TRUE(gc->LevelWIN());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
    // The time scale is global, so a controller destroyed during the slow motion has to restore
    // it, or half speed would carry over.
    eng::Object::DestroyImmediate(gc->gameObject());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(SniperServicesTest, LeavingAWonLevelKeepsTheRaisedLevelOnDisk) {
    GameController* gc = MakeHub();
    Frames(1);
    gc->win();
    gc->winBtn();
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->currLevel, 2);
    Frames(2);
    EXPECT_EQ(ActiveSceneName(), "level_2");
}

// A display with the victory window, its claim buttons and two coins.
class ClaimTest : public SniperServicesTest {
protected:
    void SetUp() override {
        SniperServicesTest::SetUp();
        gc = MakeHub();
        auto* canvas = eng::GameObject::Create("Canvas");
        // The canvas stays inactive while it is put together, so the display wakes only once the
        // windows and coins exist.
        canvas->SetActive(false);
        ui = canvas->AddComponent<MainUI>();
        auto child = [](eng::GameObject* parent, const char* name) {
            auto* go = eng::GameObject::Create(name);
            go->transform()->SetParent(parent->transform());
            return go;
        };
        victory = child(canvas, "VICTORY_window");
        claim = child(victory, "CLAIM_Button");
        victory->SetActive(false);
        ui->moneyContainer = child(canvas, "MONEY");
        for (int i = 0; i < 2; ++i) child(ui->moneyContainer.get(), "coin")->AddComponent<CoinUi>();
        canvas->SetActive(true);
        Frames(1);
    }
    GameController* gc = nullptr;
    MainUI* ui = nullptr;
    eng::GameObject* victory = nullptr;
    // A checked reference, because the claim destroys the button: it then tests false where a
    // plain pointer would dangle.
    eng::Ref<eng::GameObject> claim;
};

TEST_F(ClaimTest, AWinIsCreditedOnceAfterTheCountAndNextWaitsForIt) {
    ui->claimOn();  // nothing won yet
    Frames(100);
    EXPECT_EQ(gc->Money(), 0);

    // winUI opens the window without gc->win(), so the level is not raised and the scene loaded at
    // the end is level_1.
    ui->winUI(140, 20);
    EXPECT_TRUE(victory->activeSelf());
    ui->claimOn();
    ui->claimOn();
    Frames(1);
    EXPECT_FALSE(claim);  // the window's claim button is gone
    ui->closeUpdateWindows();  // "next" pressed during the count
    // 81 frames after the claim, 1.35 s, nothing is paid; by frame 95, about 1.58 s, it is. The
    // pressed "next" has to wait that long, or the winnings would be lost.
    Frames(80);
    EXPECT_EQ(gc->Money(), 0);
    EXPECT_EQ(ActiveSceneName(), "Untitled");
    Frames(14);  // the credit lands and the level is left in the same frame
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->money, 160);
    EXPECT_EQ(ActiveSceneName(), "level_1");
}

TEST_F(ClaimTest, RestartWindowPausesAndRestarts) {
    ui->showRestartWindows();
    EXPECT_TRUE(gc->pause);
    ui->hideRestartWindows();
    EXPECT_FALSE(gc->pause);
}

}  // namespace
}  // namespace tg
