/*
 * Spawns landing boats and gunboats in a simulated world and checks braking, route changes, the
 * landing of troops, gun aim, following and sinking. The tests set a boat's route and speed fields
 * directly, then either call one method by hand to see a single step or let the world run frames.
 * LateStart acts as the alarm: it changes the boat's state, and the route change follows in a
 * later physics step. The GameManager lists are static and outlive a table row, so tests that loop
 * over rows with live boats destroy them and clear the lists before the next row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "enemies/vehicles_naval/BoatDesant.h"
#include "enemies/vehicles_naval/BoatMachineGun.h"
#include "enemies/vehicles_naval/BoatMovement.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "support/VehicleFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;
using S = BoatMovement::BoatStates;
using Logic = BoatMovement::BoatIdleLogic;

class BoatTest : public VehicleFixture {
protected:
    // A loop through the named points, flat on the water.
    WaypointCircuit* Route(const std::vector<std::pair<std::string, Vector3>>& points) {
        // The base method has to be named with its class, because this one-argument version hides
        // it from unqualified calls. Point names carry meaning: the boats halt or change route at
        // the point called "S".
        return VehicleFixture::Route("Route", points);
    }
    template <class T> T* Make(const char* path, Vector3 at = {}, eng::Quaternion rot = eng::Quaternion::identity()) {
        eng::GameObject* go = Spawn(path, at, rot);
        // Null comes back when the spawn fails or the spawned object has no T.
        return go ? go->GetComponent<T>() : nullptr;
    }
    BoatDesant* Landing(Vector3 at = {}) { return Make<BoatDesant>("EnemyNaval/LandingBoat", at); }
    BoatMachineGun* Gunboat(Vector3 at = {}, eng::Quaternion rot = eng::Quaternion::identity()) {
        return Make<BoatMachineGun>("EnemyNaval/Gunboat", at, rot);
    }
};

TEST_F(BoatTest, BrakingNeverDropsBelowTwoUntilPastThenLosesFivePerSecond) {
    struct Row { float d, last, speed, max; float speedAfter, lastAfter; bool stopped; };
    // Brake gets a 0.02 s step. Row one gains 0.2 to reach 0.7 and is lifted to the floor of 2.
    // Row three is 1 away, less than half of 6, so the speed becomes the distance, again lifted to
    // 2. Row four has moved from 2.5 out to 3, so it loses 5 x 0.02 = 0.1. Row five falls to 0.05,
    // which counts as standing.
    const Row rows[] = {
        {10, 99, 0.5f, 6, 2, 10, false},     // far: accelerates, floor 2
        {10, 99, 3, 6, 3.2f, 10, false},     // far and fast: accelerates on
        {1, 2, 4, 6, 2, 1, false},           // closer than half the top speed: the distance, floor 2
        {3, 2.5f, 3, 6, 2.9f, 2.5f, false},  // past its closest point: 5 per second
        {3, 2.5f, 0.15f, 6, 0, 2.5f, true},  // below 0.1: standing
    };
    auto* point = eng::GameObject::Create("S")->transform();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.d);
        BoatMovement b;
        b.nextPoint = point;
        b.boatSpeed = r.speed;
        b.boatMaxSpeed = r.max;
        // This is the smallest distance reached so far. It follows the boat in, but keeps its
        // value once the boat moves away: 2.5 stays 2.5 at distance 3. The 99 makes any shorter
        // distance count as still approaching.
        b.lastDistance = r.last;
        eng::Transform* me = eng::GameObject::Create("boat")->transform();
        // The point stays at the origin, so the distance Brake measures is exactly r.d.
        me->SetPosition({0, 0, -r.d});
        b.Brake(*me, 0.02f, 7);
        EXPECT_NEAR(b.boatSpeed, r.speedAfter, 1e-4f);
        EXPECT_FLOAT_EQ(b.lastDistance, r.lastAfter);
        EXPECT_EQ(b.isStoped, r.stopped);
        // The 7 passed to Brake as the current time is stored only in the step that brings the
        // boat to a halt.
        EXPECT_EQ(b.lastStopTime, r.stopped ? 7.0f : 0.0f);
    }
}

TEST_F(BoatTest, AnIdleLoopPassesItsStopPointUntilTheAlarmThenLeavesThereForTheMidRoute) {
    hc->transform()->SetPosition({0, 1, -300});
    // The four legs are about 28.3 units each, 113 in all. At the idle speed of 4 the boat covers
    // about 160 units in 40 s, so it has gone by "S" before the alarm.
    WaypointCircuit* loop = Route({{"a", {0, 0, 0}}, {"b", {20, 0, 20}}, {"S", {0, 0, 40}}, {"d", {-20, 0, 20}}});
    WaypointCircuit* mid = Route({{"m0", {0, 0, 40}}, {"m1", {0, 0, 60}}, {"S", {0, 0, 80}}});
    // A yaw of 45 degrees points the bow along the first leg, from (0, 0) to (20, 20).
    BoatMachineGun* g = Gunboat({0, 0, 0}, eng::Quaternion::Euler(0, 45, 0));
    g->boat.idleLogic = Logic::IdleWayPoints;
    g->boat.circuitIdle = loop;
    g->boat.midCircuit = mid;
    g->boat.circuitAtack = mid;
    g->boat.idleBoatSpeed = 4;
    g->boat.boatRotationSpeed = 3;
    world.RunSeconds(40);  // more than a lap: the stop point is passed
    ASSERT_EQ(g->boat.boatState, S::IdleMoving);
    // The alarm must not pull the boat off the loop at once; it goes on as IdleMoving until it
    // comes to "S".
    g->LateStart();
    Vector3 leftAt;
    for (int f = 0; f < 60 * 60 && g->boat.boatState == S::IdleMoving; ++f) {
        world.Frame(1.0 / 60);
        // Read after the frame has run, so when the loop ends this holds the position in the frame
        // that changed the state.
        leftAt = g->transform()->position();
    }
    ASSERT_EQ(g->boat.boatState, S::ActionMovingToMidPoint);
    EXPECT_EQ(g->boat.route.circuit.get(), mid);
    const float dx = leftAt.x, dz = leftAt.z - 40;
    // The limit applies to the squared distance from "S" at z 40. An attack speed of 6, for
    // example, would allow 6.5, or about 2.5 units.
    EXPECT_LT(dx * dx + dz * dz, g->boat.atackBoatSpeed + 0.5f);
}

TEST_F(BoatTest, ABoatStandingAtTheMidPointTakesTheAttackRouteInTheFirstStepAfterTheAlarm) {
    hc->transform()->SetPosition({0, 1, -300});
    WaypointCircuit* mid = Route({{"m0", {0, 0, 0}}, {"m1", {0, 0, 10}}, {"S", {0, 0, 20}}, {"m3", {10, 0, 10}}});
    WaypointCircuit* attack = Route({{"a0", {0, 0, 20}}, {"a1", {0, 0, 40}}, {"S", {0, 0, 60}}, {"a3", {10, 0, 30}}});
    BoatDesant* b = Landing();
    b->boat.idleLogic = Logic::IdleToMid;
    b->boat.midCircuit = mid;
    b->boat.circuitAtack = attack;
    b->boat.idleBoatSpeed = 4;
    // The 20 units to "S" take about 5 s at speed 4, which leaves ample time to brake and stand
    // still.
    world.RunSeconds(20);
    ASSERT_EQ(b->boat.boatState, S::IdleMovingToMidPoint);
    ASSERT_TRUE(b->boat.isStoped);
    EXPECT_NEAR(b->transform()->position().z, 20, 3);
    b->LateStart();
    // The alarm alone changes only the state. The attack route is taken in the physics step that
    // follows, because the boat already stands at the mid point.
    EXPECT_EQ(b->boat.boatState, S::ActionMovingToMidPoint);
    b->FixedUpdate();
    EXPECT_EQ(b->boat.boatState, S::ActionMoving);
    EXPECT_EQ(b->boat.route.circuit.get(), attack);
    EXPECT_FALSE(b->boat.isStoped);
    EXPECT_FALSE(b->isDesantSend);
}

TEST_F(BoatTest, TroopsLandOnlyWhenTheBoatStandsOnItsAttackRouteAfterTheAlarm) {
    struct Row { S state; bool alarm, stopped, lands; };
    // Each of the last three rows breaks one or more of the conditions for landing: being on the
    // attack route, alarmed and standing.
    const Row rows[] = {{S::ActionMoving, true, true, true},
                        {S::ActionMovingToMidPoint, true, true, false},
                        {S::ActionMoving, true, false, false},
                        {S::IdleMovingToMidPoint, false, true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.state));
        BoatDesant* b = Landing({0, 0, 60});
        world.RunFrames(2);
        ASSERT_EQ(b->parts.soldiers.size(), 3u);
        std::vector<Soldier*> troops;
        // The pointers are copied because a landing empties parts.soldiers, and the men still have
        // to be checked afterwards.
        for (const auto& s : b->parts.soldiers) troops.push_back(s->GetComponent<Soldier>());
        b->boat.boatState = r.state;
        b->boat.isAlarm = r.alarm;
        b->boat.isStoped = r.stopped;
        b->Update();
        EXPECT_EQ(b->isDesantSend, r.lands);
        EXPECT_EQ(b->parts.soldiers.empty(), r.lands);
        // A boat that has landed its troops is held in place by making its body kinematic.
        EXPECT_EQ(b->GetComponent<eng::Rigidbody>()->isKinematic(), r.lands);
        for (Soldier* s : troops) {
            EXPECT_EQ(s->isDesant, !r.lands);
            EXPECT_EQ(s->transform()->IsChildOf(b->transform()), !r.lands);
        }
        // Sunk afterwards: troops ashore live on, those aboard die with it.
        b->HitByBullet(eng::RaycastHit{}, 1000);
        for (Soldier* s : troops) EXPECT_EQ(s->soldierState == Soldier::SoldierStates::Dead, !r.lands);
        // These references turn null when a soldier is destroyed, so the loop after the 8 s wait
        // can skip the removed ones. The raw pointers in troops could not show that.
        std::vector<eng::Ref<Soldier>> left(troops.begin(), troops.end());  // the dead are removed meanwhile
        world.RunSeconds(8);
        for (const auto& s : left)
            if (Soldier* soldier = s.get()) eng::Object::DestroyImmediate(soldier->gameObject());
        GameManager::tanks.clear();
        GameManager::soldiers.clear();
    }
}

TEST_F(BoatTest, TheGunPointsUpInsideItsDeadZoneOnly) {
    struct Row { float yaw; bool up; };
    // Both ends are exclusive: 130 and 230 themselves still let the gun aim.
    const Row rows[] = {{129.9f, false}, {130, false}, {130.1f, true}, {229.9f, true}, {230, false}};
    for (const Row& r : rows) EXPECT_EQ(BoatMachineGun::InDeadZone(r.yaw), r.up) << r.yaw;

    // Hero ahead of the bow: the gun aims and fires; astern: it points up and stays silent.
    struct Aim { Vector3 hero; bool up; };
    // A hero at z -30 is at yaw 180 from the bow, well inside the zone from 130 to 230.
    const Aim aims[] = {{{0, 1, 30}, false}, {{0, 1, -30}, true}};
    for (const Aim& a : aims) {
        SCOPED_TRACE(a.hero.z);
        hc->transform()->SetPosition(a.hero);
        hero->transform()->SetPosition(a.hero);
        // Controller, hero and target point move together, so they agree on where the hero is.
        hc->targetPoints->transform()->GetChild(0)->SetPosition(a.hero);
        BoatMachineGun* g = Gunboat();
        world.RunFrames(2);
        g->LateStart();
        int bullets = 0;
        for (int f = 0; f < 60 * 3; ++f) {
            world.Frame(1.0 / 60);
            // The peak is kept because bullets disappear again; a count taken only at the end
            // could miss them.
            bullets = std::max(bullets, int(eng::FindObjectsOfType<SoldierBullet>().size()));
        }
        EXPECT_EQ(g->isGunUp, a.up);
        EXPECT_EQ(bullets > 0, !a.up);
        eng::Object::DestroyImmediate(g->gameObject());
        GameManager::tanks.clear();
        // Bullets in flight are counted across the whole scene, so they need time to go before the
        // next row, which expects none.
        world.RunSeconds(3);
    }
}

TEST_F(BoatTest, AFollowBoatSlowsTheGunboatWhenCloseAndSpeedsItUpWhenFar) {
    struct Row { float sqDistance; int direction; };  // -1 toward idle speed, 0 kept, +1 toward attack speed
    // The band from 100 to 150, both ends included, keeps the speed. That is a distance of 10 to
    // about 12.2 units.
    const Row rows[] = {{99, -1}, {100, 0}, {150, 0}, {151, 1}};
    BoatMachineGun* g = Gunboat();
    auto* leader = eng::GameObject::Create("Leader")->transform();
    g->parts.followBoat = leader;
    g->boat.idleBoatSpeed = 2;
    g->boat.atackBoatSpeed = 6;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sqDistance);
        leader->SetPosition({std::sqrt(r.sqDistance), 0, 0});
        // Set again for each row, since CheckFollowShip changes it. Starting at 4, half way to 2
        // gives 3 and half way to 6 gives 5.
        g->boat.boatMaxSpeed = 4;
        g->CheckFollowShip(0.1f);
        EXPECT_NEAR(g->boat.boatMaxSpeed, 4 + r.direction * 1.0f, 1e-4f);  // half way at 5 x 0.1
    }
}

TEST_F(BoatTest, OneHeroShellSinksABoatAndItsCrewDiesWithIt) {
    BoatMachineGun* g = Gunboat({0, 0, 0});
    BoatMachineGun* spare = Gunboat({30, 0, 0});  // the level goes on
    world.RunFrames(2);
    Soldier* gunner = g->parts.soldier->GetComponent<Soldier>();
    const int kills = hero->killedEnemys;
    // The second argument is target minus start, so the shell flies from (0, 3, 30) at a point
    // 0.45 above the boat's origin.
    ASSERT_TRUE(FireShell({0, 3, 30}, Vector3(0, 0.45f, 0) - Vector3(0, 3, 30)));
    ASSERT_TRUE(g->IsDead());
    EXPECT_EQ(hero->killedEnemys, kills + 2);  // the boat and its gunner
    EXPECT_EQ(gunner->soldierState, Soldier::SoldierStates::Dead);
    EXPECT_EQ(GameManager::tanks.size(), 1u);
    eng::GameObject* hull = eng::GameObject::Find("Boat_body");
    ASSERT_TRUE(hull);
    ASSERT_TRUE(hull->GetComponent<eng::Rigidbody>());
    EXPECT_FLOAT_EQ(hull->GetComponent<eng::Rigidbody>()->mass(), 30);
    g->HitByBullet(eng::RaycastHit{}, 100);  // hits on the wreck change nothing
    EXPECT_EQ(hero->killedEnemys, kills + 2);
    world.RunSeconds(0.7);
    EXPECT_TRUE(hull->GetComponent<eng::BoxCollider>());
    EXPECT_EQ(hull->transform()->childCount(), 0);
    eng::Object::DestroyImmediate(spare->gameObject());
}

TEST_F(BoatTest, AKilledBoatStaysStillWhenItsAlarmDelayEnds) {
    BoatMachineGun* g = Gunboat();
    g->boat.timeOutAfterAlarm = 1;
    world.RunFrames(2);
    gm->FirstPlayerShoot();
    g->HitByBullet(eng::RaycastHit{}, 100);
    // Two seconds run past the one-second alarm delay that the first shot started. The boat died
    // inside that delay, so its end must neither set the alarm nor replace the Dead state.
    world.RunSeconds(2);
    EXPECT_FALSE(g->boat.isAlarm);
    EXPECT_EQ(g->boat.boatState, S::Dead);
}

}  // namespace
}  // namespace tg::test
