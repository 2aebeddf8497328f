/*
 * Drives the scope zoom through its whole cycle and checks the camera's field of view against the
 * operator state. A touch on the fire button or a direct call starts the zoom from 60 to 16
 * degrees, passing through runningToAim to aiming; going back to cover passes through
 * runningToCover to idle. On top of that come the short widening after a shot, the buttons shown
 * once the scope overlay goes away, and a scope width that follows from a marker distance. The
 * zooms and kicks advance with the frames, so the tests step time before they read the result.
 */
#include <gtest/gtest.h>

#include "support/AimFixture.h"

namespace tg::test {
namespace {

using State = CameraControll::StateOperType;
using BT = HeroTanks::HeroBulletTypes;
using GS = GameManager::GameState;

// Builds the default scene for each test. The marker test at the end derives from AimFixture
// directly, because it has to call Build with its own argument.
class OperatorControllerTest : public AimFixture {
protected:
    void SetUp() override {
        AimFixture::SetUp();
        Build();
    }
};

TEST_F(OperatorControllerTest, ZoomInFromCoverTakesAimSpeedHundredthsAndEndsOnTarget) {
    ASSERT_FLOAT_EQ(cam->fieldOfView, 60.0f);
    eng::InputInjector::TouchDown(0, FireCentre());
    Frame(1);
    // The start time is read after the frame in which the touch was handled, and the zoom has
    // already moved by then. The 0.3 s below therefore holds only to within one frame.
    const double pressed = eng::Time::timeAsDouble();
    ASSERT_EQ(cc->OperState(), State::runningToAim);
    EXPECT_LT(cam->fieldOfView, 60.0f);
    double ready = -1;
    for (int i = 0; i < 60 && ready < 0; ++i) {
        Frame(1);
        if (cc->OperState() == State::aiming) ready = eng::Time::timeAsDouble();
    }
    EXPECT_NEAR(ready - pressed, 0.3, kDt + 1e-6);
    // The comparison is exact: the last step has to set the target value and not just come close
    // to it.
    EXPECT_EQ(cam->fieldOfView, 16.0f);
    EXPECT_TRUE(cc->ReadyToAttack());
    EXPECT_FALSE(cc->goToPlayStarted);
    EXPECT_TRUE(exitTrigger->enabled());
}

// Starting from 10, below the target of 16, there is no way left to zoom in. The view jumps to 16
// and the gun is ready within the call, without a frame being run.
TEST_F(OperatorControllerTest, ZoomInAtOrBelowTheTargetCompletesAtOnce) {
    cam->fieldOfView = 10;
    scopeRig->pricelFovIn();
    EXPECT_EQ(cc->OperState(), State::aiming);
    EXPECT_EQ(cam->fieldOfView, 16.0f);
    EXPECT_TRUE(cc->ReadyToAttack());
}

TEST_F(OperatorControllerTest, ZoomOutRestoresCoverAndEndsExactly) {
    Aim();
    cc->gunGoToPlace();
    // The way out lasts 0.3 s like the way in: still running at 0.29, finished by 0.34.
    Seconds(0.29);
    EXPECT_EQ(cc->OperState(), State::runningToCover);
    Seconds(0.05);
    EXPECT_EQ(cc->OperState(), State::idle);
    EXPECT_EQ(cam->fieldOfView, 60.0f);
    EXPECT_TRUE(cc->FovOut());
    EXPECT_FALSE(cc->StartToShot());
    EXPECT_FALSE(scope->activeSelf());
}

TEST_F(OperatorControllerTest, ZoomOutStopsInPreWin) {
    Aim();
    cc->gunGoToPlace();
    Frame(3);
    GameManager::gameState = GS::PreWin;
    const float before = cam->fieldOfView;
    // One more frame may still widen the view after the state change, so the resting value is read
    // only after it. From then on nothing moves, and the zoom stays unfinished: the state remains
    // runningToCover and FovOut remains false.
    Frame(1);
    const float after = cam->fieldOfView;
    EXPECT_GT(after, before);
    Frame(30);
    EXPECT_EQ(cam->fieldOfView, after);
    EXPECT_EQ(cc->OperState(), State::runningToCover);
    EXPECT_FALSE(cc->FovOut());
}

struct KickRow {
    BT kind;
    bool kicks;
};

class OperatorControllerKick : public OperatorControllerTest, public ::testing::WithParamInterface<KickRow> {};

// The widest view over the 15 frames must pass 19 degrees for a bullet kind that kicks, and must
// not exceed the aimed 16 plus kKickDegrees. For ThreeShoots and Rocket it must not move at all.
// Two more frames later the view is back at 16 in either case.
TEST_P(OperatorControllerKick, ShotWidensTheViewForAQuarterSecond) {
    hero->heroBulletType = GetParam().kind;
    Aim();
    scopeRig->ShootFOVChange();
    float widest = cam->fieldOfView;
    for (int i = 0; i < 15; ++i) {
        Frame(1);
        widest = std::max(widest, cam->fieldOfView);
    }
    if (GetParam().kicks) {
        EXPECT_GT(widest, 16.0f + 3.0f);
        EXPECT_LE(widest, 16.0f + OperatorController::kKickDegrees + 1e-4f);
    } else {
        EXPECT_EQ(widest, 16.0f);
    }
    Frame(2);
    EXPECT_NEAR(cam->fieldOfView, 16.0f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, OperatorControllerKick,
                         ::testing::Values(KickRow{BT::Standart, true}, KickRow{BT::Fire, true},
                                           KickRow{BT::Laser, true}, KickRow{BT::ThreeShoots, false},
                                           KickRow{BT::Rocket, false}));

// A kick returns to the view it started from. The second one starts in the middle of the first, so
// it ends at that middle value and not at 16.
TEST_F(OperatorControllerTest, NewKickReplacesTheRunningOne) {
    Aim();
    scopeRig->ShootFOVChange();
    Frame(5);
    const float mid = cam->fieldOfView;
    scopeRig->ShootFOVChange();
    Seconds(0.3);
    // The second kick started from where the first had got to.
    EXPECT_NEAR(cam->fieldOfView, mid, 1e-4);
}

TEST_F(OperatorControllerTest, OverlayOffShowsCoverButtonsOnlyDuringPlay) {
    struct Row {
        bool enemy;
        GS state;
        bool buttons;
    };
    for (const Row& r : {Row{true, GS::InGame, true}, Row{false, GS::InGame, false}, Row{true, GS::Lobby, false}}) {
        // The rows share the same objects, so everything is switched back first. Otherwise the
        // buttons turned on by the first row would still be on in the second. The buttons need
        // both a tank in the list and a level in play.
        GameManager::tanks.clear();
        if (r.enemy) GameManager::tanks.push_back(eng::GameObject::Create("Tank"));
        GameManager::gameState = r.state;
        screens->optionsButton->SetActive(false);
        screens->reloadButton->SetActive(false);
        screens->helperLayer->SetActive(false);
        scope->SetActive(true);
        scopeRig->swichCanvasUIItem(false);
        EXPECT_FALSE(scope->activeSelf());
        EXPECT_EQ(screens->optionsButton->activeSelf(), r.buttons);
        EXPECT_EQ(screens->reloadButton->activeSelf(), r.buttons);
        EXPECT_EQ(screens->helperLayer->activeSelf(), r.buttons);
    }
}

class OperatorControllerFovHelper : public AimFixture {};

// With a distance of 100 the scope becomes 60 / 100 * 5 * 2.27 = 6.81 degrees, while FovIn itself
// keeps its 16.
TEST_F(OperatorControllerFovHelper, MarkerDistanceSetsTheScope) {
    Build(100);
    EXPECT_FLOAT_EQ(cc->FovIn, 16.0f);
    // A start below the target makes the zoom complete at once, so the final value can be read
    // without running frames.
    cam->fieldOfView = 1;
    scopeRig->pricelFovIn();
    EXPECT_NEAR(cam->fieldOfView, 60.0f / 100.0f * 5.0f * 2.27f, 1e-4);
}

}  // namespace
}  // namespace tg::test
