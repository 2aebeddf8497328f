/*
 * Tests the defeat screen: the partial reward, the countdown that brings up the restart button,
 * and the two ways out, restart and continue. Each test builds the screen inactive and opens it
 * through the screen manager with Defeat(). The continue path goes through a rewarded
 * advertisement and returns to play, while the restart path credits the partial reward and loads
 * the level again. Once a restart has begun, further calls to either must have no effect. Game
 * time is stepped by hand because the countdown, the button growth and the advertisement all
 * depend on it.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "platform/Settings.h"
#include "screens/DefeatUI.h"
#include "support/ScreenFixture.h"

namespace tg {
namespace {

using GS = GameManager::GameState;

// The three buttons are 150 units apart so that a tap picks exactly one.
const eng::Vector2 kCont{0, -300};
const eng::Vector2 kContBig{0, -450};
const eng::Vector2 kRestart{0, -600};

class DefeatUITest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        lose = Element("Lose", canvas);
        lose->SetActive(false);
        lose->AddComponent<eng::CanvasGroup>();
        screen = lose->AddComponent<DefeatUI>();
        screen->contButton = ButtonTo("Continue", lose, kCont, lose, "DefeatUI", "WatchAdsAndContinue");
        // Both continue buttons share one handler, so the tests may press either of them.
        screen->contButtonBig = ButtonTo("ContinueBig", lose, kContBig, lose, "DefeatUI", "WatchAdsAndContinue");
        screen->resetSmallButton = ButtonTo("Restart", lose, kRestart, lose, "DefeatUI", "Restart");
        screen->rewardMoney = Element("Reward", lose);
        screen->moneyText = Label("RewardText", screen->rewardMoney.get());
        screen->mainMoneyText = Label("Balance", lose);
        auto* count = Element("Countdown", lose);
        ring = Element("Ring", count)->AddComponent<eng::Image>();
        screen->countDownText = Label("Seconds", count);
        ui->lose = lose;
        enemy = eng::GameObject::Create("Enemy");
        GameManager::tanks.push_back(enemy);  // someone is still alive: a continue does not win
        // Seven of nine enemies give 125 / 9 * 7 = 97.2, which is the 97 coins expected in the
        // tests below.
        gm->maxEnemysOnLevel = 9;
        hero->killedEnemys = 7;
    }

    // The hero is destroyed: the screen manager shows the defeat screen.
    void Defeat() {
        GameManager::gameState = GS::Lose;
        ui->UpdateUIForGameState();
        // A frame of zero length opens the screen but leaves the countdown at its full 6 seconds.
        world.Frame(0.0);
    }
    std::string Seconds() const { return screen->countDownText->text; }
    bool RestartShown() const { return screen->resetSmallButton->gameObject()->activeSelf(); }

    eng::GameObject* lose = nullptr;
    DefeatUI* screen = nullptr;
    eng::Image* ring = nullptr;
    eng::GameObject* enemy = nullptr;
};

// The reward is the killed share of 125, rounded to the nearest whole coin: 1 of 8 is 15.625 and
// gives 16. An exact half goes to the even number, so 1 of 2 is 62.5 and gives 62. A level maximum
// of 0 gives 0 rather than a division by zero.
TEST_F(DefeatUITest, PartialRewardTable) {
    struct Case {
        int killed, max, reward;
    };
    const Case cases[] = {{7, 9, 97}, {1, 8, 16}, {1, 2, 62}, {0, 9, 0}, {9, 9, 125}, {3, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.killed) + "/" + std::to_string(c.max));
        EXPECT_EQ(DefeatUI::PartialReward(125, c.max, c.killed), c.reward);
        gm->maxEnemysOnLevel = c.max;
        hero->killedEnemys = c.killed;
        // The screen has to be closed first, so that Defeat() opens it afresh and works out the
        // reward for the new numbers.
        lose->SetActive(false);
        Defeat();
        EXPECT_EQ(screen->rewardValue, c.reward);
        EXPECT_EQ(screen->moneyText->text, std::to_string(c.reward));
    }
}

// The shown number is the remaining time rounded to the nearest second. After 2.49 s there are
// 3.51 s left and it reads 4; after 2.51 s there are 3.49 s left, it reads 3 and the restart
// button appears.
TEST_F(DefeatUITest, CountdownShowsRestartWithThreeSecondsLeft) {
    Defeat();
    EXPECT_EQ(Seconds(), "6");
    EXPECT_FALSE(RestartShown());
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1.0f);
    for (int i = 0; i < 249; ++i) world.Frame(0.01);
    EXPECT_EQ(Seconds(), "4");
    EXPECT_FALSE(RestartShown());
    world.Frame(0.01), world.Frame(0.01);  // 2.51 s
    EXPECT_EQ(Seconds(), "3");
    EXPECT_TRUE(RestartShown());
    EXPECT_TRUE(screen->resetSmallButton->interactable());
    world.RunSeconds(0.3);
    // The button grows from nothing and must have reached full size after these 0.3 s.
    EXPECT_FLOAT_EQ(screen->resetSmallButton->transform()->localScale().x, 1.0f);
    for (int i = 0; i < 299; ++i) world.Frame(0.01);  // 5.50 s
    EXPECT_EQ(Seconds(), "0");
    // Running on past the end must keep the text at 0 and the ring empty, not go negative.
    world.RunSeconds(3.0);
    EXPECT_EQ(Seconds(), "0");
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.0f);
    EXPECT_TRUE(lose->activeSelf()) << "the countdown only shows";
}

TEST_F(DefeatUITest, RestartCreditsThePartialRewardOnce) {
    MainValues::mv->coins = 300;
    Defeat();
    // Keeps track of the screen object so that its destruction by the scene load can be seen
    // afterwards.
    const eng::Ref<eng::GameObject> shown(lose);
    world.RunSeconds(3.0);
    ASSERT_TRUE(RestartShown());
    Tap(kRestart);
    EXPECT_TRUE(screen->ClaimStarted());
    EXPECT_FALSE(screen->resetSmallButton->interactable());
    Tap(kRestart);
    // The disabled button stops the second tap, but a direct call bypasses it, so the method
    // itself has to refuse.
    screen->Restart();  // even a call from elsewhere
    EXPECT_EQ(MainValues::mv->coins, 300) << "credited when the count ends";
    world.RunSeconds(0.5);
    EXPECT_EQ(MainValues::mv->coins, 397);
    EXPECT_EQ(GameManager::gameState, GS::Lobby);
    EXPECT_FALSE(shown) << "the level scene is loaded again";
    // Another second shows that no second credit of 97 follows late.
    world.RunSeconds(1.0);
    EXPECT_EQ(MainValues::mv->coins, 397);
}

// Plays two defeats in one level. The first continue closes the screen and resumes play; the
// second defeat must start with a full countdown, a hidden restart button and a reward worked out
// from the new kill count.
TEST_F(DefeatUITest, ContinueResumesPlayAndASecondDefeatStartsAfresh) {
    MakeAdReady();
    Defeat();
    EXPECT_TRUE(screen->contButton->interactable());
    world.RunSeconds(5.8);
    EXPECT_EQ(Seconds(), "0");
    Tap(kCont);  // still offered after the countdown
    // One press locks both continue buttons, so the other cannot open a second request.
    EXPECT_FALSE(screen->contButtonBig->interactable());
    world.RunSeconds(7.0);  // the advertisement plays to its reward
    EXPECT_EQ(MainValues::mv->rewardsWathToContinue, 1);
    EXPECT_EQ(GameManager::gameState, GS::InGame);
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_TRUE(ui->shootHeader->activeSelf());

    hero->killedEnemys = 8;
    // Gives the next advertisement time to load, since the first has been used up.
    world.RunSeconds(2.0);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    Defeat();
    EXPECT_EQ(Seconds(), "6");
    EXPECT_FALSE(RestartShown());
    EXPECT_EQ(screen->moneyText->text, "111");  // 125 / 9 * 8
    Tap(kContBig);
    world.RunSeconds(7.0);
    EXPECT_EQ(MainValues::mv->rewardsWathToContinue, 2);
    EXPECT_EQ(GameManager::gameState, GS::InGame);
}

TEST_F(DefeatUITest, NoAdvertisementLeavesOnlyTheRestart) {
    Defeat();
    EXPECT_FALSE(screen->contButton->interactable());
    EXPECT_FALSE(screen->contButtonBig->interactable());
    // Called directly because the buttons are disabled. The handler itself must neither send a
    // request nor leave the defeat state.
    screen->WatchAdsAndContinue();
    EXPECT_EQ(Count("video_ads_available"), 0) << "no request is made";
    EXPECT_EQ(GameManager::gameState, GS::Lose);
}

// An advertisement closed without its reward grants no continue: the counter stays at 0, the state
// stays Lose, and the restart remains as the way out.
TEST_F(DefeatUITest, FailedAdvertisementHandsBackTheRestart) {
    MakeAdReady();
    Defeat();
    eng::AdMediation::Instance().CloseNextShowEarly(1.0);
    world.RunSeconds(1.1);  // the button has grown from nothing
    Tap(kCont);
    world.RunSeconds(3.0);
    EXPECT_EQ(MainValues::mv->rewardsWathToContinue, 0);
    EXPECT_EQ(GameManager::gameState, GS::Lose);
    EXPECT_FALSE(screen->contButton->interactable());
    EXPECT_TRUE(screen->resetSmallButton->interactable());
}

TEST_F(DefeatUITest, ContinueAfterTheRestartBeganDoesNothing) {
    MakeAdReady();
    eng::Settings::Mutable().developerBuild = true;  // the developer ad switch counts in developer builds
    MainValues::mv->noAdsDev = true;  // a continue would be granted at once
    Defeat();
    world.RunSeconds(3.0);
    // The order is the point of the test. Restart comes first, and the continue right after it
    // would be granted at once if the claim did not block it.
    screen->Restart();
    screen->WatchAdsAndContinue();
    EXPECT_EQ(MainValues::mv->rewardsWathToContinue, 0);
    EXPECT_EQ(GameManager::gameState, GS::Lose);
    world.RunSeconds(0.6);
    // The balance was not set in this test, so 97 is the partial reward alone.
    EXPECT_EQ(MainValues::mv->coins, 97);
}

}  // namespace
}  // namespace tg
