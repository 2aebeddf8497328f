// The fill-box levels' victory screen: the five ways out, their tank lists,
// selection, coins and events, and one claim per screen.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/CanvasGroup.h"
#include "hero/HeroTanks.h"
#include "platform/AdMediation.h"
#include "screens/Fade.h"
#include "screens/LobbyPreview.h"
#include "screens/MoneySpawn.h"
#include "screens/WinTank.h"
#include "support/ScreenFixture.h"

namespace tg {
namespace {

using GS = GameManager::GameState;
using Ids = std::vector<int>;

// The free and the unlock button have different positions, so a tap on the one that is hidden hits
// neither.
const eng::Vector2 kGet{0, -300};
const eng::Vector2 kUnlock{0, -450};
const eng::Vector2 kContinue{0, -700};

std::string Param(const eng::AnalyticsRecord& r, const char* key) {
    const auto* v = r.params.Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
}

class NewTankVictoryTest : public test::ScreenFixture {
protected:
    // Builds the preview platform, three tank entries and the screen itself. The children of the
    // screen must keep their order, because its title and the unlock button's texts are looked up
    // by index.
    void SetUp() override {
        ScreenFixture::SetUp();
        LobbyPreview::ResetStaticsForTest();
        FadeCover();
        CoinPool(8);

        auto* platform = eng::GameObject::Create("Preview");
        // Both references are filled in while the platform is inactive, and it is switched on only
        // afterwards.
        platform->SetActive(false);
        preview = platform->AddComponent<LobbyPreview>();
        preview->tankContainer = eng::GameObject::Create("Tank", platform->transform());
        preview->lobbyCamera = eng::GameObject::Create("PreviewCamera", platform->transform());
        platform->SetActive(true);
        eng::DontDestroyOnLoad(platform);  // kept to be looked at after the level advance

        gm->heroTanks.clear();
        // Each pair is a tank id and the level whose fill box holds it: tank 3 on level 3, tank 4
        // on level 8. Level 213 has no entry, which makes it the case that offers coins.
        for (auto [id, level] : {std::pair{2, 0}, std::pair{3, 3}, std::pair{4, 8}}) {
            auto* go = eng::GameObject::Create("Tank_" + std::to_string(id));
            go->SetActive(false);
            auto* entry = go->AddComponent<HeroTanks>();
            entry->id = id;
            entry->filBoxOnLevel = level;
            gm->heroTanks.push_back(go);
        }
        // The player starts with tank 2 open and selected, and with no tank waiting for an
        // advertisement.
        gm->openedTanksId = {2};
        gm->needToWatchAdsTanksID.clear();
        MainValues::mv->selectedTankId = 2;

        win = Element("WinTank", canvas);
        win->SetActive(false);
        win->AddComponent<eng::CanvasGroup>();
        screen = win->AddComponent<WinTank>();
        screen->levelText = Label("Level", win);
        screen->rewardText = Label("Reward", win);
        screen->getButton = ButtonTo("Get", win, kGet, win, "WinTank", "GetTankFromFillBox");
        screenText = Label("Title", win);  // child 3
        screen->unlockButton = ButtonTo("Unlock", win, kUnlock, win, "WinTank", "GetTankFromFillBox");
        unlockTexts[0] = Label("Title", screen->unlockButton->gameObject());
        unlockTexts[1] = Label("Amount", screen->unlockButton->gameObject());
        screen->continueButton = ButtonTo("Continue", win, kContinue, win, "WinTank", "CloseFillBoxLoseIt")->gameObject();
        screen->perks = Element("Perks", win);
        screen->coin = Element("Coin", win);
        screen->coin->SetActive(false);
        screen->moneyStart = Element("MoneyStart", win, eng::Vector2(0, -200));
        screen->moneyEnd = Element("MoneyEnd", canvas, eng::Vector2(400, 900));
        ui->winTank = win;
        MainValues::mv->coins = 1000;
    }
    // Opens the screen for a given level. Level and fill-box list must be in place before the
    // update, since they decide what is offered. The assertion inside ends only this helper, not
    // the calling test.
    void Win(int level) {
        MainValues::mv->globalLevel = level;
        MainValues::mv->fillBoxOpenOnLevels = {3, 8, 213};
        GameManager::gameState = GS::Win;
        ui->UpdateUIForGameState();
        world.RunFrames(2);
        ASSERT_TRUE(win->activeSelf());
    }
    // Lists the window and unlock events in the order they were sent, as "skin result" or "skin
    // unlock_type". A free claim gives "tank_3 claim" and then "tank_3 first_tank_free".
    std::vector<std::string> Bundle() const {
        std::vector<std::string> out;
        for (const auto& r : eng::MobileAnalytics::Instance().Sent()) {
            if (r.event == "free_bundle_window") out.push_back(Param(r, "skin_name") + " " + Param(r, "result"));
            if (r.event == "skin_unlock") out.push_back(Param(r, "skin_name") + " " + Param(r, "unlock_type"));
        }
        return out;
    }
    // Returns the placement of the first event that carries one, so it is meaningful only while a
    // single request has been made.
    std::string Placement() const {
        for (const auto& r : eng::MobileAnalytics::Instance().Sent())
            if (r.params.Find("placement")) return Param(r, "placement");
        return "<none>";
    }

    LobbyPreview* preview = nullptr;
    eng::GameObject* win = nullptr;
    WinTank* screen = nullptr;
    eng::Text* screenText = nullptr;
    eng::Text* unlockTexts[2] = {};
};

// One way out of the screen with its expected end state. The coins are the gain on top of the
// starting 1000, and a tank in adLocked is also in opened, because a declined tank is listed but
// still needs its advertisement.
struct Outcome {
    const char* what;
    int level;
    enum Path { Get, AdRewarded, AdFailed, Continue } path;
    int coins;
    int selected;
    Ids opened;
    Ids adLocked;
    std::vector<std::string> events;
};

class NewTankOutcome : public NewTankVictoryTest, public ::testing::WithParamInterface<Outcome> {};

// Runs one row of the table from the opening to the next level, then checks coins, selection, both
// tank lists and events together.
TEST_P(NewTankOutcome, Path) {
    const Outcome& c = GetParam();
    if (c.path == Outcome::AdRewarded || c.path == Outcome::AdFailed) MakeAdReady();
    // Must be set before the unlock tap, because it affects the next show.
    if (c.path == Outcome::AdFailed) eng::AdMediation::Instance().CloseNextShowEarly(0.5);
    Win(c.level);
    EXPECT_EQ(Count("level_finish"), 1) << "reported when the screen opens";
    // The free button appears only for the first fill box on level 3; the other levels in the
    // table show the unlock button.
    EXPECT_EQ(screen->getButton->gameObject()->activeSelf(), c.level == 3);
    EXPECT_EQ(screen->unlockButton->gameObject()->activeSelf(), c.level != 3);
    EXPECT_TRUE(preview->lobbyCamera->activeSelf());
    switch (c.path) {
        case Outcome::Get: Tap(kGet); break;
        case Outcome::AdRewarded:
        case Outcome::AdFailed: Tap(kUnlock); break;
        case Outcome::Continue:
            // The continue button is still growing before this and would not take the tap.
            world.RunSeconds(3.2);
            Tap(kContinue);
            break;
    }
    // Get and Continue start the claim with the tap. The advertisement paths start it when the
    // show ends, so they are exempt here.
    ASSERT_TRUE(screen->ClaimStarted() || c.path == Outcome::AdRewarded || c.path == Outcome::AdFailed);
    // (The platform's camera is switched off as the screen leaves; the next level's lobby, which
    // in this fixture finds the same persistent platform, shows it again in that frame.)
    world.RunSeconds(9.0);
    EXPECT_EQ(MainValues::mv->coins, 1000 + c.coins);
    EXPECT_EQ(MainValues::mv->selectedTankId, c.selected);
    EXPECT_EQ(gm->openedTanksId, c.opened);
    EXPECT_EQ(gm->needToWatchAdsTanksID, c.adLocked);
    // The saved list is optional, so an unsaved one would be empty and fail the comparison even if
    // the list in memory is right.
    EXPECT_EQ(MainValues::mv->openedTanksID, std::optional<Ids>(c.opened)) << "the lists were saved";
    EXPECT_EQ(Bundle(), c.events);
    EXPECT_EQ(MainValues::mv->coinsCheck, 0) << "this screen promises nothing";
    EXPECT_EQ(MainValues::mv->globalLevel, c.level + 1);
    // These two events belong to the bonus screen's claim and must not come from this one.
    EXPECT_EQ(Count("soft_currency") + Count("result_window"), 0);
}

// On level 8 the rewarded path opens and selects tank 4 with no lock, while the failed and the
// continue path both list it as ad-locked and keep tank 2 selected. Only the deliberate continue
// sends a close event. The coin offer pays 500 in place of the 125 and leaves the lists alone. The
// first field of each row names the test.
INSTANTIATE_TEST_SUITE_P(
    Table, NewTankOutcome,
    ::testing::Values(
        Outcome{"free", 3, Outcome::Get, 125, 3, {2, 3}, {}, {"tank_3 claim", "tank_3 first_tank_free"}},
        Outcome{"rewarded", 8, Outcome::AdRewarded, 125, 4, {2, 4}, {}, {"tank_4 claim", "tank_4 specific_ads"}},
        Outcome{"coins", 213, Outcome::AdRewarded, 500, 2, {2}, {}, {}},
        Outcome{"failed", 8, Outcome::AdFailed, 125, 2, {2, 4}, {4}, {}},
        Outcome{"continue", 8, Outcome::Continue, 125, 2, {2, 4}, {4}, {"tank_4 close"}}),
    [](const auto& info) { return std::string(info.param.what); });

// With no tank to give, the title and the button offer coins, the coin picture replaces the perks
// and the preview holds no model. The request must carry the placement for coins.
TEST_F(NewTankVictoryTest, AboveTheLastTankLevelOffersCoins) {
    MakeAdReady();
    Win(213);
    EXPECT_EQ(screenText->text, "GET COINS!");
    EXPECT_EQ(unlockTexts[0]->text, "GET COINS!");
    EXPECT_EQ(unlockTexts[1]->text, "500");
    EXPECT_TRUE(screen->coin->activeSelf());
    EXPECT_FALSE(screen->perks->activeSelf());
    EXPECT_EQ(preview->tankContainer->transform()->childCount(), 0);
    Tap(kUnlock);
    EXPECT_EQ(Placement(), "ad_get_fill_box_coins");
}

// The continue button needs more than 2 s of game time and can be hit after 3.2 s; 4 s spent at
// scale 0 do not help it along. The early tap on the unlock button also does nothing, because no
// advertisement is ready.
TEST_F(NewTankVictoryTest, ContinueCannotBeHitWhileItGrowsEvenPaused) {
    Win(8);
    EXPECT_EQ(screen->levelText->text, "LEVEL 8");
    EXPECT_EQ(screen->rewardText->text, "125");
    EXPECT_FALSE(screen->unlockButton->interactable()) << "no advertisement is ready";
    Tap(kUnlock);
    eng::Time::SetTimeScale(0.0f);
    world.RunSeconds(4.0);
    Tap(kContinue);
    EXPECT_FALSE(screen->ClaimStarted());
    eng::Time::SetTimeScale(1.0f);
    world.RunSeconds(2.0);
    Tap(kContinue);
    EXPECT_FALSE(screen->ClaimStarted());
    world.RunSeconds(1.2);
    Tap(kContinue);
    EXPECT_TRUE(screen->ClaimStarted());
}

// A failed advertisement starts the claim by itself. The two calls that follow must be refused:
// another payment would lift the balance above 1125, another listing would repeat tank 4, and a
// late continue would send a close event.
TEST_F(NewTankVictoryTest, ContinueAfterAFailedAdvertisementNeitherLocksNorPaysAgain) {
    MakeAdReady();
    eng::AdMediation::Instance().CloseNextShowEarly(0.5);
    Win(8);
    Tap(kUnlock);
    world.RunSeconds(1.0);
    ASSERT_TRUE(screen->ClaimStarted()) << "the failed advertisement leaves by itself";
    screen->CloseFillBoxLoseIt();  // the continue button made live by the failure
    screen->GetTankFromFillBox();
    world.RunSeconds(3.0);
    EXPECT_EQ(gm->needToWatchAdsTanksID, Ids{4});
    EXPECT_EQ(gm->openedTanksId, (Ids{2, 4}));
    EXPECT_EQ(MainValues::mv->coins, 1125);
    EXPECT_TRUE(Bundle().empty());
}

// Tank 4 is in both lists before the screen opens. Declining it adds it to both when it is
// missing, so here the lists must stay without duplicates.
TEST_F(NewTankVictoryTest, ATankAlreadyListedIsNotListedAgain) {
    gm->openedTanksId = {2, 4};
    gm->needToWatchAdsTanksID = {4};
    Win(8);
    screen->CloseFillBoxLoseIt();
    EXPECT_EQ(gm->openedTanksId, (Ids{2, 4}));
    EXPECT_EQ(gm->needToWatchAdsTanksID, Ids{4});
}

}  // namespace
}  // namespace tg
