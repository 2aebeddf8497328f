/*
 * Builds a win screen by hand on the fixture's canvas, puts the game into the Win state and checks
 * what claiming the reward does to the texts, the coins, the cover, the level and the reports.
 * Time moves only when a test runs the simulated world, so the checks between two runs pin down
 * the order of the effects. The promised total is in coinsCheck right after the press, while coins
 * climbs to it over the following half second. The claim ends in a scene change, so objects of the
 * old scene are looked at afterwards through Ref handles.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "screens/ClaimSequence.h"
#include "screens/Fade.h"
#include "screens/MoneySpawn.h"
#include "screens/WinStandart.h"
#include "support/ScreenFixture.h"

namespace tg {
namespace {

using GS = GameManager::GameState;

const eng::Vector2 kNext{0, -400};


class VictoryTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        fade = FadeCover();
        fadeGroup = fade->canvasGroup.get();
        // A claim throws five coins, so a pool of eight leaves the number in flight to the claim
        // and not to the pool's size.
        CoinPool(8);

        win = Element("WinStandart", canvas);
        // The screen stays hidden while its fields are wired; Win() leaves it to the UI manager to
        // show it.
        win->SetActive(false);
        win->AddComponent<eng::CanvasGroup>();
        screen = win->AddComponent<WinStandart>();
        screen->levelText = Label("Level", win);
        screen->rewardText = Label("Reward", win);
        screen->nextButton = ButtonTo("Next", win, kNext, win, "WinStandart", "NextButton");
        screen->moneyStart = Element("MoneyStart", win, eng::Vector2(0, -200));
        screen->moneyEnd = Element("MoneyEnd", canvas, eng::Vector2(400, 900));
        ui->winStandart = win;
        // The expected numbers start here: level 7 gives "LEVEL 7" and then level 8, and 1000
        // coins plus the reward of 125 give 1125.
        MainValues::mv->globalLevel = 7;
        MainValues::mv->coins = 1000;
    }
    void Win() {
        GameManager::gameState = GS::Win;
        ui->UpdateUIForGameState();
        world.RunSeconds(0.3);
    }
    // Keeps the sending order and drops other events, so that tests can index the claim's reports
    // from 0.
    std::vector<eng::AnalyticsRecord> Reports() const {
        std::vector<eng::AnalyticsRecord> out;
        for (const auto& r : eng::MobileAnalytics::Instance().Sent())
            if (r.event == "level_finish" || r.event == "soft_currency" || r.event == "result_window") out.push_back(r);
        return out;
    }

    eng::CanvasGroup* fadeGroup = nullptr;
    Fade* fade = nullptr;
    eng::GameObject* win = nullptr;
    WinStandart* screen = nullptr;
};

TEST_F(VictoryTest, StandardClaimOnLevelSeven) {
    Win();
    ASSERT_TRUE(win->activeSelf());
    EXPECT_EQ(screen->levelText->text, "LEVEL 7");
    EXPECT_EQ(screen->rewardText->text, "125");
    EXPECT_TRUE(Reports().empty()) << "the level's end is reported at the press";

    // A Ref turns false once its object is destroyed, so the screen can still be asked about after
    // the scene change.
    const eng::Ref<eng::GameObject> shown(win);
    Tap(kNext);
    Tap(kNext);  // the button is locked by the first press
    // A direct call bypasses the locked button, so the handler itself must refuse the repeat; a
    // second credit would make 1250.
    screen->NextButton();
    EXPECT_FALSE(screen->nextButton->interactable());
    EXPECT_EQ(MainValues::mv->coinsCheck, 1125);
    world.RunSeconds(0.55);
    EXPECT_EQ(MainValues::mv->coins, 1125);
    EXPECT_EQ(ui->moneyText->text, "1125");
    world.RunSeconds(0.3);
    EXPECT_EQ(screen->rewardText->text, "0");
    EXPECT_GT(fadeGroup->alpha(), 0.0f) << "the cover fades in before the screen leaves";
    EXPECT_TRUE(shown && shown->activeSelf());
    world.RunSeconds(0.5);
    EXPECT_TRUE(!shown || !shown->activeSelf()) << "the screen has left for the next level";
    EXPECT_EQ(MainValues::mv->coins, 1125);
    EXPECT_EQ(MainValues::mv->globalLevel, 8);

    const auto reports = Reports();
    // Three reports after two taps and a direct call show that the repeats reported nothing.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].event, "level_finish");
    EXPECT_EQ(TextParam(reports[0], "result"), "win");
    EXPECT_EQ(reports[1].event, "soft_currency");
    EXPECT_EQ(TextParam(reports[1], "category"), "level_win_reward");
    EXPECT_EQ(TextParam(reports[1], "item_id"), "money");
    EXPECT_EQ(IntParam(reports[1], "value"), 125);
    EXPECT_EQ(reports[2].event, "result_window");
    EXPECT_EQ(IntParam(reports[2], "level_reward"), 125);
    EXPECT_EQ(TextParam(reports[2], "result"), "claim_x1");
    EXPECT_EQ(IntParam(reports[2], "multiplier"), 1);
}

TEST_F(VictoryTest, ClaimThrowsFiveCoinsAndCreditsNoneOfItsOwn) {
    Win();
    screen->NextButton();
    int flying = 0;
    for (const auto& m : MoneySpawn::Instance->moneyList) flying += m.transform->gameObject()->activeSelf();
    EXPECT_EQ(flying, 5);
    world.RunSeconds(4.0);
    // Counts down from five for each coin still active, so 5 here means that none is left in the
    // air.
    int landed = 5;
    for (const auto& m : MoneySpawn::Instance->moneyList) landed -= m.transform->gameObject()->activeSelf();
    EXPECT_EQ(landed, 5);
    EXPECT_EQ(MainValues::mv->coins, 1125);  // the count's 125 and nothing per coin
}

TEST_F(VictoryTest, CountCutShortIsMadeUpAtTheNextLevelScene) {
    Win();
    const eng::Ref<UIManager> levelScreens(ui);
    screen->NextButton();
    world.RunSeconds(0.2);
    // coins stops short of 1125 while the promised total is still held; the next scene makes up
    // the difference and sets coinsCheck back to 0.
    eng::Tweens::KillAll(false);  // the count never reaches its last step
    EXPECT_LT(MainValues::mv->coins, 1125);
    world.RunSeconds(2.0);
    ASSERT_TRUE(UIManager::Instance);
    ASSERT_NE(UIManager::Instance.get(), levelScreens.get()) << "the next level scene has started";
    EXPECT_EQ(MainValues::mv->coins, 1125);
    EXPECT_EQ(MainValues::mv->coinsCheck, 0);
}

TEST_F(VictoryTest, ClaimLocksEveryButtonOfTheScreen) {
    // A button the screen has no field for, to show that the lock goes by the object tree under
    // win.
    auto* other = ButtonTo("Other", win, eng::Vector2(0, 300), win, "WinStandart", "NextButton");
    Win();
    bool started = false;
    EXPECT_TRUE(ClaimSequence::Begin(started, win));
    EXPECT_FALSE(other->interactable());
    EXPECT_FALSE(screen->nextButton->interactable());
    EXPECT_FALSE(ClaimSequence::Begin(started, win));
}

}  // namespace
}  // namespace tg
