// Hero state: damage intake, low-health warning, defeat, refill guard, cover.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameConfig.h"
#include "game/GameController.h"
#include "game/LoadSave.h"
#include "game/MainValues.h"
#include "support/GameFixture.h"
#include "support/HeroRig.h"
#include "engine/ui/Image.h"
#include "screens/TweenAlpha.h"

namespace tg {
namespace {

using test::HeroRig;
using S = GameManager::GameState;

// The statics are reset both before and after each test, because the controllers keep shared state
// that would otherwise carry a win or a camera over into the next one. The config row and the game
// manager are set up before the rig, so they are in place when its hero runs its first frame.
class HeroControllerFixture : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResetHeroStatics();
        MainValues::mv = std::make_unique<MainValues>();
        LevelConfig row;
        // The configured damage is text, not a number. A hit of exactly 1 stands for this value,
        // so 1500 falls to 1377; any other amount is taken literally.
        row.enemyDamage = "123";
        LoadSave::gameConfig = GameConfig{};
        LoadSave::gameConfig->levels.push_back(row);
        MakeGameManager();
        rig = std::make_unique<HeroRig>();
    }
    void TearDown() override {
        ResetHeroStatics();
        LoadSave::gameConfig.reset();
        GameFixture::TearDown();
    }
    static void ResetHeroStatics() {
        GameController::ResetStaticsForTest();
        CameraControll::ResetStaticsForTest();
    }
    // A level in play with the hero at full health (1500) after its first frame.
    void StartLevel() {
        // The hero works out its stats in this first frame, so the state and any health a test
        // wants must be written after it. The check on 1500 pins the maximum on which the bar
        // fractions and the warning limit below are based.
        world.Frame(1.0 / 60.0);
        GameManager::gameState = S::InGame;
        ASSERT_EQ(rig->hero->heroTankMaxHealth, 1500.0f);
    }
    eng::Ref<eng::Transform> Shooter() {
        return eng::GameObject::Create("Shooter")->transform();
    }

    std::unique_ptr<HeroRig> rig;
};

enum class Entry { Shot, Rocket };

// One hit and what it should leave behind. startHealth replaces the current health only; the
// maximum stays 1500, so a row that starts at 300 still measures its bar against 1500.
struct IntakeCase {
    const char* what;
    Entry entry;
    S state;
    bool inCover;
    bool sniperWin;
    int dam;
    float startHealth;
    float expectHealth;
    int lastHp;   // low-health refreshes
    int defeats;  // ShowLose calls
};

class HeroDamageIntake : public HeroControllerFixture, public ::testing::WithParamInterface<IntakeCase> {};

TEST_P(HeroDamageIntake, Table) {
    const IntakeCase& c = GetParam();
    GameController* hub = nullptr;
    // The win is recorded before the level starts, and the state is then set from the row. In the
    // sniper rows the state is therefore InGame, and the recorded win is the only thing that can
    // stop the hit.
    if (c.sniperWin) {
        hub = eng::GameObject::Create("Hub")->AddComponent<GameController>();
        hub->LevelWIN(true);
    }
    StartLevel();
    // These writes must follow StartLevel, which puts the game in play and lets the hero fill its
    // health.
    GameManager::gameState = c.state;
    rig->hero->health = c.startHealth;
    rig->hc->isInCover = c.inCover;
    if (c.entry == Entry::Shot)
        rig->hc->setDamage(c.dam, Shooter(), true);
    else
        rig->hc->RocketDamage(c.dam, Shooter());
    EXPECT_EQ(rig->hero->health, c.expectHealth) << c.what;
    EXPECT_EQ(rig->screens->lastHp, c.lastHp) << c.what;
    EXPECT_EQ(rig->screens->showLose, c.defeats) << c.what;
    EXPECT_EQ(rig->cam->places, c.defeats) << c.what;  // the gun returns to cover before the defeat
    // A hit counts as taken when there is no sniper win, the level is in play, and it is either a
    // rocket or a shot at an uncovered hero. Damage is not part of the condition: the row with -50
    // leaves health at 1000, yet it still flashes a corner and redraws the bar to 1000/1500.
    const bool taken = !c.sniperWin && c.state == S::InGame && (c.entry == Entry::Rocket || !c.inCover);
    EXPECT_EQ(rig->ui->corners, taken ? 1 : 0) << c.what;
    if (taken) {
        EXPECT_FLOAT_EQ(rig->barImage->fillAmount(), c.expectHealth / 1500.0f) << c.what;
    }
}

// The warning limit is a quarter of the maximum, 1500 / 4 = 375, and is strict: 1500 - 1126 = 374
// warns, 1500 - 1125 = 375 does not. A killing shot also refreshes the warning, since 0 is below
// the limit, while a rocket skips it even when it kills. Health is clamped at 0, so 5000 against
// 300 and 300 against 300 both end in one defeat.
INSTANTIATE_TEST_SUITE_P(
    Table, HeroDamageIntake,
    ::testing::Values(
        IntakeCase{"1 is the configured enemy damage", Entry::Shot, S::InGame, false, false, 1, 1500, 1377, 0, 0},
        IntakeCase{"2 is 2", Entry::Shot, S::InGame, false, false, 2, 1500, 1498, 0, 0},
        IntakeCase{"rocket: 1 is the configured damage", Entry::Rocket, S::InGame, false, false, 1, 1500, 1377, 0, 0},
        IntakeCase{"cover blocks a shot", Entry::Shot, S::InGame, true, false, 200, 1500, 1500, 0, 0},
        IntakeCase{"cover does not block a rocket", Entry::Rocket, S::InGame, true, false, 200, 1500, 1300, 0, 0},
        IntakeCase{"lobby ignores a shot", Entry::Shot, S::Lobby, false, false, 200, 1500, 1500, 0, 0},
        IntakeCase{"slow motion ignores a rocket", Entry::Rocket, S::SlowMo, true, false, 200, 1500, 1500, 0, 0},
        IntakeCase{"pre-win ignores a shot", Entry::Shot, S::PreWin, false, false, 200, 1500, 1500, 0, 0},
        IntakeCase{"lose ignores a rocket", Entry::Rocket, S::Lose, false, false, 200, 1500, 1500, 0, 0},
        IntakeCase{"sniper win ignores a shot", Entry::Shot, S::InGame, false, true, 200, 1500, 1500, 0, 0},
        IntakeCase{"sniper win ignores a rocket", Entry::Rocket, S::InGame, true, true, 200, 1500, 1500, 0, 0},
        IntakeCase{"374 left warns", Entry::Shot, S::InGame, false, false, 1126, 1500, 374, 1, 0},
        IntakeCase{"375 left does not warn", Entry::Shot, S::InGame, false, false, 1125, 1500, 375, 0, 0},
        IntakeCase{"a rocket never warns", Entry::Rocket, S::InGame, false, false, 1126, 1500, 374, 0, 0},
        IntakeCase{"overkill stops at 0 and defeats", Entry::Shot, S::InGame, false, false, 5000, 300, 0, 1, 1},
        IntakeCase{"exact kill defeats", Entry::Shot, S::InGame, false, false, 300, 300, 0, 1, 1},
        IntakeCase{"rocket overkill defeats", Entry::Rocket, S::InGame, true, false, 5000, 300, 0, 0, 1},
        IntakeCase{"a negative hit does not heal", Entry::Shot, S::InGame, false, false, -50, 1000, 1000, 0, 0}));

// The first hit takes 100 health down to 0 and starts the defeat. The corner count staying at 1
// shows that the later rocket and shot are turned away before they reach the display, not merely
// clamped at 0.
TEST_F(HeroControllerFixture, HeroDefeatStartsOnceAndLaterHitsChangeNothing) {
    StartLevel();
    rig->hc->isInCover = false;
    rig->hero->health = 100;
    rig->hc->setDamage(400, Shooter(), false);
    rig->hc->RocketDamage(400, Shooter());
    rig->hc->setDamage(1, Shooter(), false);
    EXPECT_EQ(rig->hero->health, 0.0f);
    EXPECT_EQ(rig->screens->showLose, 1);
    EXPECT_EQ(rig->ui->corners, 1);
}

// A Ref to a destroyed object tests false, so the hit has no position from which to pick a corner.
// The damage must still land, 1500 - 2 = 1498, which means the shooter may only be looked at for
// the flash.
TEST_F(HeroControllerFixture, HeroHitFromAShooterDestroyedInFlightFlashesNothing) {
    StartLevel();
    rig->hc->isInCover = false;
    eng::Ref<eng::Transform> shooter = Shooter();
    eng::Object::DestroyImmediate(shooter->gameObject());
    ASSERT_FALSE(shooter);
    rig->hc->setDamage(2, shooter, false);
    EXPECT_EQ(rig->hero->health, 1498.0f);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(rig->corners[i]->activeSelf());
}

// Two refills are asked for, `apart` seconds from each other. `refills` counts those that went
// through, the first one included.
struct RefillCase {
    double apart;
    int refills;
};

class HeroRefillGuard : public HeroControllerFixture, public ::testing::WithParamInterface<RefillCase> {};

// The two rows place the guard time between 1.0 and 1.6 seconds: after 1.0 the second request is
// dropped, after 1.6 it is honoured.
TEST_P(HeroRefillGuard, SecondRefillWithinTheGuardIsIgnored) {
    StartLevel();
    // The first frame's refill has run its guard out.
    world.RunSeconds(2.0);
    // The hero's first frame has already refilled once, so the test counts the difference from
    // here instead of the total.
    const int before = rig->ui->refills;
    rig->hc->reloadAmo();
    // Four shots empty the base magazine of four. Only then does IsEmptyAmo tell whether the
    // second refill worked.
    for (int i = 0; i < 4; ++i) rig->hc->minusAmo();
    ASSERT_TRUE(rig->hc->IsEmptyAmo());
    world.RunSeconds(GetParam().apart, 0.02);
    rig->hc->reloadAmo();
    EXPECT_EQ(rig->ui->refills - before, GetParam().refills);
    EXPECT_EQ(rig->hc->IsEmptyAmo(), GetParam().refills == 1);
}

INSTANTIATE_TEST_SUITE_P(Table, HeroRefillGuard, ::testing::Values(RefillCase{1.0, 1}, RefillCase{1.6, 2}));

// A magazine of 4 reports 3 and then 2 to the display, and two bullets at 60 units each leave a
// strip 120 wide.
TEST_F(HeroControllerFixture, HeroMagazineCountsShotsOnTheStrip) {
    StartLevel();
    EXPECT_FALSE(rig->hc->IsEmptyAmo());
    rig->hc->minusAmo();
    rig->hc->minusAmo();
    EXPECT_EQ(rig->ui->shown, (std::vector<int>{3, 2}));
    EXPECT_FLOAT_EQ(rig->strip->rect().width, 120.0f);
}

// The isInCover flag changes within the call itself, but the animator needs a frame to act on it,
// so each state name is read only after one more frame.
TEST_F(HeroControllerFixture, HeroCoverTransitionsDriveTheAnimator) {
    rig->container->GetComponent<eng::Animator>()->LoadController("Animators/HeroTank");
    StartLevel();
    world.RunSeconds(0.5);
    eng::Animator* an = rig->container->GetComponent<eng::Animator>();
    ASSERT_TRUE(an->runtimeAnimatorController());
    EXPECT_TRUE(an->GetCurrentAnimatorStateInfo(0).IsName("Cover"));
    rig->hc->startToSniper();
    EXPECT_FALSE(rig->hc->isInCover);
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(an->GetCurrentAnimatorStateInfo(0).IsName("Shot"));
    rig->hc->goToCover();
    EXPECT_TRUE(rig->hc->isInCover);
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(an->GetCurrentAnimatorStateInfo(0).IsName("Cover"));
    // The hero leaves cover again first. Without this the animator would already be in Cover, and
    // the slow-motion variant would pass without doing anything.
    rig->hc->startToSniper();
    world.Frame(1.0 / 60.0);
    rig->hc->goToCoverSlowMo();
    EXPECT_TRUE(rig->hc->isInCover);
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(an->GetCurrentAnimatorStateInfo(0).IsName("Cover"));
}

// Writing health directly does not touch the bar, so the fill of 750 / 1500 = 0.5 has to come from
// ContinueGame. The gun is armed beforehand for the same reason: a false afterwards is then the
// work of the call.
TEST_F(HeroControllerFixture, HeroContinueRedrawsTheBarAndDisarmsTheGun) {
    StartLevel();
    rig->cam->ReadyToAttack(true);
    rig->hero->health = 750;
    rig->hc->ContinueGame();
    EXPECT_FLOAT_EQ(rig->barImage->fillAmount(), 0.5f);
    EXPECT_FALSE(rig->cam->ReadyToAttack());
}

TEST_F(HeroControllerFixture, HeroShotFlashesTheCornersOwnAlphaTween) {
    StartLevel();
    rig->hc->isInCover = false;
    // Slot 0 stays null because corners are numbered from 1, in step with the HitCorner values the
    // index is cast to below.
    TweenAlpha* flashes[5] = {};
    for (int i = 1; i <= 4; ++i) {
        rig->corners[i]->AddComponent<eng::Image>();
        flashes[i] = rig->corners[i]->AddComponent<TweenAlpha>();
        flashes[i]->duration = 0.5f;
    }
    eng::Ref<eng::Transform> shooter = Shooter();
    eng::Camera* cam = rig->camera->GetComponent<eng::Camera>();
    // The point lies 10 units in front of the camera near the upper right of the view, so only the
    // RightTop corner should react.
    shooter->SetPosition(cam->ViewportToWorldPoint({0.9f, 0.9f, 10.0f}));
    rig->hc->setDamage(2, shooter, false);
    world.RunFrames(6);
    for (int i = 1; i <= 4; ++i) {
        // Both signs of a flash must agree: the tween is running and the image has dropped below
        // full alpha. On the other three corners the tween must stay idle, although it is present,
        // and the alpha must remain at 1.
        const bool lit = static_cast<MainUI::HitCorner>(i) == MainUI::HitCorner::RightTop;
        EXPECT_EQ(flashes[i]->isPlaying, lit) << i;
        EXPECT_EQ(rig->corners[i]->GetComponent<eng::Image>()->color.a < 1.0f, lit) << i;
    }
}

}  // namespace
}  // namespace tg
