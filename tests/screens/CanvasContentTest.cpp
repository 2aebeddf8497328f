// The level canvas as authored: the victory screens, the consent window and the
// settings panel's buttons are wired as the screens expect them.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "screens/Options.h"
#include "screens/TweenAlpha.h"
#include "screens/TweenTransforms.h"
#include "screens/VictoryUITank.h"
#include "screens/WinTank.h"
#include "services/AdsCheck.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

// Uses the plain game fixture, since the canvas under test is loaded from its template and not
// assembled by the test.
class CanvasContentTest : public test::GameFixture {};

std::string Bound(const eng::GameObject* go) {
    auto* b = go ? go->GetComponent<eng::Button>() : nullptr;
    if (!b || b->onClick.persistentListeners().empty()) return "<none>";
    const auto& l = b->onClick.persistentListeners().front();
    return l.kind + "." + l.method;
}

// The path is relative to root, which must not be null. A path that leads nowhere gives null, and
// Bound accepts that.
eng::GameObject* At(eng::GameObject* root, const std::string& path) {
    eng::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

TEST_F(CanvasContentTest, ScreensAndWindowsAreWired) {
    // The capture has to exist before the canvas is instantiated, or messages logged while loading
    // would be missed.
    eng::LogCapture log;
    MakeGameManager();
    eng::GameObject* canvas = eng::Instantiate(eng::Resources::LoadTemplate("Level/Canvas"));
    ASSERT_TRUE(canvas);
    // Any line above Info counts as a failure, but the test goes on so that all of them are
    // listed.
    for (const auto& l : log.Lines())
        if (l.level != eng::LogLevel::Info) ADD_FAILURE() << l.text;
    auto* ui = canvas->GetComponent<UIManager>();

    auto* bonus = ui->winBonus->GetComponent<VictoryUITank>();
    ASSERT_TRUE(bonus);
    EXPECT_EQ(Bound(bonus->adsButton.get()), "VictoryUITank.GetMoreMoneyAds");
    EXPECT_TRUE(bonus->adsButton->GetComponent<AdsCheck>());
    // The screen tests place the not-ready marker fourth under this button, so the authored button
    // needs a child at index 3 as well.
    EXPECT_TRUE(bonus->adsButton->transform()->GetChild(3));
    EXPECT_EQ(Bound(bonus->enoughButton.get()), "VictoryUITank.ClaimMoney");
    EXPECT_TRUE(bonus->enoughButton->transform()->GetChild(0)->gameObject()->GetComponent<eng::Text>());
    // The references have different types, so they are reduced to bools that one loop can check.
    for (bool set : {bool(bonus->winText), bool(bonus->rewardText), bool(bonus->moneyText), bool(bonus->arrowContainer),
                     bool(bonus->moneyOnAdsButton), bool(bonus->coinStartPoint), bool(bonus->coinStartPointAds),
                     bool(bonus->coinCollectPoint)})
        EXPECT_TRUE(set);

    auto* tank = ui->winTank->GetComponent<WinTank>();
    ASSERT_TRUE(tank);
    // The free and the advertisement button share one handler; which of them is shown depends on
    // the level.
    EXPECT_EQ(Bound(tank->getButton->gameObject()), "WinTank.GetTankFromFillBox");
    EXPECT_EQ(Bound(tank->unlockButton->gameObject()), "WinTank.GetTankFromFillBox");
    EXPECT_EQ(Bound(tank->continueButton.get()), "WinTank.CloseFillBoxLoseIt");
    // The texts are reached by child index, title at 0 and amount at 1, so reordering the children
    // in the canvas breaks the screen even if every name stays.
    for (int i : {0, 1}) EXPECT_TRUE(tank->unlockButton->transform()->GetChild(i)->gameObject()->GetComponent<eng::Text>());
    EXPECT_TRUE(ui->winTank->transform()->GetChild(3)->gameObject()->GetComponent<eng::Text>());
    EXPECT_TRUE(tank->perks && tank->coin && tank->levelText && tank->rewardText && tank->moneyStart && tank->moneyEnd);

    ASSERT_TRUE(ui->gdpr);
    // The consent window must be authored hidden, or it would be open as soon as the canvas
    // appears.
    EXPECT_FALSE(ui->gdpr->activeSelf());
    EXPECT_EQ(Bound(At(ui->gdpr.get(), "Window/Accept")), "UIManager.AcceptGdpr");
    EXPECT_EQ(Bound(At(ui->gdpr.get(), "Window/Close")), "UIManager.CloseGDPR");
    // Both links go to the same method, so the binding alone does not tell them apart.
    EXPECT_EQ(Bound(At(ui->gdpr.get(), "Window/Privacy")), "UIManager.OpenGdprLink");
    EXPECT_EQ(Bound(At(ui->gdpr.get(), "Window/Terms")), "UIManager.OpenGdprLink");

    auto* options = ui->optionsLayer->GetComponent<Options>();
    ASSERT_TRUE(options);
    EXPECT_EQ(Bound(options->RateButton()), "UIManager.ShowRateUs");
    EXPECT_EQ(Bound(At(ui->optionsLayer.get(), "Buttons/Privacy")), "UIManager.ShowGDPR");

    // The hit bars are found by their names "1" to "4", so renaming one breaks the lookup.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(At(canvas, "Scope/Hit_bars/" + std::to_string(i))->GetComponent<TweenAlpha>());
    auto* pulse = At(canvas, "MONEY_count/Image_end")->GetComponent<TweenTransforms>();
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->TweenTransformProperty, TweenTransforms::TransformTypes::Scale);
}

}  // namespace
}  // namespace tg
