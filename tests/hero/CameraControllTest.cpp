#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "enemies/air_foot/Robot.h"
#include "hero/BulletCamera.h"
#include "hero/HeroBullet.h"
#include "support/AimFixture.h"

namespace tg::test {

TG_REGISTER_COMPONENT(AimUIManager, k) { k.Base("UIManager"); }

namespace {

using State = CameraControll::StateOperType;
using BT = HeroTanks::HeroBulletTypes;
using GS = GameManager::GameState;

float Wrapped(float a) { return a > 180 ? a - 360 : a; }

class CameraControllTest : public AimFixture {
protected:
    void SetUp() override {
        AimFixture::SetUp();
        Build();
    }
};

TEST_F(CameraControllTest, FireButtonRaisesTheGunWithoutBecomingSelected) {
    GameManager::gameState = GS::Lobby;
    eng::InputInjector::TouchDown(0, FireCentre());
    Frame(1);
    EXPECT_EQ(cc->OperState(), State::runningToAim);
    EXPECT_TRUE(cc->StartToShot());
    EXPECT_EQ(eng::EventSystem::current().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(screens->hideLobby, 1);
    EXPECT_EQ(GameManager::gameState, GS::InGame);
    EXPECT_TRUE(shotWindows->activeSelf());
    EXPECT_TRUE(scope->activeSelf());
    EXPECT_FALSE(screens->helperLayer->activeSelf());
    EXPECT_FALSE(screens->optionsButton->activeSelf());
    EXPECT_FALSE(screens->reloadButton->activeSelf());
    EXPECT_FALSE(cross->activeSelf());
    EXPECT_FALSE(hc->IsInCover());
    EXPECT_EQ(Played(ST::HeroStartAim), 1);
}

TEST_F(CameraControllTest, ReleaseBeforeTheZoomCompletesReturnsWithoutAShot) {
    AddTank(false, false, false);
    eng::InputInjector::TouchDown(0, FireCentre());
    Frame(5);
    Release();
    EXPECT_EQ(cc->OperState(), State::runningToCover);
    EXPECT_TRUE(hc->IsInCover());
    Seconds(1.0);
    EXPECT_EQ(cc->OperState(), State::idle);
    EXPECT_TRUE(SpawnedNamed("BulletVFX").empty());
    EXPECT_FALSE(scope->activeSelf());
    EXPECT_TRUE(cross->activeSelf());
}

TEST_F(CameraControllTest, ReleaseWithNoEnemyFiresNothingAndStaysAimed) {
    Aim();
    Release();
    Seconds(1.5);
    EXPECT_EQ(cc->OperState(), State::aiming);
    EXPECT_TRUE(cc->ReadyToAttack());
    EXPECT_TRUE(spawned.empty());
}

TEST_F(CameraControllTest, DragTurnsTheYawAndClampsAtTheLimit) {
    struct Row {
        float dxShare;  // of the screen width
        float limit;
        float yaw;
    };
    for (const Row& row : {Row{0.5f, 32, 32}, Row{0.5f, 45, 40}, Row{0.25f, 32, 20}, Row{-0.5f, 32, -32}}) {
        SCOPED_TRACE(row.dxShare);
        cc->_limitAngleXPlus = row.limit;
        cc->_limitAngleXMinus = -row.limit;
        cc->_immOperator->transform()->SetLocalRotation(eng::Quaternion::identity());
        op->transform()->SetLocalRotation(eng::Quaternion::identity());
        cc->OperState(State::idle);
        cc->FovOut(true);
        cc->ReadyToAttack(false);
        Aim();
        eng::InputInjector::TouchMove(0, FireCentre() + eng::Vector2(row.dxShare * 1080, 0));
        Frame(1);
        EXPECT_NEAR(Wrapped(cc->_immOperator->transform()->localEulerAngles().y), row.yaw, 1e-3);
        EXPECT_NEAR(Wrapped(cc->_immOperator->transform()->localEulerAngles().x), 0, 1e-3);
        Seconds(1.0);
        // The rig follows the aim.
        EXPECT_NEAR(Wrapped(op->transform()->localEulerAngles().y), row.yaw, 0.05);
        Release();
        Seconds(0.5);
    }
}

TEST_F(CameraControllTest, DraggingUpLooksUpWithinThePitchLimit) {
    Aim();
    eng::InputInjector::TouchMove(0, FireCentre() + eng::Vector2(0, 0.05f * 1920));
    Frame(1);
    EXPECT_NEAR(Wrapped(cc->_immOperator->transform()->localEulerAngles().x), -4, 1e-3);
    eng::InputInjector::TouchMove(0, FireCentre() + eng::Vector2(0, 0.5f * 1920));
    Frame(1);
    EXPECT_NEAR(Wrapped(cc->_immOperator->transform()->localEulerAngles().x), -10, 1e-3);
}

TEST_F(CameraControllTest, LiftingTheFirstOfTwoFingersReturnsToCover) {
    Aim();
    eng::InputInjector::TouchDown(1, Middle());
    Frame(1);
    Release(0);
    EXPECT_EQ(cc->OperState(), State::runningToCover);
    EXPECT_TRUE(hc->IsInCover());
    EXPECT_TRUE(SpawnedNamed("BulletVFX").empty());
}

struct KillRow {
    const char* what;
    int tanks;
    bool soldier;
    int robotHealth;  // -1: no robot
    bool checkIfHit;
    bool tower;
    bool boss;
    bool killCam;
};

class CameraControllKillCamera : public CameraControllTest, public ::testing::WithParamInterface<KillRow> {};

TEST_P(CameraControllKillCamera, DecidesFromRegistryAndHit) {
    const KillRow& row = GetParam();
    AimEnemyTank* tank = AddTank(row.tower, row.checkIfHit, row.boss);
    for (int i = 1; i < row.tanks; ++i) GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    if (row.soldier) GameManager::soldiers.push_back(eng::GameObject::Create("Soldier"));
    if (row.robotHealth >= 0) {
        auto* robotGo = eng::GameObject::Create("Robot");
        robotGo->AddComponent<Robot>()->health = row.robotHealth;
        GameManager::robot.push_back(robotGo);
    }
    MainValues::mv->slowMoBulletNumber = 3;
    Aim();
    Release();
    Seconds(0.5);
    const auto cams = SpawnedNamed("Bullet Camera");
    EXPECT_EQ(cams.size(), row.killCam ? 1u : 0u);
    EXPECT_EQ(cc->IsSlowMo(), row.killCam);
    EXPECT_EQ(SpawnedNamed("BulletVFX").size(), row.killCam ? 0u : 1u);
    // The shot is spent and the muzzle and the firing sound play either way.
    EXPECT_EQ(Played(ST::HeroFireGun), 1);
    EXPECT_EQ(firePoint->transform()->childCount(), 1);
    if (row.killCam) {
        EXPECT_EQ(GameManager::gameState, GS::SlowMo);
        EXPECT_EQ(cc->hitTank.get(), tank->gameObject());
        EXPECT_EQ(screens->reloadButtonStates, std::vector<int>{0});
        EXPECT_EQ(MainValues::mv->slowMoBulletNumber, 0);
        auto* bc = cams[0].object->GetComponentInChildren<BulletCamera>(true);
        ASSERT_NE(bc, nullptr);
        EXPECT_EQ(bc->HitTank, eng::Vector3(0, 0, 30));
    } else {
        EXPECT_EQ(GameManager::gameState, GS::InGame);
        EXPECT_EQ(MainValues::mv->slowMoBulletNumber, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraControllKillCamera,
    ::testing::Values(KillRow{"last tank, predicted kill", 1, false, -1, true, false, false, true},
                      KillRow{"last tank, no kill predicted", 1, false, -1, false, false, false, false},
                      KillRow{"two tanks", 2, false, -1, true, false, false, false},
                      KillRow{"a soldier left", 1, true, -1, true, false, false, false},
                      KillRow{"robot alive", 1, false, 50, true, false, false, false},
                      KillRow{"robot at health 0", 1, false, 0, true, false, false, true},
                      KillRow{"tower of a plain tank", 1, false, -1, false, true, false, true},
                      KillRow{"tower of a boss", 1, false, -1, false, true, true, false},
                      KillRow{"boss, predicted kill", 1, false, -1, true, false, true, true}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

struct SpawnRow {
    BT kind;
    const char* bullet;
    std::vector<double> times;
    std::vector<eng::Vector3> offsets;
    ST sound;
    int sounds;
    int shakes;
};

class CameraControllSpawn : public CameraControllTest, public ::testing::WithParamInterface<SpawnRow> {};

TEST_P(CameraControllSpawn, SchedulePerWeaponKind) {
    const SpawnRow& row = GetParam();
    hero->heroBulletType = row.kind;
    // Nothing on the line of fire, so no impact adds a shake.
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    Aim();
    Release();
    const double fired = eng::Time::timeAsDouble();
    Seconds(0.7);
    const auto bullets = SpawnedNamed(row.bullet);
    ASSERT_EQ(bullets.size(), row.times.size());
    for (size_t i = 0; i < bullets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bullets[i].time - fired, row.times[i], kDt + 1e-6);
        EXPECT_NEAR(eng::Vector3::Distance(bullets[i].offset, row.offsets[i]), 0, 1e-4);
        auto* b = bullets[i].object->GetComponentInChildren<HeroBullet>(true);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->CameraDirection.magnitude(), 1, 1e-4);
        // Within the spread of the kind.
        EXPECT_LT(eng::Vector3::Angle(b->CameraDirection, eng::Vector3(0, 0, 1)), 6.0f);
    }
    EXPECT_EQ(SpawnedNamed("BulletVFX").size(), row.times.size());
    EXPECT_EQ(Played(row.sound), row.sounds);
    EXPECT_EQ(static_cast<int>(shakeStarts.size()), row.shakes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraControllSpawn,
    ::testing::Values(
        SpawnRow{BT::Standart, "BulletVFXStandart", {0}, {{0, 0, 0}}, AudioManager::SoundTypes::HeroFireGun, 1, 1},
        SpawnRow{BT::ThreeShoots, "BulletVFXStandart", {0, 0.1, 0.2}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                 AudioManager::SoundTypes::HeroFireGunThree, 3, 2},
        SpawnRow{BT::Fire, "BulletVFXFire", {0}, {{0, 0, 0}}, AudioManager::SoundTypes::HeroFireRocket, 1, 1},
        SpawnRow{BT::Rocket, "BulletVFXRocket", {0, 0.2, 0.4}, {{-0.5f, 0.1f, 0}, {0, 0.5f, 0}, {0.5f, 0.1f, 0}},
                 AudioManager::SoundTypes::HeroFireRocket, 3, 3},
        SpawnRow{BT::Laser, "BulletVFXLaser", {0}, {{0, 0, 0}}, AudioManager::SoundTypes::HeroFireLaser, 1, 1}),
    [](const auto& info) { return std::string(info.param.bullet + 9) + std::to_string(info.index); });

TEST_F(CameraControllTest, RocketSoundsPerProjectileOnly) {
    hero->heroBulletType = BT::Rocket;
    AddTank(false, false, false);
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    Aim();
    Release();
    Seconds(0.1);
    // Only the first rocket has sounded so far.
    EXPECT_EQ(Played(ST::HeroFireRocket), 1);
    EXPECT_EQ(Played(ST::HeroFireGun), 0);
}

TEST_F(CameraControllTest, ThreeShootsRecoilEndsExactlyAtRest) {
    hero->heroBulletType = BT::ThreeShoots;
    AddTank(false, false, false);
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    Aim();
    Release();
    Frame(3);
    EXPECT_GT(Wrapped(camGo->transform()->localEulerAngles().x), -1.0f);
    Seconds(0.8);
    EXPECT_EQ(camGo->transform()->localRotation(), eng::Quaternion::identity());
}

struct FollowRow {
    const char* what;
    double retouchAt;  // < 0: none
    bool hold;         // keep the finger down
    State state;
    bool ready;
};

class CameraControllFollowUp : public CameraControllTest, public ::testing::WithParamInterface<FollowRow> {};

TEST_P(CameraControllFollowUp, WindowAfterAShot) {
    const FollowRow& row = GetParam();
    AddTank(false, false, false);
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    Aim();
    Release();
    if (row.retouchAt >= 0) {
        Seconds(row.retouchAt);
        eng::InputInjector::TouchDown(0, Middle());
        Frame(1);
        if (!row.hold) Release();
    }
    Seconds(1.6 - std::max(row.retouchAt, 0.0));
    EXPECT_EQ(cc->OperState(), row.state);
    EXPECT_EQ(cc->ReadyToAttack(), row.ready);
    EXPECT_EQ(SpawnedNamed("BulletVFX").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraControllFollowUp,
                         ::testing::Values(FollowRow{"retouch_at_0_2", 0.2, false, State::idle, false},
                                           FollowRow{"retouch_at_0_5", 0.5, true, State::aiming, true},
                                           FollowRow{"no_retouch", -1, false, State::idle, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CameraControllTest, RearmedGunFiresAgainOnRelease) {
    AddTank(false, false, false);
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    Aim();
    Release();
    Seconds(0.5);
    eng::InputInjector::TouchDown(0, Middle());
    Frame(2);
    ASSERT_TRUE(cc->ReadyToAttack());
    Release();
    Seconds(0.1);
    EXPECT_EQ(SpawnedNamed("BulletVFX").size(), 2u);
}

TEST_F(CameraControllTest, LastRoundStartsTheReloadAndBlocksTheFireButton) {
    AddTank(false, false, false);
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    hc->SetAmmo(1);
    Aim();
    Release();
    Frame(1);
    EXPECT_TRUE(cc->IsReloadAmo());
    EXPECT_EQ(ui->reloadBars, 1);
    EXPECT_EQ(Played(ST::HeroReload), 1);
    EXPECT_EQ(cc->OperState(), State::runningToCover);
    Seconds(1.0);
    EXPECT_EQ(cc->OperState(), State::idle);
    // Reloading: the overlay leaves the helper layer hidden.
    EXPECT_FALSE(screens->helperLayer->activeSelf());
    eng::InputInjector::TouchDown(0, FireCentre());
    Frame(1);
    Release();
    EXPECT_EQ(cc->OperState(), State::idle);
    EXPECT_TRUE(hc->IsInCover());

    cc->reloadEnd();
    EXPECT_FALSE(cc->IsReloadAmo());
    EXPECT_EQ(ui->barsDisabled, 1);
    EXPECT_TRUE(screens->helperLayer->activeSelf());
    EXPECT_FALSE(hc->IsEmptyAmo());
    eng::InputInjector::TouchDown(0, FireCentre());
    Frame(1);
    EXPECT_EQ(cc->OperState(), State::runningToAim);
}

// The last round fired in a kill's slow motion: the bar waits for play to resume.
TEST_F(CameraControllTest, ReloadEmptiedInSlowMotionStartsWhenPlayResumes) {
    AddTank(false, false, false);
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    hero->heroBulletType = BT::ThreeShoots;  // its recoil runs before the magazine is checked
    hc->SetAmmo(1);
    Aim();
    Release();
    Frame(1);
    GameManager::gameState = GS::SlowMo;
    Seconds(0.2);
    EXPECT_TRUE(cc->IsReloadAmo());
    EXPECT_EQ(ui->reloadBars, 0);
    Seconds(0.5);
    EXPECT_EQ(ui->reloadBars, 0);
    GameManager::gameState = GS::InGame;
    Frame(1);
    EXPECT_EQ(ui->reloadBars, 1);
}

TEST_F(CameraControllTest, PreWinBlocksBothWays) {
    GameManager::gameState = GS::PreWin;
    cc->gunGoToShot();
    EXPECT_EQ(cc->OperState(), State::idle);
    GameManager::gameState = GS::InGame;
    cc->gunGoToShot();
    GameManager::gameState = GS::PreWin;
    cc->gunGoToPlace();
    EXPECT_EQ(cc->OperState(), State::runningToAim);
}

TEST_F(CameraControllTest, WrapAngle) {
    struct Row {
        float in, out;
    };
    for (const Row& r : {Row{0, 0}, Row{180, 180}, Row{181, -179}, Row{370, 10}, Row{-90, -90}, Row{540, 180}})
        EXPECT_FLOAT_EQ(CameraControll::WrapAngle(r.in), r.out) << r.in;
}

}  // namespace
}  // namespace tg::test
