// Heads-up display: bullet strip, hit corners, rate-us window, settings buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameController.h"
#include "game/MainValues.h"
#include "hero/SettingBtnUI.h"
#include "platform/Device.h"
#include "platform/MobileAnalytics.h"
#include "platform/Prefs.h"
#include "services/AnalyticsSend.h"
#include "support/GameFixture.h"
#include "support/HeroRig.h"
#include "screens/TweenTransforms.h"

namespace tg {
namespace {

using test::HeroRig;
using C = MainUI::HitCorner;

// The rig is built with false and no game manager is made, so a test that needs a hero, a
// controller hub or the analytics object creates it in its own body.
class MainUIFixture : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameController::ResetStaticsForTest();
        CameraControll::ResetStaticsForTest();
        MainValues::mv = std::make_unique<MainValues>();
        rig = std::make_unique<HeroRig>(false);
    }
    void TearDown() override {
        GameController::ResetStaticsForTest();
        CameraControll::ResetStaticsForTest();
        GameFixture::TearDown();
    }
    std::unique_ptr<HeroRig> rig;
};

// The full width comes from the hero's bulletsMax, which is why it is set before SetAmmo: 5 * 60 =
// 300. Four bullets give 240, none gives 0, and a refill returns to 300. Only the width may
// change; the height stays at 40.
TEST_F(MainUIFixture, MainUIStripIsSixtyUnitsPerBullet) {
    Hero* hero = eng::GameObject::Create("Hero")->AddComponent<Hero>();
    hero->bulletsMax = 5;
    rig->ui->SetAmmo();
    EXPECT_FLOAT_EQ(rig->strip->rect().width, 300.0f);
    EXPECT_FLOAT_EQ(rig->strip->rect().height, 40.0f);
    rig->ui->setAmoUI(4);
    EXPECT_FLOAT_EQ(rig->strip->rect().width, 240.0f);
    rig->ui->setAmoUI(0);
    EXPECT_FLOAT_EQ(rig->strip->rect().width, 0.0f);
    rig->ui->reloadAmoUi();
    EXPECT_FLOAT_EQ(rig->strip->rect().width, 300.0f);
    EXPECT_FLOAT_EQ(rig->strip->rect().height, 40.0f);
}

struct CornerCase {
    float x, y, z;
    C corner;
};

// The corner choice is a static function of the viewport point, so these rows need neither a world
// nor a rig.
class MainUIHitCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(MainUIHitCorner, ForViewportPoint) {
    const CornerCase& c = GetParam();
    EXPECT_EQ(MainUI::HitCornerFor({c.x, c.y, c.z}), c.corner) << c.x << ", " << c.y << ", " << c.z;
}

// No corner is chosen while x and y both lie strictly between 0.4 and 0.6, as with (0.5, 0.59).
// Reaching either edge is enough to leave that zone: (0.5, 0.6) is RightTop. Outside it the halves
// decide, and exactly 0.5 counts as right or top, so (0.4, 0.5) is LeftTop but (0.4, 0.49) is
// LeftDown. Points off the screen, such as (-3, 2), follow the same halves.
INSTANTIATE_TEST_SUITE_P(
    Table, MainUIHitCorner,
    ::testing::Values(CornerCase{0.2f, 0.8f, 10, C::LeftTop}, CornerCase{0.5f, 0.5f, 10, C::None},
                      CornerCase{0.55f, 0.3f, 10, C::RightDown}, CornerCase{0.4f, 0.5f, 10, C::LeftTop},
                      CornerCase{0.4f, 0.49f, 10, C::LeftDown}, CornerCase{0.6f, 0.5f, 10, C::RightTop},
                      CornerCase{0.6f, 0.1f, 10, C::RightDown}, CornerCase{0.45f, 0.4f, 10, C::LeftDown},
                      CornerCase{0.5f, 0.4f, 10, C::RightDown}, CornerCase{0.5f, 0.6f, 10, C::RightTop},
                      CornerCase{0.49f, 0.6f, 10, C::LeftTop}, CornerCase{0.5f, 0.59f, 10, C::None},
                      CornerCase{-3.0f, 2.0f, 10, C::LeftTop}, CornerCase{4.0f, -1.0f, 10, C::RightDown},
                      // Behind the camera the projection is mirrored: no corner.
                      CornerCase{0.2f, 0.8f, -10, C::None}, CornerCase{0.8f, 0.2f, 0, C::None}));

// The point (0.2, 0.8) is in the upper left, which is corner 1. The spy's counter shows that the
// flash was begun exactly once there and not at all on the other corners, which an active flag
// alone would not prove.
TEST_F(MainUIFixture, MainUIHitFlashesOneCornerOnce) {
    world.Frame(1.0 / 60.0);
    eng::Camera* cam = rig->camera->GetComponent<eng::Camera>();
    auto* source = eng::GameObject::Create("Shooter");
    source->transform()->SetPosition(cam->ViewportToWorldPoint({0.2f, 0.8f, 10.0f}));
    rig->ui->setDamageHeroUI(source->transform());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(rig->corners[i]->activeSelf(), i == 1) << i;
        EXPECT_EQ(rig->corners[i]->GetComponent<test::FlashSpy>()->begins, i == 1 ? 1 : 0) << i;
    }
}

TEST_F(MainUIFixture, MainUISourceBehindTheCameraLightsNoCorner) {
    world.Frame(1.0 / 60.0);
    eng::Camera* cam = rig->camera->GetComponent<eng::Camera>();
    const eng::Vector3 ahead = cam->ViewportToWorldPoint({0.8f, 0.2f, 10.0f});
    // Twice the camera position minus the point gives its reflection through the camera, 10 units
    // behind it. Perspective division puts that reflection on the same viewport point (0.8, 0.2),
    // so only the sign of the depth can tell them apart; without that check the lower right corner
    // would light.
    const eng::Vector3 behind = cam->transform()->position() * 2.0f - ahead;  // mirrored through the camera
    auto* source = eng::GameObject::Create("Shooter");
    source->transform()->SetPosition(behind);
    rig->ui->setDamageHeroUI(source->transform());
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(rig->corners[i]->activeSelf()) << i;
}

// Each tap redraws all five stars and does not just add to them: after 2 and 4 the first four are
// lit, and a tap on 1 turns the others off again.
TEST_F(MainUIFixture, MainUIStarsLightUpToTheTappedOne) {
    rig->ui->clickStarRate(2);
    rig->ui->clickStarRate(4);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(rig->stars[i]->activeSelf(), i <= 4) << i;
    rig->ui->clickStarRate(1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(rig->stars[i]->activeSelf(), i == 1) << i;
}

// A rating as submitted, with the reason and the number of store page openings it should lead to.
struct RateCase {
    int stars;
    bool openedByUser;
    int globalLevel;
    const char* reason;
    int storeOpens;
};

class MainUIRateUs : public MainUIFixture, public ::testing::WithParamInterface<RateCase> {};

// Whatever the number of stars, submitting sends one event, stores IsRated and closes the window
// once. Even 0 stars counts as rated.
TEST_P(MainUIRateUs, SubmitSendsTheRatingAndMarksRated) {
    const RateCase& c = GetParam();
    eng::GameObject::Create("Analytics")->AddComponent<AnalyticsSend>();
    rig->screens->openByUserRate = c.openedByUser;
    MainValues::mv->globalLevel = c.globalLevel;
    // The tap must come before the submit, since rateClick takes no argument and sends the star
    // count chosen last.
    rig->ui->clickStarRate(c.stars);
    rig->ui->rateClick();
    const auto sent = eng::MobileAnalytics::Instance().Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].event, "rate_us");
    EXPECT_EQ(sent[0].params, (eng::AnalyticsParams{{"show_reason", std::string(c.reason)}, {"rate_result", c.stars}}));
    EXPECT_EQ(eng::Device::StorePageOpens(), c.storeOpens);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("IsRated", 0), 1);
    EXPECT_EQ(rig->screens->closeRateUs, (std::vector<int>{1}));
}

// Only five stars open the store page; four do not. An opening by the user takes precedence over
// the level: at level 10 the reason is open_by_user when that flag is set and new_player when it
// is not.
INSTANTIATE_TEST_SUITE_P(Table, MainUIRateUs,
                         ::testing::Values(RateCase{0, false, 3, "repeated_show", 0},
                                           RateCase{3, false, 3, "repeated_show", 0},
                                           RateCase{5, false, 3, "repeated_show", 1},
                                           RateCase{5, true, 10, "open_by_user", 1},
                                           RateCase{4, false, 10, "new_player", 0}));

// The button's object name decides which setting it shows, so it is part of the input here.
struct ButtonCase {
    const char* name;
    bool vibro, music;
    bool enableShown, disableShown;
};

class MainUISettingButton : public MainUIFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MainUISettingButton, ShowsItsSwitchOnce) {
    const ButtonCase& c = GetParam();
    auto* hub = eng::GameObject::Create("Hub")->AddComponent<GameController>();
    hub->VibroEnable(c.vibro);
    hub->MusicEnable(c.music);
    auto* button = eng::GameObject::Create(c.name);
    auto* on = HeroRig::Child(button, "On");
    auto* off = HeroRig::Child(button, "Off");
    // The object is inactive while the component is added, so that its two child references are
    // set before it starts. Activating it afterwards is what makes it read the setting and draw
    // itself.
    button->SetActive(false);
    auto* b = button->AddComponent<SettingBtnUI>();
    b->enable = on;
    b->disable = off;
    button->SetActive(true);
    EXPECT_EQ(on->activeSelf(), c.enableShown) << c.name;
    EXPECT_EQ(off->activeSelf(), c.disableShown) << c.name;
    hub->VibroEnable(!c.vibro);  // a later toggle does not redraw it
    hub->MusicEnable(!c.music);
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(on->activeSelf(), c.enableShown) << c.name;
}

// In the first four rows the two settings are opposites, so a button that followed the wrong one
// would fail. A name that matches neither leaves both children as they were created, that is, both
// shown.
INSTANTIATE_TEST_SUITE_P(Table, MainUISettingButton,
                         ::testing::Values(ButtonCase{"VIBRO_Btn", true, false, true, false},
                                           ButtonCase{"VIBRO_Btn", false, true, false, true},
                                           ButtonCase{"SOUND_Btn", false, true, true, false},
                                           ButtonCase{"SOUND_Btn", true, false, false, true},
                                           ButtonCase{"OTHER_Btn", false, false, true, true}));

TEST_F(MainUIFixture, MainUIReloadBarHiddenAtCreationAndByItsEnd) {
    EXPECT_FALSE(rig->ui->reloadBar->activeSelf());
    // The bar is shown by hand so that disableBar has something to hide. enableReloadBar is judged
    // only by the request that arrives at the screens spy.
    rig->ui->reloadBar->SetActive(true);
    rig->ui->enableReloadBar();
    EXPECT_EQ(rig->screens->startReload, 1);
    rig->ui->disableBar();
    EXPECT_FALSE(rig->ui->reloadBar->activeSelf());
}

// The icon is hooked up through no field, only through its place and name below the display's
// object. The pulse starts at 1.5 and shrinks, so it is still above 1.4 after three frames, and it
// must finish at exactly 1, or repeated spending would leave the icon at a wrong size.
TEST_F(MainUIFixture, MainUISpendPulsesTheMoneyIconFromOneAndAHalf) {
    auto* money = HeroRig::Child(rig->ui->gameObject(), "MONEY_count");
    auto* icon = HeroRig::Child(money, "Image_end");
    auto* pulse = icon->AddComponent<TweenTransforms>();
    pulse->TweenTransformProperty = TweenTransforms::TransformTypes::Scale;
    rig->ui->spendMoneyUI(10);
    world.RunFrames(3);
    EXPECT_GT(icon->transform()->localScale().y, 1.4f);
    world.RunSeconds(0.5);
    EXPECT_EQ(icon->transform()->localScale(), eng::Vector3(1, 1, 1));
}

}  // namespace
}  // namespace tg
