// The bonus levels' victory screen: the arrow's multiplier zones, the plain and
// the multiplied claim, and one claim per screen whatever comes late.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "platform/AdMediation.h"
#include "platform/Settings.h"
#include "screens/Fade.h"
#include "platform/Settings.h"
#include "screens/MoneySpawn.h"
#include "platform/Settings.h"
#include "screens/VictoryUITank.h"
#include "services/AdsCheck.h"
#include "support/ScreenFixture.h"

namespace tg {
namespace {

using GS = GameManager::GameState;

// The buttons lie 250 units apart, so a tap at one of these points cannot land on the other.
const eng::Vector2 kAds{0, -300};
const eng::Vector2 kEnough{0, -550};

// Walks the whole list and lets later matches overwrite earlier ones, which gives the newest
// record of that name. If none was sent, the default-constructed record comes back.
eng::AnalyticsRecord Last(const std::string& event) {
    eng::AnalyticsRecord found;
    for (const auto& r : eng::MobileAnalytics::Instance().Sent())
        if (r.event == event) found = r;
    return found;
}

class BonusVictoryTest : public test::ScreenFixture {
protected:
    // Builds the bonus screen by hand. The creation order of the children matters: the label under
    // the "IS ENOUGH" button comes first there, and NotReady is created after Amount, Icon and
    // Glow, matching the child indexes 0 and 3 that the canvas content test looks up.
    void SetUp() override {
        ScreenFixture::SetUp();
        FadeCover();
        // Twelve coins exceed the larger burst of ten, so the counts in the tests are those of the
        // bursts and not of the pool's limit.
        CoinPool(12);

        win = Element("WinBonus", canvas);
        // The object stays inactive while it is wired, so the screen opens only in Win(), when its
        // references are set.
        win->SetActive(false);
        win->AddComponent<eng::CanvasGroup>();
        screen = win->AddComponent<VictoryUITank>();
        screen->winText = Label("Level", win)->gameObject();
        screen->rewardText = Label("Reward", win);
        screen->moneyText = Label("Money", win);
        screen->arrowContainer = Element("Arrow", win);
        adsBtn = ButtonTo("Ads", win, kAds, win, "VictoryUITank", "GetMoreMoneyAds");
        screen->moneyOnAdsButton = Label("Amount", adsBtn->gameObject());
        Element("Icon", adsBtn->gameObject());
        Element("Glow", adsBtn->gameObject());
        marker = Element("NotReady", adsBtn->gameObject());
        adsBtn->gameObject()->AddComponent<AdsCheck>();
        screen->adsButton = adsBtn->gameObject();
        enough = ButtonTo("Enough", win, kEnough, win, "VictoryUITank", "ClaimMoney");
        enoughText = Label("Text", enough->gameObject());
        screen->enoughButton = enough->gameObject();
        screen->coinStartPoint = Element("Plain", win, eng::Vector2(0, -550));
        screen->coinStartPointAds = Element("AdPoint", win, eng::Vector2(0, -300));
        screen->coinCollectPoint = Element("Collect", canvas, eng::Vector2(400, 900));
        ui->winBonus = win;
        // Level 4 appears in the title, and a finished claim moves it to 5. With 1000 coins to
        // begin with, the plain reward of 125 ends at 1125.
        MainValues::mv->globalLevel = 4;
        MainValues::mv->coins = 1000;
    }
    // Opens the screen through the screen manager, as the game does. The state must be set first,
    // because UpdateUIForGameState chooses the screen by it.
    void Win() {
        GameManager::gameState = GS::Win;
        ui->UpdateUIForGameState();
        world.RunFrames(1);
    }
    // Lets the claim run to its end and the next level start.
    void Finish() { world.RunSeconds(8.0); }
    // Counts the active pool coins; each activeSelf() adds 0 or 1.
    int Flying() const {
        int n = 0;
        for (const auto& m : MoneySpawn::Instance->moneyList) n += m.transform->gameObject()->activeSelf();
        return n;
    }

    eng::GameObject* win = nullptr;
    VictoryUITank* screen = nullptr;
    eng::Button* adsBtn = nullptr;
    eng::GameObject* marker = nullptr;
    eng::Button* enough = nullptr;
    eng::Text* enoughText = nullptr;
};

// Covers the freshly opened screen without an advertisement, then follows the arrow for 40 frames
// and compares its drawn rotation and the offered amount with arrowAngle.
TEST_F(BonusVictoryTest, OpeningReportsTheEndAndSwingsTheArrow) {
    Win();
    ASSERT_TRUE(win->activeSelf());
    EXPECT_EQ(Count("level_finish"), 1) << "reported when the screen opens";
    EXPECT_EQ(screen->winText->GetComponent<eng::Text>()->text, "LEVEL 4");
    EXPECT_EQ(screen->rewardText->text, "125");
    EXPECT_EQ(enoughText->text, "125 IS ENOUGH");
    EXPECT_FALSE(adsBtn->interactable()) << "no advertisement is ready";
    EXPECT_TRUE(marker->activeSelf());
    for (int i = 0; i < 40; ++i) {
        world.RunFrames(1);
        const float a = screen->arrowAngle;
        // The rotation reads back as 0 to 360 while arrowAngle is signed, so an angle of -20 is
        // compared as 340.
        EXPECT_NEAR(screen->arrowContainer->transform()->localRotation().eulerAngles().z, a < 0 ? a + 360 : a, 1e-2f);
        // On a zone bound the multiplier is 0 and there is no amount to compare. Inside a zone the
        // label follows the arrow, for example "+375" at angle 0, which is 125 times 3.
        if (const int m = VictoryUITank::ZoneMultiplier(a); m > 0) {
            EXPECT_EQ(screen->moneyOnAdsButton->text, "+" + std::to_string(125 * m)) << a;
        }
    }
}

// From the top the zones are x2 above 51 up to 90, x3 between -5 and 51, x4 between -52 and -5,
// and x5 from -90 to below -52. The inner bounds 51, -5 and -52 belong to no zone and give 0, as
// does an angle beyond 90 either way.
TEST_F(BonusVictoryTest, ZonesOpenRanges) {
    struct Case {
        float angle;
        int multiplier;
    };
    for (Case c : {Case{90, 2}, Case{51.01f, 2}, Case{51, 0}, Case{0, 3}, Case{-4.99f, 3}, Case{-5, 0}, Case{-20, 4},
                   Case{-52, 0}, Case{-52.01f, 5}, Case{-90, 5}, Case{91, 0}, Case{-91, 0}})
        EXPECT_EQ(VictoryUITank::ZoneMultiplier(c.angle), c.multiplier) << c.angle;
}

// One arrow position with the full amount credited for it, not the extra on top of the plain
// reward, and the multiplier that the result event must carry.
struct PayCase {
    float angle;
    int paid;
    int multiplier;
};

class BonusVictoryPays : public BonusVictoryTest, public ::testing::WithParamInterface<PayCase> {};

// Follows one rewarded claim from the press to the next level, checking the balance, the coin
// burst and the events for each arrow position.
TEST_P(BonusVictoryPays, RewardedAdvertisementWithTheArrowAt) {
    const PayCase c = GetParam();
    MakeAdReady();
    eng::Settings::Mutable().developerBuild = true;  // the developer ad switch counts in developer builds
    MainValues::mv->noAdsDev = true;  // the advertisement rewards at once
    Win();
    EXPECT_TRUE(adsBtn->interactable());
    EXPECT_FALSE(marker->activeSelf());
    // No frame runs between setting the angle and the press, so the swing cannot carry the arrow
    // out of the zone under test.
    screen->arrowAngle = c.angle;
    screen->GetMoreMoneyAds();
    // The amount shows in coinsCheck as soon as the reward is granted; the balance in coins is
    // checked after the claim has run out. With the arrow at 90 both end at 1000 + 250.
    EXPECT_EQ(MainValues::mv->coinsCheck, 1000 + c.paid);
    world.RunFrames(2);
    EXPECT_EQ(Flying(), 10) << "coins fly from the advertisement point";
    Finish();
    EXPECT_EQ(MainValues::mv->coins, 1000 + c.paid);
    const auto soft = Last("soft_currency");
    EXPECT_EQ(TextParam(soft, "category"), "ad_watch");
    EXPECT_EQ(TextParam(soft, "item_id"), "claim_x");
    EXPECT_EQ(IntParam(soft, "value"), c.paid);
    const auto result = Last("result_window");
    EXPECT_EQ(IntParam(result, "multiplier"), c.multiplier);
    EXPECT_EQ(IntParam(result, "level_reward"), c.paid);
    EXPECT_EQ(TextParam(result, "result"), "claim_x" + std::to_string(c.multiplier));
    // One claim must give one result event, and the level end reported at opening must not be
    // reported again by the claim.
    EXPECT_EQ(Count("result_window"), 1);
    EXPECT_EQ(Count("level_finish"), 1);
    EXPECT_EQ(MainValues::mv->globalLevel, 5);
}

// A zone bound pays the plain reward and reports the multiplier held before (1 on a fresh screen).
INSTANTIATE_TEST_SUITE_P(Table, BonusVictoryPays,
                         ::testing::Values(PayCase{90, 250, 2}, PayCase{0, 375, 3}, PayCase{-20, 500, 4},
                                           PayCase{-90, 625, 5}, PayCase{51, 125, 1}, PayCase{-5, 125, 1},
                                           PayCase{-52, 125, 1}));

// Shows that the plain button's growth needs game time. Three seconds at scale 0 do not make it
// hittable, another 1.5 s at scale 1 are still too few, and 2.3 s are enough.
TEST_F(BonusVictoryTest, EnoughGrowsAfterTwoSecondsEvenWhilePaused) {
    Win();
    eng::Time::SetTimeScale(0.0f);
    world.RunSeconds(3.0);
    Tap(kEnough);
    EXPECT_FALSE(screen->ClaimStarted()) << "at scale 0 the button cannot be hit";
    eng::Time::SetTimeScale(1.0f);
    world.RunSeconds(1.5);
    Tap(kEnough);
    EXPECT_FALSE(screen->ClaimStarted()) << "still growing: 1.5 s of game time";
    world.RunSeconds(0.8);
    Tap(kEnough);
    ASSERT_TRUE(screen->ClaimStarted());
    world.RunFrames(1);
    // The plain claim launches five coins, half of the advertisement's burst.
    EXPECT_EQ(Flying(), 5);
    Finish();
    EXPECT_EQ(MainValues::mv->coins, 1125);
    EXPECT_EQ(screen->moneyText->text, "0");
    const auto soft = Last("soft_currency");
    EXPECT_EQ(TextParam(soft, "category"), "level_win_reward");
    EXPECT_EQ(TextParam(soft, "item_id"), "money");
    EXPECT_EQ(IntParam(Last("result_window"), "multiplier"), 1);
}

// A press without an advertisement must not leave its zone's multiplier behind. The arrow stands
// at -20, worth x4, yet the plain claim that follows pays 125 and reports 1.
TEST_F(BonusVictoryTest, PlainClaimAfterANotReadyPressReportsOne) {
    Win();
    // The plain button has to finish growing before Tap can hit it.
    world.RunSeconds(2.5);
    screen->arrowAngle = -20;
    screen->GetMoreMoneyAds();  // no advertisement: the arrow only stops
    EXPECT_TRUE(enough->interactable());
    const float stopped = screen->arrowAngle;
    // The same angle after 0.3 s proves that the press stopped the arrow.
    world.RunSeconds(0.3);
    EXPECT_EQ(screen->arrowAngle, stopped);
    Tap(kEnough);
    Finish();
    EXPECT_EQ(MainValues::mv->coins, 1125);
    EXPECT_EQ(IntParam(Last("result_window"), "multiplier"), 1);
    EXPECT_EQ(TextParam(Last("result_window"), "result"), "claim_x1");
}

// The first claim wins. The plain claim starts while an advertisement is open, so the reward
// arriving later must change neither the balance nor the events. At -90 it would have been worth
// 625 instead of 125.
TEST_F(BonusVictoryTest, LateAdvertisementResultAfterThePlainClaimCreditsNothing) {
    MakeAdReady();
    Win();
    world.RunSeconds(2.5);
    screen->arrowAngle = -90;
    Tap(kAds);
    // The open advertisement locks the plain button, which is why the test calls ClaimMoney
    // directly below instead of tapping.
    EXPECT_FALSE(enough->interactable());
    ASSERT_TRUE(ads->IsRequestOpen()) << "the advertisement is on screen";
    // "IS ENOUGH" handed back (by the 1 s call or the buttons action) before the result comes.
    screen->ClaimMoney();
    ASSERT_TRUE(screen->ClaimStarted());
    // The advertisement button made live mid-claim starts nothing either.
    adsBtn->SetInteractable(true);
    // Both entry points are called again in mid-claim. A second claim from either would show in
    // the balance, the event count or the level number below.
    screen->GetMoreMoneyAds();
    screen->ClaimMoney();
    Finish();  // the advertisement rewards meanwhile
    EXPECT_EQ(MainValues::mv->coins, 1125);
    EXPECT_LE(MainValues::mv->coinsCheck, 1125) << "nothing promised for the next level either";
    EXPECT_EQ(TextParam(Last("soft_currency"), "category"), "level_win_reward");
    EXPECT_EQ(Count("result_window"), 1);
    EXPECT_EQ(IntParam(Last("result_window"), "multiplier"), 1);
    EXPECT_EQ(MainValues::mv->globalLevel, 5);
}

// An advertisement closed without a reward must hand the screen back: multiplier at 1, plain
// button live, no claim started. Once another advertisement has loaded, the arrow swings again.
TEST_F(BonusVictoryTest, FailedAdvertisementDropsTheMultiplierAndRestartsTheArrowWhenReady) {
    MakeAdReady();
    Win();
    world.RunSeconds(2.5);
    // This applies to the next show, so it has to be set before the tap that opens the
    // advertisement. The one second run after the tap covers the early close at 0.5 s.
    eng::AdMediation::Instance().CloseNextShowEarly(0.5);
    screen->arrowAngle = -20;
    Tap(kAds);
    world.RunSeconds(1.0);
    // The arrow was at -20, so a multiplier left from the press would be 4.
    EXPECT_EQ(screen->multipliyer, 1);
    EXPECT_TRUE(enough->interactable());
    EXPECT_FALSE(screen->ClaimStarted());
    world.RunSeconds(3.0);  // a new advertisement loads
    ASSERT_TRUE(adsBtn->interactable()) << "restarted once an advertisement is ready";
    // The angle is remembered and compared three frames later, because a live button alone does
    // not prove that the arrow moves.
    const float a = screen->arrowAngle;
    world.RunFrames(3);
    EXPECT_NE(screen->arrowAngle, a) << "the arrow swings again";
    Tap(kEnough);
    Finish();
    EXPECT_EQ(MainValues::mv->coins, 1125);
    EXPECT_EQ(IntParam(Last("result_window"), "multiplier"), 1);
}

}  // namespace
}  // namespace tg
