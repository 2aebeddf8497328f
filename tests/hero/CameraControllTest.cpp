/*
 * Drives the aiming control with injected touches and frames, then reads back its state, the
 * angles of the aim and the objects that were spawned. A typical case registers enemies in the
 * GameManager lists, calls Aim, calls Release and lets time pass before it looks at bullets,
 * sounds and screens. The choice of the kill camera, the weapon schedules and the window after a
 * shot are parameter tables on fixtures derived from the common one. Enemies have to be registered
 * before Release, because the shot or the kill camera is chosen there.
 */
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

// Euler angles are read back in 0..360, so a turn of -32 arrives as 328 and becomes -32 again; 180
// itself stays positive.
float Wrapped(float a) { return a > 180 ? a - 360 : a; }

class CameraControllTest : public AimFixture {
protected:
    void SetUp() override {
        AimFixture::SetUp();
        Build();
    }
};

TEST_F(CameraControllTest, FireButtonRaisesTheGunWithoutBecomingSelected) {
    // Starting in the lobby makes the press do double duty: it has to close the lobby and begin
    // play as well as raise the gun.
    GameManager::gameState = GS::Lobby;
    eng::InputInjector::TouchDown(0, FireCentre());
    Frame(1);
    EXPECT_EQ(cc->OperState(), State::runningToAim);
    EXPECT_TRUE(cc->StartToShot());
    // A pressed button would normally become the selected object of the event system; here the
    // selection must stay empty.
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
    // The flags are tower, checkIfHit and boss, in the order the kill camera table uses. With an
    // enemy present, the missing shot can only come from the early release.
    AddTank(false, false, false);
    eng::InputInjector::TouchDown(0, FireCentre());
    // Five frames are too few for the zoom to finish, so the gun is not yet ready when the finger
    // lifts.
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
    // No enemy is registered, so the release spawns nothing and the gun stays up and ready instead
    // of going back to cover.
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
    // A drag across the full width is worth 80 degrees, cut at the row's limit: 0.5 gives 40,
    // which a limit of 32 cuts to 32 and a limit of 45 lets through; 0.25 gives 20 and -0.5 gives
    // -32.
    for (const Row& row : {Row{0.5f, 32, 32}, Row{0.5f, 45, 40}, Row{0.25f, 32, 20}, Row{-0.5f, 32, -32}}) {
        SCOPED_TRACE(row.dxShare);
        cc->_limitAngleXPlus = row.limit;
        cc->_limitAngleXMinus = -row.limit;
        // The rows share one scene, and a release without enemies leaves the gun aimed. Aim pivot,
        // rig, state, zoom and readiness are therefore put back by hand, or a row would start from
        // the yaw of the one before.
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
        // The aim has its full turn after one frame, but the rig needs time to catch up, hence the
        // wait and the looser tolerance of 0.05 degrees.
        Seconds(1.0);
        // The rig follows the aim.
        EXPECT_NEAR(Wrapped(op->transform()->localEulerAngles().y), row.yaw, 0.05);
        Release();
        Seconds(0.5);
    }
}

TEST_F(CameraControllTest, DraggingUpLooksUpWithinThePitchLimit) {
    Aim();
    // Looking up is a negative pitch. The full height is again worth 80 degrees, so 0.05 gives -4,
    // while the 0.5 of the next move would give -40 and stops at the limit of -10.
    eng::InputInjector::TouchMove(0, FireCentre() + eng::Vector2(0, 0.05f * 1920));
    Frame(1);
    EXPECT_NEAR(Wrapped(cc->_immOperator->transform()->localEulerAngles().x), -4, 1e-3);
    eng::InputInjector::TouchMove(0, FireCentre() + eng::Vector2(0, 0.5f * 1920));
    Frame(1);
    EXPECT_NEAR(Wrapped(cc->_immOperator->transform()->localEulerAngles().x), -10, 1e-3);
}

TEST_F(CameraControllTest, LiftingTheFirstOfTwoFingersReturnsToCover) {
    // With enemies about, a plain release would fire: the finger change must not.
    AddTank(false, false, false);
    // A second registered tank also rules out the kill camera, so a shot fired by mistake would
    // show up as an ordinary bullet.
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    Aim();
    eng::InputInjector::TouchDown(1, Middle());
    Frame(1);
    // Lifts finger 0 while finger 1 stays down, so the control sees its aiming finger replaced
    // rather than the screen let go.
    Release(0);
    EXPECT_EQ(cc->OperState(), State::runningToCover);
    EXPECT_TRUE(hc->IsInCover());
    EXPECT_TRUE(SpawnedNamed("BulletVFX").empty());
}

// One scene for the kill camera decision: the fields up to boss describe the enemies, and killCam
// is the expected answer.
struct KillRow {
    const char* what;
    // Registered tanks in total. The first stands in the line of fire; the others are bare objects
    // that only lengthen the list.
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
    // Starts at 1 because the tank from AddTank is already the first of the row's count.
    for (int i = 1; i < row.tanks; ++i) GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    if (row.soldier) GameManager::soldiers.push_back(eng::GameObject::Create("Soldier"));
    if (row.robotHealth >= 0) {
        auto* robotGo = eng::GameObject::Create("Robot");
        robotGo->AddComponent<Robot>()->health = row.robotHealth;
        GameManager::robot.push_back(robotGo);
    }
    // A value other than 0 lets the checks below tell the reset by a kill camera from a counter
    // that an ordinary shot left alone.
    MainValues::mv->slowMoBulletNumber = 3;
    Aim();
    Release();
    Seconds(0.5);
    const auto cams = SpawnedNamed("Bullet Camera");
    EXPECT_EQ(cams.size(), row.killCam ? 1u : 0u);
    EXPECT_EQ(cc->IsSlowMo(), row.killCam);
    // The name matches bullets of any weapon kind. The kill camera takes the place of the bullet,
    // so a release gives one or the other and not both.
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

// The kill camera needs two things. The tank must be the last enemy: a second tank, a soldier or a
// robot with health above 0 prevents it, while a robot at 0 does not count. The shot must also be
// deadly: either checkIfHit is true, boss or not, or it meets the tower of a tank that is no boss.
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
        // Test names may hold only letters, digits and underscores, so "two tanks" becomes
        // two_tanks. Two rows must not end up with the same name. The cast is needed because
        // isalnum is undefined for negative characters.
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(CameraControllTest, WreckInTheLineOfFireStartsNoKillCamera) {
    // Both the tower and the predicted kill would start the kill camera for a living tank, so
    // isDead alone decides this case.
    AimEnemyTank* wreck = AddTank(true, true, false);
    wreck->isDead = true;
    Aim();
    Release();
    Seconds(0.5);
    EXPECT_TRUE(SpawnedNamed("Bullet Camera").empty());
    EXPECT_FALSE(cc->IsSlowMo());
    EXPECT_EQ(GameManager::gameState, GS::InGame);
}

// The kill camera fired the last round and the tank drove off its line: play comes
// back with a reload that can end and a drag that turns the aim.
TEST_F(CameraControllTest, KillCameraGivingPlayBackLeavesTheGunUsable) {
    AimEnemyTank* tank = AddTank(true, true, false);
    // With one round the shot empties the magazine, so the reload falls due while the kill camera
    // is still running.
    hc->SetAmmo(1);
    Aim();
    Release();
    ASSERT_EQ(GameManager::gameState, GS::SlowMo);
    EXPECT_TRUE(cc->IsReloadAmo());
    EXPECT_EQ(ui->reloadBars, 0);  // no bar under the kill camera
    // Moved off the line after the launch, so the shot meets nothing and the camera has to hand
    // play back by itself.
    tank->transform()->SetPosition(eng::Vector3(60, 0, 30));
    // The limit turns a camera that does not give play back into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 600 && GameManager::gameState == GS::SlowMo; ++i) Frame(1);
    ASSERT_EQ(GameManager::gameState, GS::InGame);
    EXPECT_FALSE(cc->IsSlowMo());
    EXPECT_EQ(ui->reloadBars, 1);

    // Called directly instead of waiting for the reload bar to run out.
    cc->reloadEnd();
    Seconds(1.0);
    Aim();
    eng::InputInjector::TouchMove(0, FireCentre() + eng::Vector2(0.25f * 1080, 0));
    Frame(1);
    // A quarter of the width would turn the aim by 20 degrees; 5 is a loose bound that only shows
    // the drag works again.
    EXPECT_GT(std::abs(Wrapped(cc->_immOperator->transform()->localEulerAngles().y)), 5.0f);
}

// Each projectile's flight direction: the rockets turn by -1, 0 and +2 degrees and each
// takes a fresh jitter (p then q, each in [-3, 3]); the second and third triple shells
// a yaw in [-0.5, 0.5], the first none. Other systems draw from the seeded stream
// too, so each direction is matched against the stream's draws in order.
TEST_F(CameraControllTest, ProjectileDirectionsFollowTheirTurnsAndDraws) {
    std::vector<float> u;
    // Records the first 200 draws of the seed. The same seed is set again just before the release,
    // so the draws of the shot can be looked up in this list.
    eng::Random::InitState(77);
    for (int k = 0; k < 200; ++k) u.push_back(eng::Random::value());
    // Maps a recorded draw from 0..1 to lo..hi: 0.75 with the range -3..3 gives 1.5.
    auto draw = [&](size_t k, float lo, float hi) { return lo + (hi - lo) * u[k]; };
    for (BT kind : {BT::Rocket, BT::ThreeShoots}) {
        SCOPED_TRACE(static_cast<int>(kind));
        hero->heroBulletType = kind;
        spawned.clear();
        // Cleared so that the second kind also starts with two tanks, enough to keep the kill
        // camera out.
        GameManager::tanks.clear();
        GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
        GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
        cc->OperState(State::idle);
        cc->FovOut(true);
        Aim();
        // Read before the release, since the shot moves the camera and later projectiles are still
        // measured against this direction.
        const eng::Vector3 d0 = camGo->transform()->forward();
        eng::Random::InitState(77);
        Release();
        // Covers the last launches, at 0.4 s for rockets and 0.2 s for triple shells.
        Seconds(0.7);
        const auto bullets = SpawnedNamed(kind == BT::Rocket ? "BulletVFXRocket" : "BulletVFXStandart");
        ASSERT_EQ(bullets.size(), 3u);
        const eng::Vector3 up(0, 1, 0), right(1, 0, 0);
        constexpr float kTurn[3] = {-1, 0, 2};
        size_t next = 0;  // draws before this one are spent
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const eng::Vector3 dir = bullets[i].object->GetComponentInChildren<HeroBullet>(true)->CameraDirection;
            // The factor turns radians into degrees; a direction straight along z has yaw 0.
            const float yaw = static_cast<float>(std::atan2(dir.x, dir.z) * 57.29578);
            bool matched = false;
            // The first shell takes no draw, so it is skipped without moving next forward.
            if (kind == BT::ThreeShoots && i == 0) {
                EXPECT_NEAR(yaw, 0.0f, 1e-4f);
                continue;
            }
            // Stops one short of the end because a rocket reads two neighbouring draws, k and k +
            // 1.
            for (size_t k = next; k + 1 < u.size() && !matched; ++k) {
                if (kind == BT::Rocket) {
                    // The product applies from right to left: first the fixed turn of this rocket,
                    // then the jitter about the up axis from the second draw, then the one about
                    // the right axis from the first draw.
                    const eng::Vector3 want = eng::Quaternion::AngleAxis(draw(k, -3, 3), right) *
                                              eng::Quaternion::AngleAxis(draw(k + 1, -3, 3), up) *
                                              (eng::Quaternion::AngleAxis(kTurn[i], up) * d0);
                    matched = eng::Vector3::Distance(dir, want) < 1e-5f;
                    // Steps past both draws, so the next rocket has to match later ones and cannot
                    // pass with the same jitter.
                    if (matched) next = k + 2;
                } else {
                    // A draw of 0.5 maps to yaw 0, so a shell without any jitter could match by
                    // chance; the second condition excludes that.
                    matched = std::abs(yaw - draw(k, -0.5f, 0.5f)) < 1e-3f && std::abs(yaw) > 1e-4f;
                    if (matched) next = k + 1;
                }
            }
            EXPECT_TRUE(matched) << "yaw " << yaw;
        }
        // Gives the handling of this shot time to run out before the loop sets the control back
        // for the next kind.
        Seconds(1.5);
    }
}

// After a shot the aim takes the view the camera had, then the camera rests.
TEST_F(CameraControllTest, ShotRepointsTheAimAlongTheView) {
    AddTank(false, false, false);
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    Aim();
    // Turns the camera away from its pivot, so that the view and the old aim differ and the shot
    // has something to carry over.
    camGo->transform()->SetLocalEulerAngles(eng::Vector3(-3, 4, 0));
    // Has to be read before the release, which brings the camera back to its rest rotation.
    const eng::Vector3 view = camGo->transform()->forward();
    Release();
    Frame(1);
    EXPECT_LT(eng::Vector3::Distance(cc->_immOperator->transform()->forward(), view), 1e-4f);
    EXPECT_NEAR(Wrapped(cc->_immOperator->transform()->localEulerAngles().z), 0.0f, 1e-3f);
    EXPECT_EQ(camGo->transform()->localRotation(), eng::Quaternion::identity());
}

// A release while the first shot is still being handled spends a round but fires nothing.
TEST_F(CameraControllTest, SecondReleaseWhileBusyFiresNothing) {
    AddTank(false, false, false);
    GameManager::tanks.push_back(eng::GameObject::Create("Far tank"));
    // Two rounds, so that an empty magazine at the end proves that the second release spent one
    // although no bullet followed.
    hc->SetAmmo(2);
    Aim();
    Release();
    ASSERT_TRUE(cc->Busy());
    // Forced on so that readiness does not stop the second release; only the busy state is left to
    // hold back the shot.
    cc->ReadyToAttack(true);  // as the scope's zoom completing again would
    eng::InputInjector::TouchDown(0, Middle());
    Frame(1);
    Release();
    Seconds(0.5);
    EXPECT_EQ(SpawnedNamed("BulletVFX").size(), 1u);
    EXPECT_TRUE(hc->IsEmptyAmo());  // both releases spent a round
}

// What one weapon kind must produce: its bullet, when and where its projectiles appear, and how
// often it sounds and shakes the camera.
struct SpawnRow {
    BT kind;
    const char* bullet;
    // Seconds after the release, one entry per projectile. Offsets must have the same length,
    // since both are read with the same index.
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
        // Spawns can only fall on a frame, so a launch may be up to one frame away from its
        // scheduled time.
        EXPECT_NEAR(bullets[i].time - fired, row.times[i], kDt + 1e-6);
        EXPECT_NEAR(eng::Vector3::Distance(bullets[i].offset, row.offsets[i]), 0, 1e-4);
        auto* b = bullets[i].object->GetComponentInChildren<HeroBullet>(true);
        ASSERT_NE(b, nullptr);
        // The angle limit that follows has little to spare: a rocket turned by 2 degrees with 3
        // more of yaw and 3 of pitch is about 5.8 degrees off, just under 6.
        EXPECT_NEAR(b->CameraDirection.magnitude(), 1, 1e-4);
        // Within the spread of the kind.
        EXPECT_LT(eng::Vector3::Angle(b->CameraDirection, eng::Vector3(0, 0, 1)), 6.0f);
    }
    // Counts bullets of all kinds, so an extra projectile of another kind would fail here even
    // though the named ones are right.
    EXPECT_EQ(SpawnedNamed("BulletVFX").size(), row.times.size());
    EXPECT_EQ(Played(row.sound), row.sounds);
    EXPECT_EQ(static_cast<int>(shakeStarts.size()), row.shakes);
}

// Test names drop the first nine letters, "BulletVFX", and add the row index, since Standart
// occurs twice: Standart0 and Standart1. Triple shells sound three times but shake the camera
// twice; rockets do both three times.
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
    // Stops before the second rocket, due at 0.2 s. A sound for the whole salvo on top of the one
    // per rocket would raise the count to 2.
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
    // The recoil tips the view upwards, a negative pitch, and must stay under one degree after
    // three frames.
    EXPECT_GT(Wrapped(camGo->transform()->localEulerAngles().x), -1.0f);
    Seconds(0.8);
    // Compares for equality, not nearness: leftovers of the overlapping recoils would tilt the
    // view a little more with each salvo.
    EXPECT_EQ(camGo->transform()->localRotation(), eng::Quaternion::identity());
}

// One way of touching the screen after a shot, with the state and readiness expected 1.6 s after
// the release.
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
    // Fills the wait up to about 1.6 s in all: 1.4 s after a touch at 0.2. The max turns the -1 of
    // a row without a touch into 0, which would otherwise stretch the wait to 2.6 s.
    Seconds(1.6 - std::max(row.retouchAt, 0.0));
    EXPECT_EQ(cc->OperState(), row.state);
    EXPECT_EQ(cc->ReadyToAttack(), row.ready);
    EXPECT_EQ(SpawnedNamed("BulletVFX").size(), 1u);
}

// A touch at 0.2 s that is let go ends as if there had been none: idle and not ready. One held
// from 0.5 s keeps the gun aimed and makes it ready again. No row fires a second bullet.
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
    // By half a second the first shot is handled and a new touch can arm the gun; at 0.2 s, as the
    // table above shows, it cannot.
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
    // One round, so this shot empties the magazine, starts the reload and sends the gun back to
    // cover without any further touch.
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
    // The same press that raises the gun in the first test must do nothing during the reload; it
    // is repeated after reloadEnd, where it works again.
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
    // Set by hand after the release but before the recoil ends, so the empty magazine is found
    // while slow motion is on.
    GameManager::gameState = GS::SlowMo;
    Seconds(0.2);
    EXPECT_TRUE(cc->IsReloadAmo());
    EXPECT_EQ(ui->reloadBars, 0);
    // The wait for play has no time limit of its own within this span; the reload stays pending
    // and the bar stays away.
    Seconds(0.5);
    EXPECT_EQ(ui->reloadBars, 0);
    GameManager::gameState = GS::InGame;
    // One frame of play is enough for the pending bar to appear, and it appears once.
    Frame(1);
    EXPECT_EQ(ui->reloadBars, 1);
}

TEST_F(CameraControllTest, PreWinBlocksBothWays) {
    GameManager::gameState = GS::PreWin;
    cc->gunGoToShot();
    EXPECT_EQ(cc->OperState(), State::idle);
    // Back to play for one call, so that the gun is on its way up when the second half tries to
    // lower it; the unchanged state then shows the block.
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
    // The result lies above -180 and up to 180 inclusive: 181 becomes -179, while 180 stays and
    // 540, a full turn more, also gives 180.
    for (const Row& r : {Row{0, 0}, Row{180, 180}, Row{181, -179}, Row{370, 10}, Row{-90, -90}, Row{540, 180}})
        EXPECT_FLOAT_EQ(CameraControll::WrapAngle(r.in), r.out) << r.in;
}

}  // namespace
}  // namespace tg::test
