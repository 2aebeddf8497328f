/*
 * Drives jeeps through a simulated world frame by frame and checks how they follow a route, react
 * to the alarm and come apart when destroyed. Two tests skip the jeep and step the braking and
 * engine sound helpers by hand with fixed time steps. Most scenarios loop over a table of rows
 * inside one test, so the world and the static lists in GameManager and LevelContainer carry over
 * from row to row. Each such row therefore has to clean up after itself before the next one spawns
 * anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "enemies/air_foot/WaypointBraking.h"
#include "enemies/vehicles_naval/DestroyJeep.h"
#include "enemies/vehicles_naval/Jeep.h"
#include "enemies/vehicles_naval/VehicleEngineMix.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "support/VehicleFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;
using S = Jeep::JeepStates;

class JeepTest : public VehicleFixture {
protected:
    // A long straight loop up +z and back, its third point named `code`.
    WaypointCircuit* Straight(const std::string& code) {
        // The named point has index 2 and lies 40 units up the route, the figure the stopping
        // tests rely on. E is set 4 units aside so the way back does not retrace the way out.
        return Route("Route",
                     {{"A", {0, 0, 0}}, {"B", {0, 0, 20}}, {code, {0, 0, 40}}, {"D", {0, 0, 60}}, {"E", {4, 0, 30}}});
    }
    Jeep* Make(Vector3 at = {}) {
        eng::GameObject* go = Spawn("EnemyVehicles/Jeep", at);
        return go ? go->GetComponent<Jeep>() : nullptr;
    }
};

TEST_F(JeepTest, StopsAtWaitPointsWaitsAndDrivesOnButStaysAtStopPoints) {
    struct Row { const char* code; bool leaves; };
    // A W anywhere in the code makes the jeep leave again, even next to an S; only a bare S holds
    // it for good.
    const Row rows[] = {{"W", true}, {"S", false}, {"WS", true}, {"SW", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        hc->transform()->SetPosition({0, 1, -300});
        Jeep* j = Make();
        j->idleLogic = Jeep::JeepIdleLogic::IdleWayPoints;
        j->circuitIdle = Straight(r.code);
        j->idleJeepSpeed = 6;
        float stoppedAt = -1, leftAt = -1;
        // Ends at the first departure, so only the row that never leaves runs the full 20
        // simulated seconds. Both times stay at -1 until their event is seen, which is how the S
        // row proves that nothing happened.
        for (int f = 0; f < 60 * 20 && leftAt < 0; ++f) {
            world.Frame(1.0 / 60);
            if (stoppedAt < 0 && j->JeepState() == S::Stop) stoppedAt = eng::Time::time();
            if (stoppedAt >= 0 && j->JeepState() == S::IdleMoving) leftAt = eng::Time::time();
        }
        ASSERT_GE(stoppedAt, 0);
        EXPECT_NEAR(j->transform()->position().z, 40, 2.5f);
        EXPECT_EQ(j->jeepSpeed(), 0);
        if (r.leaves) {
            // 0.05 s is three frames of 1/60 s, since both moments are only noticed at the end of
            // a frame.
            EXPECT_NEAR(leftAt - stoppedAt, j->waitTime, 0.05f);
            world.RunSeconds(2);
            EXPECT_GT(j->transform()->position().z, 42);
        } else {
            EXPECT_LT(leftAt, 0);
            EXPECT_EQ(j->JeepState(), S::Stop);
        }
        eng::Object::DestroyImmediate(j->gameObject());
        // The list is static and outlives the row; an entry left here would still be counted as a
        // jeep in the next one.
        GameManager::jeeps.clear();
    }
}

TEST_F(JeepTest, AtTheAlarmAShootAtPointJeepHaltsWhereItIsAndKeepsItsSpeed) {
    hc->transform()->SetPosition({0, 1, -300});
    Jeep* j = Make();
    j->idleLogic = Jeep::JeepIdleLogic::IdleWayPoints;
    j->circuitIdle = Straight("W");
    j->idleJeepSpeed = 3;
    world.RunSeconds(2);
    ASSERT_EQ(j->JeepState(), S::IdleMoving);
    const float speed = j->jeepSpeed();
    ASSERT_GT(speed, 0.5f);
    gm->FirstPlayerShoot();
    world.RunFrames(2);
    EXPECT_TRUE(j->isAlarm);
    EXPECT_EQ(j->JeepState(), S::Action);
    // Taken after the alarm has had two frames to act, so the exact comparison below covers only
    // the halted phase.
    const Vector3 at = j->transform()->position();
    world.RunSeconds(1);
    EXPECT_EQ(j->transform()->position(), at);
    // The speed field keeps its old value while the position is frozen, so a non-zero jeepSpeed()
    // does not prove that the jeep moves.
    EXPECT_EQ(j->jeepSpeed(), speed);
    EXPECT_EQ(j->jeepMaxSpeed(), j->atackJeepSpeed);
}

TEST_F(JeepTest, TheGunnerFiresOnlyWhileAShootAtPointsJeepStands) {
    struct Row { bool shootAtPoints; bool fires; };
    // Since this route never lets the jeep stand, the gunner must fire when shootAtPoints is off
    // and stay silent when it is on.
    const Row rows[] = {{false, true}, {true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shootAtPoints);
        Jeep* j = Make({0, 0, 5});
        j->shootAtPoints = r.shootAtPoints;
        j->idleLogic = Jeep::JeepIdleLogic::IdleWayPoints;
        j->circuitIdle = Straight("A");  // no wait or stop point: it never stands
        j->idleJeepSpeed = 0.6f;
        world.RunFrames(2);
        gm->FirstPlayerShoot();
        j->atackLogic = Jeep::JeepAtackLogic::AtackWayPoints;
        j->circuitAtack = j->circuitIdle;
        int shots = 0;
        for (int f = 0; f < 60 * 8; ++f) {
            world.Frame(1.0 / 60);
            // Holds the largest number of bullets alive at one time, not the number fired; the
            // check only needs to know whether it rose above zero.
            shots = std::max(shots, int(eng::FindObjectsOfType<SoldierBullet>().size()));
        }
        EXPECT_EQ(shots > 0, r.fires);
        eng::Object::DestroyImmediate(j->gameObject());
        GameManager::jeeps.clear();
        // The next row expects no shots at all, so a bullet still in flight from this one would
        // make it fail.
        world.RunSeconds(4);
    }
}

TEST_F(JeepTest, OvershotPointBrakesToAStop) {
    WaypointCircuit* c = Straight("W");
    RouteProgressTracker tracker;
    tracker.circuit = c;
    WaypointBraking b;
    b.horizontal = b.missedPointTest = true;
    b.aircraftMaxSpeed = 2;
    b.aircraftSpeed = 1;
    b.nextPointId = 2;
    b.nextPoint = c->Waypoints()[2];
    b.nextPointType = WaypointBraking::PointType::Wait;
    b.lastDistance = 1.5f;                             // it came this close
    tracker.progressDistance = c->distances[2] + 0.5f;  // and went past
    // Horizontally this is 2 units past the point at z = 40, more than the closest approach of
    // 1.5. With the height counted it would be about 5.4.
    const Vector3 beyond(0, 5, 42);                     // height does not count
    int steps = 0;
    while (b.Step(tracker, beyond, 0.02f, 1, true) != WaypointBraking::Result::Stopped && steps < 100) ++steps;
    // The call that returns Stopped ends the loop uncounted, hence the + 1. Each step takes off 3
    // * 0.02 = 0.06, so 14 steps leave 0.16 and the fifteenth brings it to the threshold.
    EXPECT_EQ(steps + 1, 15);  // 3 per second from 1 to below 0.1
    EXPECT_TRUE(b.isStoped);
    EXPECT_FLOAT_EQ(b.lastDistance, 1.5f);

    // Not past it: the closest approach is held instead.
    WaypointBraking held = b;
    // The copy carries over the stopped state and the spent speed, so both are reset; lastDistance
    // stays at 1.5 on purpose.
    held.isStoped = false;
    held.aircraftSpeed = 1;
    // Progress is now one unit short of the point although the position is unchanged, so it is the
    // tracker's progress that decides whether the point was missed.
    tracker.progressDistance = c->distances[2] - 1;
    EXPECT_EQ(held.Step(tracker, beyond, 0.02f, 1, true), WaypointBraking::Result::Braking);
    EXPECT_FLOAT_EQ(held.aircraftSpeed, 1.5f);
}

TEST(VehicleEngineMixTest, IdleLoopUpWhileStandingFastLoopUpAndPitchedWhileDriving) {
    eng::World world;
    auto* go = eng::GameObject::Create("Vehicle");
    VehicleEngineMix mix;
    auto loop = eng::AudioClip::Create("loop", 2);
    for (auto* slot : {&mix.engineIdleSound, &mix.engineFastSound}) {
        auto* s = go->AddComponent<eng::AudioSource>();
        s->clip = loop;
        s->loop = true;
        s->SetVolume(0.2f);
        *slot = s;
    }
    mix.engineIdleMaxVolume = 0.8f;
    mix.engineFastMaxVolume = 0.6f;
    mix.pitch = 1;
    mix.pitchDelta = 0.3f / 4;
    struct Row { float v; float idle, fast, pitch; };
    // Pitch is 1 + 0.075 * v, for example 1 + 0.075 * 2 = 1.15, and it follows the speed even
    // while the fast loop is silent. The last row comes after a driving one and so checks the fade
    // back to idle.
    const Row rows[] = {{0, 0.8f, 0, 1}, {0.5f, 0.8f, 0, 1.0375f}, {2, 0, 0.6f, 1.15f}, {0.4f, 0.8f, 0, 1.03f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.v);
        // 100 steps of 0.02 s give the volumes two seconds to settle from wherever the previous
        // row left them.
        for (int i = 0; i < 100; ++i) mix.Step(0.02f, r.v);
        EXPECT_NEAR(mix.engineIdleSound->volume(), r.idle, 1e-4f);
        EXPECT_NEAR(mix.engineFastSound->volume(), r.fast, 1e-4f);
        EXPECT_NEAR(mix.engineFastSound->pitch(), r.pitch, 1e-4f);
    }
    mix.Play();
    mix.Stop();
    EXPECT_FALSE(mix.engineIdleSound->isPlaying());
    mix.Play();
    EXPECT_TRUE(mix.engineFastSound->isPlaying());
}

TEST_F(JeepTest, WreckFreesTheCrewAndBreaksTheBodyIntoDebrisWeighedByTheTanksLeft) {
    struct Row { int tanks; float mass; };
    // The mass changes between one and two listed tanks; none and one give the same result.
    const Row rows[] = {{0, 200}, {1, 200}, {2, 130}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tanks);
        std::vector<eng::GameObject*> others;
        for (int k = 0; k < r.tanks; ++k) GameManager::tanks.emplace_back(others.emplace_back(eng::GameObject::Create("Other")));
        Jeep* j = Make();
        Jeep* spare = Make({20, 0, 0});  // the level goes on
        world.RunFrames(1);
        // Crew and parts are looked up while the jeep is whole, because its death detaches gunner
        // and driver and they can no longer be reached through its hierarchy.
        Soldier* gunner = j->soldier->GetComponent<Soldier>();
        eng::GameObject* driver = j->soldierSitting.get();
        eng::Transform* body = j->transform()->GetChild(0);
        eng::GameObject* hood = body->Find("Hood")->gameObject();
        const int kills = hero->killedEnemys;
        j->HitByBullet(eng::RaycastHit{}, 60);
        j->HitByBullet(eng::RaycastHit{}, 60);  // the same frame: counted once
        EXPECT_EQ(j->health, 40);
        world.RunFrames(1);
        // A new frame has begun, so this hit counts: 40 health left against 60 damage kills.
        j->HitByBullet(eng::RaycastHit{}, 60);
        ASSERT_TRUE(j->IsDead());
        EXPECT_EQ(hero->killedEnemys, kills + 1);
        EXPECT_EQ(GameManager::jeeps.size(), 1u);
        EXPECT_EQ(gunner->soldierState, Soldier::SoldierStates::Dead);
        EXPECT_FALSE(gunner->transform()->IsChildOf(j->transform()));
        EXPECT_FALSE(driver->transform()->parent());
        for (const char* part : {"body", "saddle"}) {
            auto* found = eng::GameObject::Find(part);
            ASSERT_TRUE(found) << part;
            ASSERT_TRUE(found->GetComponent<eng::Rigidbody>());
            EXPECT_FLOAT_EQ(found->GetComponent<eng::Rigidbody>()->mass(), r.mass);
            EXPECT_FLOAT_EQ(found->GetComponent<eng::Rigidbody>()->drag(), 0.5f);
        }
        EXPECT_TRUE(hood->GetComponent<eng::BoxCollider>());
        // The shadow's removal and the driver's release are checked one frame after the killing
        // hit, not straight after it.
        world.RunFrames(1);
        EXPECT_FALSE(body->Find("Body Shadow"));
        for (auto* rb : driver->GetComponentsInChildren<eng::Rigidbody>(true)) EXPECT_FALSE(rb->isKinematic());
        eng::Object::DestroyImmediate(spare->gameObject());
        GameManager::jeeps.clear();
        GameManager::tanks.clear();
        for (auto* o : others) eng::Object::DestroyImmediate(o);
        // The debris is found by name across the whole world, so pieces still lying around could
        // be mistaken for those of the next row.
        world.RunSeconds(7.5);
    }
}

TEST_F(JeepTest, ParkedWreckBreaksOnItsFirstHitOnly) {
    struct Row { int tanks; float mass; };
    const Row rows[] = {{1, 1030}, {2, 330}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tanks);
        std::vector<eng::GameObject*> others;
        for (int k = 0; k < r.tanks; ++k) GameManager::tanks.emplace_back(others.emplace_back(eng::GameObject::Create("Other")));
        eng::GameObject* go = Spawn("EnemyVehicles/JeepWreck", {0, 0, 10});
        auto* wreck = go->GetComponent<DestroyJeep>();
        world.RunFrames(1);
        // Emptied after spawning, so the count below holds only what this row's hit adds.
        LevelContainer::partsList.clear();
        eng::RaycastHit hit;
        hit.point = {0.5f, 0.5f, 9};
        // Zero damage is enough: the hit itself breaks the wreck, with no health involved.
        wreck->HitByBullet(hit, 0);
        EXPECT_TRUE(wreck->isHit);
        eng::GameObject* body = go->transform()->Find("Wreck body")->gameObject();
        ASSERT_TRUE(body->GetComponent<eng::Rigidbody>());
        EXPECT_FLOAT_EQ(body->GetComponent<eng::Rigidbody>()->mass(), r.mass);
        world.RunFrames(2);
        EXPECT_FALSE(go->GetComponent<eng::BoxCollider>());
        EXPECT_EQ(LevelContainer::partsList.size(), 4u);  // every part but the shadow
        EXPECT_GT(body->GetComponent<eng::Rigidbody>()->velocity().magnitude(), 0.01f);
        wreck->HitByBullet(hit, 0);
        world.RunFrames(2);
        // A second hit that broke the wreck again would add to the list, so an unchanged 4 shows
        // it was ignored.
        EXPECT_EQ(LevelContainer::partsList.size(), 4u);
        // Breaking a parked wreck does not count as a kill, unlike destroying a live jeep.
        EXPECT_EQ(hero->killedEnemys, 0);
        GameManager::tanks.clear();
        for (auto* o : others) eng::Object::DestroyImmediate(o);
        eng::Object::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace tg::test
