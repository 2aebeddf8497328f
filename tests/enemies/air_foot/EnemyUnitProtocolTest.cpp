/*
 * Checks the rules enemy units share, from their first frame to their kill report, using
 * FakeEnemyUnit, and then the off-screen arrow and waypoint braking helpers on their own. Unit
 * tests run frames so that registration, alarm delays and the one-hit-per-frame guard can act,
 * then read the unit and the static lists in GameManager. Game state and the hero instances are
 * static too, and a test that needs an instance assigns it before use. Braking tests call Step
 * directly with hand-fed position and time, and pass on whether the previous result was Moving.
 */
#include <gtest/gtest.h>

#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/OffScreenArrow.h"
#include "enemies/air_foot/WaypointBraking.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/physics/LayerMask.h"
#include "engine/core/Random.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "support/FakeEnemyUnit.h"
#include "support/GameFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;

class EnemyUnitProtocolTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fixed seed gives every test the same random sequence, so a failure can be repeated.
        eng::Random::InitState(7);
        gm = MakeGameManager();
        // The kill test expects InGame to hold until the last enemy falls, so the state is set
        // here rather than inherited from an earlier test.
        GameManager::gameState = GameManager::GameState::InGame;
    }
    FakeEnemyUnit* MakeUnit(const char* name = "Drone") {
        return eng::GameObject::Create(name)->AddComponent<FakeEnemyUnit>();
    }
    // A route of four waypoints on a square of side `side`.
    WaypointCircuit* Route(const char* name, float side, std::vector<std::string> names) {
        // With side 20 the corners are (0,0,0), (20,0,0), (20,0,20) and (0,0,20), so the first
        // edge runs along x and the second waypoint lies at distance 20.
        const Vector3 corners[] = {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}};
        auto* go = eng::GameObject::Create(name);
        // The object stays inactive until the flag and the four waypoints are in place, so the
        // circuit never becomes active with a partial list.
        go->SetActive(false);
        auto* c = go->AddComponent<WaypointCircuit>();
        // Straight edges keep route distance equal to x on the first edge, which the braking test
        // relies on when it copies pos.x into progressDistance.
        c->smoothRoute = false;
        for (int k = 0; k < 4; ++k) {
            // The name carries the waypoint's code: "b W" comes out as Wait and "b S" as Stop in
            // the braking tests.
            auto* wp = eng::GameObject::Create(names[size_t(k)], go->transform());
            wp->transform()->SetPosition(corners[k]);
            c->waypointList.items.push_back(wp->transform());
        }
        go->SetActive(true);
        return c;
    }
    GameManager* gm = nullptr;
};

TEST_F(EnemyUnitProtocolTest, RegistersAtItsFirstFrame) {
    auto* u = MakeUnit();
    // Creating the component registers nothing. The first frame adds the unit to the list, raises
    // the level's enemy count and makes a target object named after the unit.
    EXPECT_TRUE(GameManager::airEnemies.empty());
    world.RunFrames(1);
    ASSERT_EQ(GameManager::airEnemies.size(), 1u);
    EXPECT_EQ(GameManager::airEnemies[0].get(), u->gameObject());
    EXPECT_EQ(gm->maxEnemysOnLevel, 1);
    EXPECT_TRUE(eng::GameObject::Find("Drone Waypoint Target"));
}

TEST_F(EnemyUnitProtocolTest, RegistrationWhenAbsentAddsOnce) {
    auto* go = eng::GameObject::Create("Mech");
    EnemyUnitProtocol::Register(go, GameManager::tanks, true);
    // With the third argument true, a second call for the same object leaves the list at one
    // entry.
    EnemyUnitProtocol::Register(go, GameManager::tanks, true);
    EXPECT_EQ(GameManager::tanks.size(), 1u);
    // With false there is no such check, so the same object is listed twice. The last argument
    // keeps these calls out of the level's count.
    EnemyUnitProtocol::Register(go, GameManager::soldiers, false, false);
    EnemyUnitProtocol::Register(go, GameManager::soldiers, false, false);
    EXPECT_EQ(GameManager::soldiers.size(), 2u);
    // The 2 comes from the two tank calls: the repeated one adds no list entry but still raises
    // the count.
    EXPECT_EQ(gm->maxEnemysOnLevel, 2);  // crew are not counted
}

TEST_F(EnemyUnitProtocolTest, IgnoresTheHeroUntilTheAlarmAndAttacksAfterItsDelay) {
    auto* u = MakeUnit();
    u->timeOutAfterAlarm = 0.5f;
    world.RunFrames(30);
    EXPECT_FALSE(u->isAlarm);
    gm->FirstPlayerShoot();
    // The delay is 0.5 s: 0.4 s after the shot the unit is still calm, and at 0.6 s it has been
    // alarmed.
    world.RunSeconds(0.4);
    EXPECT_FALSE(u->isAlarm);
    world.RunSeconds(0.2);
    EXPECT_TRUE(u->isAlarm);
    EXPECT_EQ(u->lateStarts, 1);
    gm->FirstPlayerShoot();  // already alarmed: nothing more
    world.RunSeconds(1);
    EXPECT_EQ(u->lateStarts, 1);
}

TEST_F(EnemyUnitProtocolTest, EachShotDuringTheDelayRestartsTheAttackRoute) {
    auto* idle = Route("Idle", 10, {"a", "b", "c", "d"});
    auto* attack = Route("Attack", 20, {"a", "b", "c", "d"});
    auto* u = MakeUnit();
    u->circuitIdle = idle;
    u->circuitAtack = attack;
    u->timeOutAfterAlarm = 1;
    world.RunFrames(1);
    gm->FirstPlayerShoot();
    world.RunSeconds(0.3);
    gm->FirstPlayerShoot();
    world.RunSeconds(0.3);
    gm->FirstPlayerShoot();
    // Each shot made before the alarm schedules its own late start. Shots at 0, 0.3 and 0.6 s fall
    // due at 1.0, 1.3 and 1.6 s, and the checks come at 1.1, 1.45 and 1.8 s, one after each.
    world.RunSeconds(0.5);  // first call due at 1.0 s
    EXPECT_EQ(u->lateStarts, 1);
    // A marker value: the second late start must put progress back to 0, which shows that the
    // route is restarted and not merely continued.
    u->tracker.progressDistance = 7;
    world.RunSeconds(0.35);
    EXPECT_EQ(u->lateStarts, 2);
    EXPECT_EQ(u->tracker.progressDistance, 0);
    world.RunSeconds(0.35);
    EXPECT_EQ(u->lateStarts, 3);
}

TEST_F(EnemyUnitProtocolTest, StopsOnStopShootAndResumesOnContinue) {
    auto* u = MakeUnit();
    world.RunFrames(1);
    GameManager::StopShoot.Raise();
    EXPECT_TRUE(u->stopShoot);
    u->ContinueShoot();
    EXPECT_FALSE(u->stopShoot);
    // A disabled unit neither wakes nor stops.
    u->SetEnabled(false);
    GameManager::StopShoot.Raise();
    EXPECT_FALSE(u->stopShoot);
}

TEST_F(EnemyUnitProtocolTest, TakesOneHitPerFrame) {
    auto* u = MakeUnit();
    world.RunFrames(2);
    u->HitByBullet(10);
    u->HitByBullet(10);  // its splash, same frame
    // The unit starts with 100 health, so two hits of 10 in one frame leave 90. A new frame lets
    // the next hit through, giving 80 and two hits taken.
    EXPECT_EQ(u->health, 90);
    world.RunFrames(1);
    u->HitByBullet(10);
    EXPECT_EQ(u->health, 80);
    EXPECT_EQ(u->hitsTaken, 2);
}

TEST_F(EnemyUnitProtocolTest, KillReportLeavesTheRegistryCountsAndCallsTheWinTest) {
    auto* hero = eng::GameObject::Create("Hero")->AddComponent<Hero>();
    // The kill is counted on this hero, so the instance must be set before a unit dies.
    Hero::Instance = hero;
    auto* u = MakeUnit();
    auto* other = MakeUnit("Other");
    world.RunFrames(2);
    ASSERT_EQ(GameManager::airEnemies.size(), 2u);
    const int killsBefore = hero->killedEnemys;
    // 150 is more than the 100 health, so this single hit kills. The unit leaves the list and is
    // counted within the same call, with no frame in between.
    u->HitByBullet(150);
    EXPECT_TRUE(u->isDead);
    ASSERT_EQ(GameManager::airEnemies.size(), 1u);
    EXPECT_EQ(GameManager::airEnemies[0].get(), other->gameObject());
    EXPECT_EQ(hero->killedEnemys, killsBefore + 1);
    EXPECT_EQ(GameManager::gameState, GameManager::GameState::InGame);
    // Without a new frame the one-hit guard alone would reject the next hit, and the check on dead
    // units would not be reached.
    world.RunFrames(1);
    u->HitByBullet(10);  // dead: no second report
    EXPECT_EQ(hero->killedEnemys, killsBefore + 1);
    // This was the last listed enemy, so its report also moves the game state on to PreWin.
    other->HitByBullet(100);
    EXPECT_TRUE(GameManager::airEnemies.empty());
    EXPECT_EQ(GameManager::gameState, GameManager::GameState::PreWin);
}

TEST_F(EnemyUnitProtocolTest, AimPointsFollowCover) {
    auto* hc = eng::GameObject::Create("HeroCtl")->AddComponent<HeroController>();
    HeroController::Instance = hc;
    auto* targets = eng::GameObject::Create("Targets");
    auto* misses = eng::GameObject::Create("Misses");
    for (int k = 0; k < 3; ++k) {
        eng::GameObject::Create("t", targets->transform());
        eng::GameObject::Create("m", misses->transform());
    }
    hc->targetPoints = targets;
    hc->missPoints = misses;
    eng::Ref<eng::GameObject> tc, mc;
    // Both containers are read through HeroController::Instance, so it has to be assigned and
    // filled beforehand.
    EnemyUnitProtocol::TakeHeroAimPoints(tc, mc);
    ASSERT_EQ(tc.get(), targets);
    bool tank = false;
    hc->isInCover = false;
    eng::Transform* pick = EnemyUnitProtocol::PickAimPoint(tc, mc, tank);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->parent(), targets->transform());
    EXPECT_TRUE(tank);
    hc->isInCover = true;  // the hero hid after the pick
    // An aim point chosen earlier is checked again at the moment of the shot. Since the hero is
    // now covered, a miss point replaces it and the tank flag is cleared.
    pick = EnemyUnitProtocol::AimPointForShot(pick, tc, mc, tank);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->parent(), misses->transform());
    EXPECT_FALSE(tank);
    // A pick that already belongs to the miss points is returned unchanged, so repeating the check
    // does not choose again.
    EXPECT_EQ(EnemyUnitProtocol::AimPointForShot(pick, tc, mc, tank), pick);
    // An empty container skips the shot.
    auto* empty = eng::GameObject::Create("Empty");
    // The hero is still in cover, so the miss container is the one consulted. It has no children,
    // and the full target container is not used instead.
    EXPECT_EQ(EnemyUnitProtocol::PickAimPoint(tc, empty, tank), nullptr);
}

TEST_F(EnemyUnitProtocolTest, LineOfFireOpensOnlyForHeroGroundMissPointOrNothing) {
    struct Row { const char* tag; bool open; };
    const Row rows[] = {{"Hero tank", true}, {"Ground", true}, {"MissPoint", true}, {"Untagged", false}, {"Robot", false}};
    auto* aim = eng::GameObject::Create("Aim");
    aim->transform()->SetPosition({0, 0, 20});
    EXPECT_TRUE(EnemyUnitProtocol::CheckIfCanShoot({0, 0, 0}, aim->transform()));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        auto* wall = eng::GameObject::Create("Wall");
        wall->SetTag(r.tag);
        // The wall stands halfway to the aim point at z = 20, so its tag alone decides the result.
        wall->transform()->SetPosition({0, 0, 10});
        wall->AddComponent<eng::BoxCollider>();
        world.RunFrames(1);
        EXPECT_EQ(EnemyUnitProtocol::CheckIfCanShoot({0, 0, 0}, aim->transform()), r.open);
        eng::Object::DestroyImmediate(wall);
        world.RunFrames(1);
    }
    // Without an aim point there is no line of fire, so the answer is false.
    EXPECT_FALSE(EnemyUnitProtocol::CheckIfCanShoot({0, 0, 0}, nullptr));
}

TEST(EnemyUnitArrowTest, AlphaStaysWithinZeroAndOne) {
    struct Row { float px; float alpha; };
    // Between the ends alpha rises by (0.99 - 0.492) / 60 = 0.0083 per pixel. Carried back to 380
    // that line gives 0.492 - 60 x 0.0083 = -0.006, which has to come out as 0. From 501 on the
    // value is exactly full.
    const Row rows[] = {{0, 0}, {379, 0}, {380, 0}, {381, 0.0023f}, {440, 0.492f}, {500, 0.99f}, {501, 1}, {2000, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.px);
        const float a = OffScreenArrow::AlphaFor(r.px);
        EXPECT_NEAR(a, r.alpha, 1e-3f);
        EXPECT_GE(a, 0.0f);
        EXPECT_LE(a, 1.0f);
    }
}

TEST_F(EnemyUnitProtocolTest, BrakesIntoAWaitPointStandsForItsTimeAndLeaves) {
    auto* c = Route("Route", 20, {"a", "b W", "c", "d"});
    RouteProgressTracker tr;
    tr.circuit = c;
    WaypointBraking br;
    br.aircraftMaxSpeed = 10;
    Vector3 pos(0, 0, 0);
    tr.lastPosition = pos;
    const float dt = 0.02f;
    bool braking = false, stopped = false;
    float t = 0, stopAt = -1;
    // The cap of 2000 steps is 40 s of simulated time, so a unit that never stops fails the
    // assertion below instead of hanging the test.
    for (int step = 0; step < 2000 && !stopped; ++step) {
        t += dt;
        auto r = br.Step(tr, pos, dt, t, braking);
        // Step is told whether the unit was already braking, so its last result must be carried
        // into the next call.
        braking = r != WaypointBraking::Result::Moving;
        if (r == WaypointBraking::Result::Stopped) {
            stopped = true;
            stopAt = t;
            break;
        }
        // Move along the first edge at the commanded speed and let progress follow.
        pos.x += br.aircraftSpeed * dt;
        tr.progressDistance = pos.x;
    }
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(br.isStoped);
    EXPECT_EQ(br.aircraftSpeed, 0);
    // Closing in it took the braking value as its speed, then lost 3 per second past the point.
    EXPECT_GT(pos.x, 20);
    EXPECT_LT(pos.x, 27);
    EXPECT_EQ(br.nextPointType, WaypointCircuit::Code::Wait);
    ASSERT_TRUE(br.nextPoint);
    EXPECT_EQ(br.nextPoint->gameObject()->name(), "b W");  // held while braking
    // The wait must be exceeded, not just reached: exactly 2.0 s after the stop is refused and
    // 2.01 s is accepted.
    EXPECT_FALSE(br.TryLeave(tr, stopAt + 2.0f, 2.0f));  // not yet past its time
    EXPECT_TRUE(br.TryLeave(tr, stopAt + 2.01f, 2.0f));
    EXPECT_FALSE(br.isStoped);
    // Leaving also clears the braking memory, so the next waypoint is approached with fresh
    // distances.
    EXPECT_EQ(br.lastDistance, WaypointBraking::kNoDistance);
    EXPECT_EQ(br.slowDownDistance, 999);
}

TEST_F(EnemyUnitProtocolTest, AStopPointIsNeverLeft) {
    auto* c = Route("Route", 20, {"a", "b S", "c", "d"});
    RouteProgressTracker tr;
    tr.circuit = c;
    // Progress 15 lies on the first edge, 5 short of the stop point, while the position is already
    // at that point.
    tr.progressDistance = 15;
    WaypointBraking br;
    br.aircraftMaxSpeed = 10;
    br.aircraftSpeed = 1;
    const Vector3 at(20, 0, 0);
    WaypointBraking::Result r = WaypointBraking::Result::Moving;
    for (int k = 0; k < 500 && r != WaypointBraking::Result::Stopped; ++k)
        r = br.Step(tr, at, 0.02f, 0.02f * float(k), r != WaypointBraking::Result::Moving);
    ASSERT_EQ(r, WaypointBraking::Result::Stopped);
    EXPECT_EQ(br.nextPointType, WaypointCircuit::Code::Stop);
    // Even a huge time with a zero wait does not release a stop point, unlike a wait point.
    EXPECT_FALSE(br.TryLeave(tr, 1e6f, 0));
}

TEST_F(EnemyUnitProtocolTest, OutsideTheBrakingZoneTheUnitKeepsFlying) {
    auto* c = Route("Route", 20, {"a", "b W", "c", "d"});
    RouteProgressTracker tr;
    tr.circuit = c;
    tr.progressDistance = 15;
    WaypointBraking br;
    br.aircraftMaxSpeed = 10;
    const Vector3 farAway(20, 0, 5);  // squared distance 25 > 0.4 * 10
    bool braking = false;
    for (int k = 0; k < 100; ++k) {
        // The result is Braking because the next waypoint calls for it, yet the speed is not
        // reduced until the unit is close: the limit of 4 on the squared distance means 2 units,
        // and this one stays 5 away.
        EXPECT_EQ(br.Step(tr, farAway, 0.02f, 0.02f * float(k), braking), WaypointBraking::Result::Braking);
        braking = true;
    }
    EXPECT_FLOAT_EQ(br.aircraftSpeed, 10);
}

}  // namespace
}  // namespace tg::test

namespace tg::test {
namespace {

TEST(EnemyUnitArrowTest, PointsAtAUnitAwayFromTheScreenCentreAndFadesInWithDistance) {
    // This test has no fixture, so it needs a world of its own before the first object is created.
    eng::World world;
    auto* camObj = eng::GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->SetPixelSize(1920, 1080);
    OffScreenArrow arrow;
    auto* a = eng::GameObject::Create("Arrow");
    arrow.arrow = a;
    arrow.canvasGroupArrow = a->AddComponent<eng::CanvasGroup>();
    // Starting at half alpha shows that the zero below was set by Track and was not simply the
    // initial value.
    arrow.canvasGroupArrow->SetAlpha(0.5f);

    arrow.Track({0, 0, 10}, 0.02f);  // straight ahead: at the centre
    EXPECT_EQ(arrow.canvasGroupArrow->alpha(), 0.0f);

    // Far to the right: fully shown, turning toward angle 0 about z.
    for (int k = 0; k < 200; ++k) arrow.Track({100, 0, 10}, 0.05f);
    // 200 calls of 0.05 s give the arrow 10 s, enough to finish a gradual turn before its angle is
    // read.
    EXPECT_EQ(arrow.canvasGroupArrow->alpha(), 1.0f);
    EXPECT_NEAR(a->transform()->eulerAngles().z, 0.0f, 1.0f);
    // Far above: the arrow turns to 90 degrees.
    for (int k = 0; k < 200; ++k) arrow.Track({0, 100, 10}, 0.05f);
    EXPECT_NEAR(a->transform()->eulerAngles().z, 90.0f, 1.0f);
    arrow.Hide();
    EXPECT_EQ(arrow.canvasGroupArrow->alpha(), 0.0f);
}

}  // namespace
}  // namespace tg::test
