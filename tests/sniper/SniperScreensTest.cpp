// The sniper screens between levels on the real engine, tweens and the sniper Canvas
// template: the upgrade window, the victory window's fill box and bundle, the shops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/MainUI.h"
#include "platform/Files.h"
#include "sniper/ScreenParts.h"
#include "sniper/UIShop.h"
#include "sniper/UpdateUI.h"
#include "sniper/VictoryUI.h"
#include "support/HubFixture.h"

namespace tg {
namespace {

using screen::Bar;
using screen::Skill;

// Works on one hub and one canvas per scene. Call Hub before the path helpers, because At follows
// canvas without a null check. Widgets are addressed by their path below the canvas root, so
// renaming an object in the template breaks the tests that name it.
class SniperScreensTest : public test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // Set after the base set-up so that this folder is the one in force when Hub loads the
        // canvas, hat and rifle templates.
        eng::Files::SetAssetsFolder(TG_ASSETS_DIR);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
    // Cuts to whole frames and adds one, so Seconds(1.0) runs 61 frames and Seconds(0.5) runs 31.
    // An animation of exactly that length is then over in spite of rounding.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0) + 1); }
    // The hub on a fresh record with the given changes, then the sniper Canvas.
    GameController* Hub(const std::function<void(Save&)>& change = {}) {
        Save s = CleanRecord();
        if (change) change(s);
        // The record has to be stored before the hub is built, since the hub takes its money,
        // levels and flags from it when it loads.
        PutSave(s);
        gc = MakeHub([](eng::GameObject&, GameController& hub) {
            // The position in both lists is the item's number, and the template names repeat it.
            // Tests can therefore tell from a preview child called "Hat_3" that item 3 is on show.
            for (int i = 0; i < Save::kSkinCount; ++i) {
                hub.allHeroHadMaterial.push_back(eng::Resources::LoadTemplate("Sniper/Hats/Hat_" + std::to_string(i)));
                hub.allHeroRiffle.push_back(eng::Resources::LoadTemplate("Sniper/Rifles/Rifle_" + std::to_string(i)));
            }
        });
        // Created after the hub, so the hub exists by the time a screen looks for it.
        canvas = eng::Instantiate(eng::Resources::LoadTemplate("Sniper/Canvas"));
        return gc;
    }
    eng::GameObject* At(const std::string& path) const {
        // Inactive objects are found too: the tests use this to reach closed windows and open
        // them. A wrong path gives null, which the helpers below tolerate but a direct At(...)->
        // does not.
        eng::Transform* t = canvas->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    std::string TextAt(const std::string& path) const {
        eng::GameObject* go = At(path);
        auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
        // The marker keeps a missing label apart from an empty one, which matters because some
        // labels are expected to be "".
        return t ? t->text : "<none>";
    }
    bool Shown(const std::string& path) const {
        eng::GameObject* go = At(path);
        // Looks at the object's own flag and ignores its parents. A mark on a hidden page or a
        // panel in a closed window can still count as shown.
        return go && go->activeSelf();
    }
    bool Interactable(const std::string& path) const {
        eng::GameObject* go = At(path);
        // Searches the children as well, inactive ones included, so the path may name a holder
        // such as a tab whose Button sits one level down. A path without a button reads as not
        // interactable, just like a held button.
        auto* b = go ? go->GetComponentInChildren<eng::Button>(true) : nullptr;
        return b && b->IsInteractable();
    }
    UpdateUI* OpenUpgrades() {
        // Opening has effects of its own: it moves the price on and passes the turn between heal
        // and damage. Tests that need a certain price write it into the label after this call.
        At("UPDATE_window")->SetActive(true);
        Frames(1);
        return At("UPDATE_window")->GetComponent<UpdateUI>();
    }

    // Both stay null until Hub runs. The test that rebuilds the scene in a loop relies on this to
    // skip the clean-up in its first round.
    GameController* gc = nullptr;
    eng::GameObject* canvas = nullptr;
};

// --- the upgrade bars ---

TEST(SniperBarStep, LevelsUpCountsAndSurvivesDamagedRecords) {
    // Bars are written as level, done, needed. fill is what StepBar returns, the share reached by
    // this step before a level-up resets the count, so a bar that levels up returns 1 although its
    // done is 0 again.
    struct Case {
        Bar before;
        Bar after;
        float fill;
    };
    // In the third row 5 + 1 = 6 of 6 fills the bar: the level goes to 5, done to 0, and needed
    // stays at its limit of 6. In the last row the negative count is taken as 0, so one step gives
    // 1 of 3.
    const Case cases[] = {
        {{1, 0, 1}, {2, 0, 2}, 1.0f},    // a one-step bar fills and lengthens
        {{1, 0, 2}, {1, 1, 2}, 0.5f},    // half way
        {{4, 5, 6}, {5, 0, 6}, 1.0f},    // six steps is the longest bar
        {{1, 0, 0}, {2, 0, 2}, 1.0f},    // no steps needed (damaged): counts as one
        {{1, 9, 2}, {2, 0, 3}, 1.0f},    // done above needed (damaged): full, never past it
        {{1, -3, 3}, {1, 1, 3}, 1.0f / 3.0f},
    };
    for (const Case& c : cases) {
        // StepBar changes its argument in place, so it gets a copy and the original stays
        // available for the failure message.
        Bar b = c.before;
        EXPECT_FLOAT_EQ(screen::StepBar(b), c.fill) << c.before.done << "/" << c.before.needed;
        EXPECT_EQ(b.level, c.after.level);
        EXPECT_EQ(b.done, c.after.done);
        EXPECT_EQ(b.needed, c.after.needed);
    }
}

// --- the upgrade window ---

TEST_F(SniperScreensTest, OpeningsAlternateAndAdvanceThePrice) {
    Hub([](Save& s) {
        s.currLevel = 7;  // no row of the cost table: each opening doubles on
        // This is the price from before the opening. With 200 and 100 on record the first opening
        // shows 300 and the second 400. Prices are stored as text.
        s.currCostUpdata = "200";
        s.lastCostUpdata = "100";
        s.isHealUpdateInUpdateWindows = true;
    });
    OpenUpgrades();
    EXPECT_TRUE(Shown("UPDATE_window/Panels/Heal"));
    EXPECT_FALSE(Shown("UPDATE_window/Panels/Damage"));
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Heal/UP_Button/MONEY_Text"), "300");
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Heal/UPGRADE_Text"), "HEALTH (1)");
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Reload/UPGRADE_Text"), "RELOAD SPEED (1)");
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Reload/UPGRADE_NUM_Text"), "100");
    EXPECT_EQ(TextAt("UPDATE_window/Stats/damage/Text"), "80");
    // Nothing has been bought yet. Opening the window is enough to write the new price and hand
    // the next turn to damage.
    ASSERT_TRUE(OnDisk());
    EXPECT_FALSE(OnDisk()->isHealUpdateInUpdateWindows);
    EXPECT_EQ(OnDisk()->currCostUpdata, "300");

    // The old canvas must be gone at once, before its successor is built. The hub stays, so the
    // second opening continues from the flag and price the first one left.
    eng::Object::DestroyImmediate(canvas);
    canvas = eng::Instantiate(eng::Resources::LoadTemplate("Sniper/Canvas"));
    OpenUpgrades();
    EXPECT_FALSE(Shown("UPDATE_window/Panels/Heal"));
    EXPECT_TRUE(Shown("UPDATE_window/Panels/Damage"));
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Damage/UP_Button/MONEY_Text"), "400");
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Damage/UPGRADE_TO_Text"), "+15");
    EXPECT_TRUE(OnDisk()->isHealUpdateInUpdateWindows);
    EXPECT_EQ(OnDisk()->currCostUpdata, "400");
}

TEST_F(SniperScreensTest, ShortMoneyWindowFadesInAndStaysUntilClosed) {
    Hub([](Save& s) {
        // One short of the price of 80 written below, so the test sits right on the edge between
        // refusal and purchase.
        s.money = 79;
        s.isHealUpdateInUpdateWindows = true;
    });
    UpdateUI* ui = OpenUpgrades();
    // The button charges what its label reads, so rewriting the text sets the price.
    At("UPDATE_window/Panels/Heal/UP_Button/MONEY_Text")->GetComponent<eng::Text>()->text = "80";
    ui->updateHealBtn();
    EXPECT_TRUE(Shown("UPDATE_window/NotMoney"));
    EXPECT_TRUE(ui->IsHealUpdate());
    EXPECT_EQ(TextAt("UPDATE_window/NotMoney/Prize_bar/SKILL_NAME_text"), "HEALTH");
    EXPECT_EQ(TextAt("UPDATE_window/NotMoney/Prize_bar/SKILL_NAME_from"), "100");
    EXPECT_EQ(TextAt("UPDATE_window/NotMoney/Prize_bar/SKILL_NAME_to"), "110");
    EXPECT_FALSE(Shown("UPDATE_window/NotMoney/Prize_bar/Skills_icon/damage"));
    // A refused purchase leaves both sides alone: the money is not spent and the health is not
    // raised.
    EXPECT_EQ(gc->Money(), 79);
    EXPECT_EQ(gc->maxHPHero, 100);
    Seconds(1.0);
    auto* group = At("UPDATE_window/NotMoney")->GetComponent<eng::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(Shown("UPDATE_window/NotMoney"));  // the fade ends shown
    ui->closeNotMoney();
    // Closing takes effect without a frame in between, unlike the fade-in. The alpha goes back to
    // 0 as well, so the next opening can fade in from nothing.
    EXPECT_FALSE(Shown("UPDATE_window/NotMoney"));
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(SniperScreensTest, PurchaseStepsTheBarAndLevelsUp) {
    Hub([](Save& s) {
        s.money = 1000;
        s.isHealUpdateInUpdateWindows = true;
        // A bar at 0 of 1 needs a single step, so one purchase both fills it and raises the level.
        s.healLevelExpMax = 1;
        s.healLevelExpInner = 0;
    });
    UpdateUI* ui = OpenUpgrades();
    At("UPDATE_window/Panels/Heal/UP_Button/MONEY_Text")->GetComponent<eng::Text>()->text = "80";
    ui->updateHealBtn();
    // 1000 - 80 = 920. Money and maximum health change during the call itself; the labels and the
    // bar catch up over the following frames.
    EXPECT_EQ(gc->Money(), 920);
    EXPECT_EQ(gc->maxHPHero, 110);
    EXPECT_FALSE(Shown("UPDATE_window/Panels/Heal/UP_Button"));
    Seconds(0.3 + 10.0 / 60.0);  // part way through the count
    const int counting = std::stoi(TextAt("UPDATE_window/Stats/heal/Text"));
    // Strictly between the old and the new value: the label is still counting while the hub
    // already holds 110.
    EXPECT_GT(counting, 100);
    EXPECT_LT(counting, 110);
    Seconds(1.0);
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Heal/Level_UP/LVEL_Text"), "LVL\n2");
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Heal/UPGRADE_Text"), "HEALTH (2)");
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Heal/UPGRADE_NUM_Text"), "110");
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Heal/UPGRADE_TO_Text"), "");
    EXPECT_EQ(TextAt("UPDATE_window/Stats/heal/Text"), "110");
    // After the level-up the bar starts again from empty, now with two steps to go, which is the
    // {1, 0, 1} to {2, 0, 2} case of StepBar.
    EXPECT_FLOAT_EQ(At("UPDATE_window/Panels/Heal/Progress_bar_2")->GetComponent<eng::Image>()->fillAmount(), 0.0f);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->heroHealth, 110);
    EXPECT_EQ(OnDisk()->healLevelExp, 2);
    EXPECT_EQ(OnDisk()->healLevelExpMax, 2);
    EXPECT_EQ(OnDisk()->money, 920);
}

TEST_F(SniperScreensTest, DamagedBarEndsItsCountAndLocksCountDown) {
    Hub([](Save& s) {
        // Needed 0 and done 7 cannot come from normal steps. The bar treats this as one step that
        // is already complete, so the next upgrade fills it, and the checks at the end find 0 done
        // of 2 needed.
        s.reloadSpeedLevelExpMax = 0;  // a damaged record
        s.reloadSpeedLevelExpInner = 7;
    });
    UpdateUI* ui = OpenUpgrades();
    // No advertisement is ever ready: the reload lock counts 3, 2, 1, 3.
    std::vector<std::string> seen;
    // Samples the label about once a second. The fourth reading shows that the countdown starts
    // over at 3 when it runs out and still has no advertisement to offer.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Shown("UPDATE_window/Panels/Reload/LOCK"));
        seen.push_back(TextAt("UPDATE_window/Panels/Reload/LOCK/Text"));
        Seconds(1.0);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "3"}));
    EXPECT_FALSE(Shown("UPDATE_window/NotMoney/LOCK"));  // its window is closed

    // Called directly in place of a finished advertisement. It grants the upgrade without money:
    // the shown reload value goes from 100 to 112.
    ui->AdsReloadComplited();
    EXPECT_FALSE(Shown("UPDATE_window/Panels/Reload/FREE_Button"));
    Seconds(1.5);
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Reload/UPGRADE_TO_Text"), "");
    EXPECT_EQ(TextAt("UPDATE_window/Panels/Reload/UPGRADE_NUM_Text"), "112");
    EXPECT_EQ(gc->ReloadSpeedLevelExpMax(), 2);
    EXPECT_EQ(gc->ReloadSpeedLevelExpInner(), 0);
}

// --- the victory window and its fill box ---

TEST(SniperFillBox, StartEndAndExplosionByLevel) {
    struct Case {
        int won, start, end;
    };
    // Early boxes take three wins, so level 3 runs from 66 to 100. From level 38 a box takes eight
    // wins of 12.5 % each with fractions cut off: 0 to 12, 12 to 25 and so on up to 87 to 100 at
    // level 45. Level 46 then begins a new box.
    const Case cases[] = {{1, 0, 33}, {3, 66, 100}, {37, 90, 100}, {38, 0, 12},
                          {39, 12, 25}, {45, 87, 100}, {46, 0, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(VictoryUI::FillStart(c.won), c.start) << c.won;
        EXPECT_EQ(VictoryUI::FillEnd(c.won), c.end) << c.won;
    }
}

TEST_F(SniperScreensTest, AFilledBoxExplodesOffersTheSkinAndFadesOnClaim) {
    Hub([](Save& s) {
        // The window works with the level before currLevel, here 3, whose share of the box is 66
        // to 100. This win therefore fills it.
        s.currLevel = 4;  // level 3 just won
        s.isReloadUpdateBundle = true;
    });
    canvas->GetComponent<MainUI>()->winUI(100, 0);
    auto* box = At("VICTORY_window")->GetComponent<VictoryUI>();
    Frames(1);
    EXPECT_EQ(TextAt("VICTORY_window/Fill_box_bar/PERCENT_Text"), "66%");
    Seconds(1.5);  // the window's animation ends, the count runs
    EXPECT_EQ(TextAt("VICTORY_window/Fill_box_bar/PERCENT_Text"), "100%");
    EXPECT_TRUE(box->Explosive());
    EXPECT_FALSE(Interactable("VICTORY_window/CLAIM_Button"));  // held while the prize is offered
    Seconds(1.5);  // fill and explosion animations
    ASSERT_TRUE(Shown("FillWindows"));
    EXPECT_FALSE(Shown("FillWindows_notSkin"));
    EXPECT_EQ(TextAt("FillWindows/Prize_bar/NEW_WEAPON_text"), "NEW SKIN");
    // With isReloadUpdateBundle set, the skin comes with the reload upgrade, so the aim icon stays
    // hidden. With the flag off it would be aim.
    EXPECT_EQ(TextAt("FillWindows/Prize_bar/SKILL_NAME_text"), "RELOAD SPEED");
    EXPECT_FALSE(Shown("FillWindows/Prize_bar/Skills_icon/aim"));
    EXPECT_EQ(TextAt("VICTORY_window/Fill_box_bar/PERCENT_Text"), "0%");
    // Item 1 heads the queue of a clean record. Claiming removes it, which leaves "skin,5" and
    // "rifle,3" as checked below.
    EXPECT_EQ(At("FillWindows/Preview/containeHero/Hat")->transform()->GetChild(0)->gameObject()->name(), "Hat_1");
    EXPECT_FALSE(box->BoxSettled());

    // This is the claim. Skin, selection, upgrade and queue change at once, while the window stays
    // up until the bird's flight and the fade are over. Only then is the box settled and the CLAIM
    // button given back.
    box->birdEnabled();
    EXPECT_TRUE(gc->OpenSkinPers()[1]);
    EXPECT_EQ(gc->CurrSkinPers(), 1);
    EXPECT_EQ(gc->ReloadSpeedLevel(), 2);
    EXPECT_EQ(gc->QueueBandle(), (std::vector<std::string>{"skin,5", "rifle,3"}));
    Seconds(0.5);
    EXPECT_TRUE(Shown("FillWindows"));  // the bird still flies
    Seconds(1.0);
    EXPECT_FALSE(Shown("FillWindows"));
    EXPECT_TRUE(box->BoxSettled());
    EXPECT_TRUE(Interactable("VICTORY_window/CLAIM_Button"));
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->currSkinPers, 1);
    // The claim turned the flag over, so the next bundle brings the other skill of the pair.
    EXPECT_FALSE(OnDisk()->isReloadUpdateBundle);
}

TEST_F(SniperScreensTest, ACountStartingPastItsEndStopsThere) {
    Hub([](Save& s) { s.currLevel = 2; });  // level 1 won: the box ends at 33 %
    At("VICTORY_window")->SetActive(true);
    Frames(1);
    auto* box = At("VICTORY_window")->GetComponent<VictoryUI>();
    // Puts the bar at 90 %, far beyond this level's end of 33 %. The count has to notice that it
    // is already past its goal, or it would run on to a full box and explode.
    At("VICTORY_window/Fill_box_bar/Progress_bar_2")->GetComponent<eng::Image>()->SetFillAmount(0.9f);
    // Stands in for the end of the window's opening animation, the moment at which the count
    // starts.
    box->animEnd();
    Frames(3);
    EXPECT_FALSE(box->Counting());
    EXPECT_FALSE(box->Explosive());
    EXPECT_EQ(TextAt("VICTORY_window/Fill_box_bar/PERCENT_Text"), "33%");
}

TEST_F(SniperScreensTest, ClaimAndDeclineByQueueAndFlags) {
    // The first group of fields is the state before the choice, and the rest is what must hold
    // after it. claim picks between taking the prize and declining it.
    struct Case {
        const char* what;
        std::vector<std::string> queue;
        bool heal, reload, claim;
        std::vector<std::string> queueAfter;
        bool healAfter, reloadAfter;
        int skin, rifle;                      // selected after
        int healLv, damageLv, reloadLv, aimLv;  // upgrade levels after
    };
    // A claim removes the front entry, while a decline moves it to the back. With an entry in the
    // queue, reload picks the reload or the aim upgrade; with an empty queue, heal adds a health
    // or damage upgrade as well. Both flags turn over, except that declining a skin leaves heal as
    // it was. An unknown kind or unreadable index selects nothing, yet the entry is used up and
    // the upgrade still granted.
    const Case cases[] = {
        {"decline a skin", {"skin,5", "rifle,2"}, false, false, false, {"rifle,2", "skin,5"}, false, true, 0, 0, 1, 1, 1, 1},
        {"decline with none", {}, false, false, false, {}, true, true, 0, 0, 1, 1, 1, 1},
        {"claim skin 11", {"skin,11"}, false, true, true, {}, true, false, 11, 0, 1, 1, 2, 1},
        {"claim a rifle", {"rifle,2", "skin,5"}, true, false, true, {"skin,5"}, false, true, 0, 2, 1, 1, 1, 2},
        {"claim two skills", {}, true, false, true, {}, false, true, 0, 0, 2, 1, 1, 2},
        {"claim two skills, other halves", {}, false, true, true, {}, true, false, 0, 0, 1, 2, 2, 1},
        {"another kind", {"hat,3", "skin,5"}, false, false, true, {"skin,5"}, true, true, 0, 0, 1, 1, 1, 2},
        {"an index no number", {"skin,x"}, false, true, true, {}, true, false, 0, 0, 1, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round needs its own record, so the previous canvas and hub are removed at once,
        // before new ones are built. Otherwise two hubs would be in the scene together.
        if (canvas) eng::Object::DestroyImmediate(canvas);
        if (gc) eng::Object::DestroyImmediate(gc->gameObject());
        Hub([&c](Save& s) {
            s.currLevel = 2;
            s.queueBandle = c.queue;
            s.isHealUpdateBundle = c.heal;
            s.isReloadUpdateBundle = c.reload;
        });
        gc->QueueBandle() = c.queue;  // the load refills an empty queue
        At("VICTORY_window")->SetActive(true);
        Frames(1);
        auto* box = At("VICTORY_window")->GetComponent<VictoryUI>();
        // Opens by hand the window that a filled box would show: the one with a skin or rifle if
        // something is queued, the one with two skills if not.
        At(c.queue.empty() ? "FillWindows_notSkin" : "FillWindows")->SetActive(true);
        if (c.claim) box->birdEnabled();
        else box->cancelBandle();
        // No frame runs between the choice and these checks, so rewards, flags and the saved
        // record must be complete when the call returns. The animations come afterwards.
        EXPECT_EQ(gc->QueueBandle(), c.queueAfter);
        EXPECT_EQ(gc->isHealUpdateBundle, c.healAfter);
        EXPECT_EQ(gc->isReloadUpdateBundle, c.reloadAfter);
        EXPECT_EQ(gc->CurrSkinPers(), c.skin);
        EXPECT_EQ(gc->CurrSkinRiffle(), c.rifle);
        EXPECT_EQ(gc->HeroHealthLevel(), c.healLv);
        EXPECT_EQ(gc->HeroDamageLevel(), c.damageLv);
        EXPECT_EQ(gc->ReloadSpeedLevel(), c.reloadLv);
        EXPECT_EQ(gc->AimSpeedLevel(), c.aimLv);
        ASSERT_TRUE(OnDisk());
        EXPECT_EQ(OnDisk()->queueBandle.size(), c.queueAfter.size());
        EXPECT_EQ(OnDisk()->isReloadUpdateBundle, c.reloadAfter);
    }
}

TEST_F(SniperScreensTest, DeclineFadesThePrizeWindowOut) {
    Hub([](Save& s) { s.currLevel = 2; });
    At("VICTORY_window")->SetActive(true);
    Frames(1);
    At("FillWindows")->SetActive(true);
    At("VICTORY_window")->GetComponent<VictoryUI>()->cancelBandle();
    // Three frames in, the window is still active but already partly transparent. Without a bird
    // to wait for, it is gone about half a second later.
    Frames(3);
    EXPECT_TRUE(Shown("FillWindows"));
    EXPECT_LT(At("FillWindows")->GetComponent<eng::CanvasGroup>()->alpha(), 1.0f);
    Seconds(0.5);
    EXPECT_FALSE(Shown("FillWindows"));
}

// --- the shops ---

TEST(SniperShopPrice, GrowsPerUnlockedItemUpToItsCap) {
    // Both kinds start at 800. Characters add 50 per unlocked item and rifles 100, so three rifles
    // give 800 + 300 = 1100. At twelve items the prices reach 1400 and 2000 and rise no further.
    const std::tuple<const ShopTraits*, int, int> cases[] = {
        {&UIShop::kCharTraits, 1, 850},    {&UIShop::kCharTraits, 12, 1400},  {&UIShop::kCharTraits, 40, 1400},
        {&UIShop::kRifleTraits, 3, 1100},  {&UIShop::kRifleTraits, 12, 2000}, {&UIShop::kRifleTraits, 30, 2000},
        {&UIShop::kCharTraits, 0, 800},
    };
    for (auto [traits, n, price] : cases) EXPECT_EQ(UIShop::PriceFor(*traits, n), price) << traits->itemType << n;
    // The item number is read from the end of the cell's name, with -1 for a name that does not
    // end in one. Cell names in the template must keep this form.
    EXPECT_EQ(UIShop::CellIndex("Cell_char_7"), 7);
    EXPECT_EQ(UIShop::CellIndex("Cell_trail_11"), 11);
    EXPECT_EQ(UIShop::CellIndex("Cell_char_x"), -1);
}

class SniperShopTest : public SniperScreensTest {
protected:
    UIShop* OpenSkins(int money, const std::vector<int>& unlocked) {
        Hub([&](Save& s) {
            s.money = money;
            for (int i : unlocked) s.openSkinPers[static_cast<size_t>(i)] = true;
        });
        // Money and unlocked items are already in the record at this point, so the shop computes
        // its price and marks its cells from them as it opens.
        At("SHOP_window")->SetActive(true);
        Frames(1);
        return At("SHOP_window/Shop_chars")->GetComponent<UIShop>();
    }
    // The controls that could leave the page or the shop during a roulette: both arrows, the tab
    // to the other shop and the close button.
    static constexpr const char* kButtons[] = {"SHOP_window/Shop_chars/Button_arrow_l", "SHOP_window/Shop_chars/Button_arrow_r",
                                               "SHOP_window/Shop_chars/Tab_trails", "SHOP_window/Button_close"};
    int ButtonsOn() const {
        int on = 0;
        for (const char* b : kButtons) on += Interactable(b);
        return on;
    }
};

TEST_F(SniperShopTest, OneCandidateIsBoughtAtOnce) {
    // Skins 0..5 but 3 are unlocked: 3 is the only candidate on the first page.
    UIShop* shop = OpenSkins(2000, {0, 1, 2, 4, 5});
    // Five items are unlocked: 800 + 5 * 50 = 1050, which takes the money from 2000 to 950. With
    // the sixth item the price becomes 1100.
    EXPECT_EQ(shop->Price(), 1050);
    EXPECT_TRUE(Shown("SHOP_window/Shop_chars/Page_1/Cell_char_0/Selection"));
    shop->buyRandom();
    EXPECT_FALSE(shop->RouletteRunning());
    EXPECT_EQ(gc->Money(), 950);
    EXPECT_TRUE(gc->OpenSkinPers()[3]);
    EXPECT_EQ(gc->CurrSkinPers(), 3);
    EXPECT_TRUE(Shown("SHOP_window/Shop_chars/Page_1/Cell_char_3/Open"));
    EXPECT_TRUE(Shown("SHOP_window/Shop_chars/Page_1/Cell_char_3/Selection"));
    EXPECT_FALSE(Shown("SHOP_window/Shop_chars/Page_1/Cell_char_0/Selection"));
    EXPECT_EQ(shop->Price(), 1100);
    EXPECT_EQ(At("SHOP_window/Preview/Hat")->transform()->GetChild(0)->gameObject()->name(), "Hat_3");
    // The page is now all unlocked: no candidate, nothing spent.
    shop->buyRandom();
    EXPECT_EQ(gc->Money(), 950);
    // Too little money: nothing.
    gc->Money(100);
    shop->buyRandom();
    EXPECT_EQ(gc->Money(), 100);
}

TEST_F(SniperShopTest, AFlagSetWithOpenHiddenIsNoCandidate) {
    UIShop* shop = OpenSkins(2000, {0, 1, 2, 4, 5});
    // The record decides what is unlocked, not the picture. If the hidden mark counted, 3 and 5
    // would both be candidates and a roulette would start.
    At("SHOP_window/Shop_chars/Page_1/Cell_char_5/Open")->SetActive(false);  // its flag still holds
    shop->buyRandom();
    EXPECT_FALSE(shop->RouletteRunning());  // 3 alone, bought at once
    EXPECT_EQ(gc->CurrSkinPers(), 3);
}

TEST_F(SniperShopTest, RouletteSpendsAndUnlocksOnceAndHoldsTheButtons) {
    UIShop* shop = OpenSkins(1000, {0});
    EXPECT_EQ(ButtonsOn(), 4);
    shop->buyRandom();
    ASSERT_TRUE(shop->RouletteRunning());
    // One unlocked item makes the price 850, and 1000 - 850 = 150. The money is gone as soon as
    // the roulette starts.
    EXPECT_EQ(gc->Money(), 150);
    int unlocked = 0, picked = -1;
    for (int i = 1; i < 6; ++i)
        if (gc->OpenSkinPers()[static_cast<size_t>(i)]) ++unlocked, picked = i;
    EXPECT_EQ(unlocked, 1);  // chosen and kept as it is paid for
    EXPECT_EQ(gc->CurrSkinPers(), picked);
    EXPECT_EQ(ButtonsOn(), 0);
    // Plenty of money, so the refusal that follows is due to the running roulette and not to the
    // price. Choosing skin 0 is refused as well, although it is unlocked.
    gc->Money(5000);
    shop->buyRandom();  // refused during the roulette
    shop->swichSkin(0);
    EXPECT_EQ(gc->Money(), 5000);
    EXPECT_EQ(gc->CurrSkinPers(), picked);
    // The two waits enclose the length of the roulette: still running after one second, over
    // shortly after two. Just the cell's marks and the buttons wait for its end.
    Seconds(1.0);
    EXPECT_TRUE(shop->RouletteRunning());
    Seconds(1.1);
    EXPECT_FALSE(shop->RouletteRunning());
    EXPECT_EQ(ButtonsOn(), 4);
    const std::string cell = "SHOP_window/Shop_chars/Page_1/Cell_char_" + std::to_string(picked);
    EXPECT_TRUE(Shown(cell + "/Open"));
    EXPECT_TRUE(Shown(cell + "/Selection"));
    EXPECT_EQ(gc->Money(), 5000);
    ASSERT_TRUE(OnDisk());
    EXPECT_TRUE(OnDisk()->openSkinPers[static_cast<size_t>(picked)]);
    EXPECT_EQ(OnDisk()->currSkinPers, picked);
}

TEST_F(SniperShopTest, ClosingMidRouletteKeepsTheItemAndFreesTheButtons) {
    UIShop* shop = OpenSkins(1000, {0});
    shop->buyRandom();
    Seconds(0.5);
    // Closing the window cuts the show short. The item was paid for and unlocked at the start, so
    // nothing is lost or charged twice, but the buttons must be released here or they would still
    // be held at the next opening.
    At("SHOP_window")->SetActive(false);
    EXPECT_FALSE(shop->RouletteRunning());
    EXPECT_EQ(ButtonsOn(), 4);
    EXPECT_EQ(std::count(gc->OpenSkinPers().begin(), gc->OpenSkinPers().end(), true), 2);
    EXPECT_EQ(gc->Money(), 150);
}

TEST_F(SniperShopTest, SelectOnlyUnlockedAndSlideToTheOtherPage) {
    UIShop* shop = OpenSkins(1000, {0, 7});
    shop->swichSkin(4);  // locked
    EXPECT_EQ(gc->CurrSkinPers(), 0);
    // Skin 7 belongs to the second page, so the choice must also move the selection mark between
    // pages, including one that is not on display.
    shop->swichSkin(7);
    EXPECT_EQ(gc->CurrSkinPers(), 7);
    EXPECT_FALSE(Shown("SHOP_window/Shop_chars/Page_1/Cell_char_0/Selection"));
    EXPECT_TRUE(Shown("SHOP_window/Shop_chars/Page_2/Cell_char_7/Selection"));

    eng::GameObject* first = At("SHOP_window/Shop_chars/Page_1");
    eng::GameObject* second = At("SHOP_window/Shop_chars/Page_2");
    shop->startTweenLeft();
    // The slide and the page dots are separate calls, and both are needed for the dots to match
    // the page.
    shop->swichDot();
    EXPECT_TRUE(shop->Sliding());
    shop->startTweenRight();  // refused while the first runs
    Seconds(0.5);
    EXPECT_FALSE(shop->Sliding());
    // The two page references trade places at the end of the slide, so listItem_1 is the page on
    // display. Purchases search that page, which the last part of this test depends on.
    EXPECT_EQ(shop->listItem_1.get(), second);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_NEAR(second->transform()->localPosition().x, 0.0f, 1e-3f);
    // The old page is left one width to the side and switched off, while the new one rests at 0.
    EXPECT_NEAR(first->transform()->localPosition().x, -1200.0f, 1e-3f);
    EXPECT_TRUE(Shown("SHOP_window/Shop_chars/Dots/Dot2_enable"));
    EXPECT_FALSE(Shown("SHOP_window/Shop_chars/Dots/Dot1_enable"));
    // The next purchase searches the page now shown.
    shop->buyRandom();
    Seconds(2.2);
    int onSecond = 0;
    for (int i = 6; i < 12; ++i) onSecond += gc->OpenSkinPers()[static_cast<size_t>(i)];
    // Skin 7 and the new purchase. The first page still has just skin 0, so the draw kept to the
    // visible page.
    EXPECT_EQ(onSecond, 2);
    EXPECT_EQ(std::count(gc->OpenSkinPers().begin(), gc->OpenSkinPers().begin() + 6, true), 1);
}

TEST_F(SniperShopTest, AnUnlockedItemWithoutACellStillCountsInThePrice) {
    Hub([](Save& s) {
        s.openSkinPers[7] = true;
        s.currSkinPers = 7;
    });
    // Removed before the shop opens. Item 7 is also the selected one, so the shop must cope with a
    // selection that has no cell to mark. The price comes from the flags: items 0 and 7 give 800 +
    // 2 * 50 = 900.
    eng::Object::DestroyImmediate(At("SHOP_window/Shop_chars/Page_2/Cell_char_7"));
    At("SHOP_window")->SetActive(true);
    Frames(1);
    EXPECT_EQ(At("SHOP_window/Shop_chars")->GetComponent<UIShop>()->Price(), 900);
}

TEST_F(SniperShopTest, RifleTwinUsesItsOwnFlagsPriceAndTab) {
    Hub([](Save& s) {
        s.money = 1000;
        s.openSkinRiffle[2] = true;
    });
    At("SHOP_window")->SetActive(true);
    // Goes through the real click handler, so the wiring of the tab in the template is tested
    // along with the shop.
    At("SHOP_window/Shop_chars/Tab_trails/Button")->GetComponent<eng::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_FALSE(Shown("SHOP_window/Shop_chars"));
    auto* shop = At("SHOP_window/Shop_trails")->GetComponent<UIShop>();
    ASSERT_TRUE(shop && shop->gameObject()->activeInHierarchy());
    // Rifles 0 and 2 are unlocked: 800 + 2 * 100 = 1000, exactly the money at hand. Having just
    // enough is enough.
    EXPECT_EQ(shop->Price(), 1000);
    EXPECT_TRUE(Shown("SHOP_window/Shop_trails/Page_1/Cell_trail_2/Open"));
    shop->buyRandom();
    EXPECT_EQ(gc->Money(), 0);
    EXPECT_FALSE(Interactable("SHOP_window/Shop_trails/Tab_chars"));
    EXPECT_EQ(std::count(gc->OpenSkinRiffle().begin(), gc->OpenSkinRiffle().end(), true), 3);
    EXPECT_EQ(std::count(gc->OpenSkinPers().begin(), gc->OpenSkinPers().end(), true), 1);
    // No frame has run since the purchase, so the preview already shows the chosen rifle while the
    // roulette is still turning.
    EXPECT_EQ(At("SHOP_window/Preview/Rifle")->transform()->GetChild(0)->gameObject()->name(),
              "Rifle_" + std::to_string(gc->CurrSkinRiffle()));
}

// --- content ---

TEST_F(SniperScreensTest, EveryPathTheScreensLookUpIsInBothCanvases) {
    Hub();
    // Object paths the screens depend on by name. Keep the list in step with them: a path added
    // here is checked in both canvases, so a renamed or moved object shows up in this test and not
    // when a player opens the window.
    const char* paths[] = {
        "VICTORY_window/Fill_box_bar/PERCENT_Text", "VICTORY_window/Fill_box_bar/Progress_bar_2",
        "FillWindows/Prize_bar/NEW_WEAPON_text", "FillWindows/Prize_bar/Skills_icon/reload", "FillWindows/Prize_bar/Skills_icon/aim",
        "FillWindows/Prize_bar/SKILL_NAME_text", "FillWindows/Prize_bar/SKILL_COUNT", "FillWindows/CLAIM_AD_Button",
        "FillWindows/CLAIM_NO_AD_Button", "FillWindows/Bird", "FillWindows/Preview/containeHero",
        "FillWindows_notSkin/Prize_bar/Skills_icon_1/heal", "FillWindows_notSkin/Prize_bar/Skills_icon_1/damage",
        "FillWindows_notSkin/Prize_bar/Skills_icon_2/reload", "FillWindows_notSkin/Prize_bar/Skills_icon_2/aim",
        "FillWindows_notSkin/Prize_bar/SKILL_NAME_1", "FillWindows_notSkin/Prize_bar/SKILL_COUNT_1",
        "FillWindows_notSkin/Prize_bar/SKILL_NAME_2", "FillWindows_notSkin/Prize_bar/SKILL_COUNT_2",
        "FillWindows_notSkin/CLAIM_AD_Button", "FillWindows_notSkin/CLAIM_NO_AD_Button", "FillWindows_notSkin/Bird",
        "UPDATE_window/Stats/heal/Text", "UPDATE_window/Stats/damage/Text", "UPDATE_window/Stats/reload/Text",
        "UPDATE_window/Stats/aim/Text", "UPDATE_window/Stats/bullet/Text", "UPDATE_window/Bullet/Holder/LOCK/Text",
        "UPDATE_window/Bullet/Holder/BULLET_Button/bulet", "UPDATE_window/NotMoney/LOCK/Text",
        "UPDATE_window/NotMoney/Prize_bar/Skills_icon/heal", "UPDATE_window/NotMoney/Prize_bar/Skills_icon/damage",
        "UPDATE_window/NotMoney/Prize_bar/SKILL_NAME_text", "UPDATE_window/NotMoney/Prize_bar/SKILL_NAME_from",
        "UPDATE_window/NotMoney/Prize_bar/SKILL_NAME_to", "UPDATE_window/Panels/Heal/UP_Button/MONEY_Text",
        "UPDATE_window/Panels/Damage/UP_Button/MONEY_Text", "UPDATE_window/Panels/Reload/FREE_Button",
        "UPDATE_window/Panels/Reload/LOCK/Text", "UPDATE_window/Panels/Aim/FREE_Button", "UPDATE_window/Panels/Aim/LOCK/Text",
        "SHOP_window/Shop_chars/Button_arrow_l", "SHOP_window/Shop_chars/Button_arrow_r", "SHOP_window/Shop_chars/Tab_trails",
        "SHOP_window/Shop_trails/Button_arrow_l", "SHOP_window/Shop_trails/Button_arrow_r", "SHOP_window/Shop_trails/Tab_chars",
        "SHOP_window/Button_close", "Button_shop"};
    for (const char* name : {"Sniper/Canvas", "Sniper/CanvasScope"}) {
        eng::GameObject* c = eng::Instantiate(eng::Resources::LoadTemplate(name));
        for (const char* p : paths) EXPECT_TRUE(c->transform()->Find(p)) << name << ": " << p;
        for (const char* panel : {"Heal", "Damage", "Reload", "Aim"})
            for (const char* part : {"UPGRADE_Text", "UPGRADE_NUM_Text", "UPGRADE_TO_Text", "Progress_bar_2", "Level_UP/LVEL_Text"})
                EXPECT_TRUE(c->transform()->Find(std::string("UPDATE_window/Panels/") + panel + "/" + part)) << panel << part;
        for (const char* shop : {"Shop_chars/Page_1/Cell_char_", "Shop_trails/Page_1/Cell_trail_"})
            for (int i = 0; i < 12; ++i) {
                const std::string cell = std::string("SHOP_window/") + shop + std::to_string(i);
                // Items 0 to 5 are on the first page and 6 to 11 on the second. For the latter the
                // six characters of "Page_1" are cut out and replaced, so item 7 becomes
                // ".../Page_2/Cell_char_7".
                const std::string other = i < 6 ? cell : cell.substr(0, cell.find("Page_1")) + "Page_2" + cell.substr(cell.find("Page_1") + 6);
                EXPECT_TRUE(c->transform()->Find(other + "/Open") && c->transform()->Find(other + "/Selection")) << other;
            }
        eng::Object::DestroyImmediate(c);
    }
    for (const char* rig : {"Sniper/ScopeRig", "Sniper/FpsRig"}) {
        eng::GameObject* r = eng::Instantiate(eng::Resources::LoadTemplate(rig));
        // The search includes inactive children, so the hub is found wherever it sits in the rig.
        // The lists below must have twelve entries, one for each cell the shops offer, because
        // item numbers index into them.
        const GameController* hub = r->GetComponentInChildren<GameController>(true);
        ASSERT_TRUE(hub) << rig;
        EXPECT_EQ(hub->allHeroHadMaterial.size(), 12u);
        EXPECT_EQ(hub->allHeroRiffle.size(), 12u);
        EXPECT_EQ(hub->allHeroCloathText.size(), 12u);
        for (const auto& t : hub->allHeroHadMaterial) EXPECT_TRUE(t);
        eng::Object::DestroyImmediate(r);
    }
}

}  // namespace
}  // namespace tg
