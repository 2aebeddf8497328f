/*
 * Runs the laser robot, loaded from its template, through damage by hit zone, its beam cycle at a
 * stop point, burning a house, and its delayed death report, and also checks the moving aim point
 * it fires at. The fixture wires the hero's aim points and starts the level. Each robot then gets
 * its routes or house through the Spawn callback before its first frame. Tests drive time by
 * frames at 60 per second and wait with RunUntil, whose returned duration is compared with the
 * expected phase lengths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/Robot.h"
#include "enemies/air_foot/RobotTargetMovement.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "game/GameController.h"
#include "support/WalkerFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;
using States = Robot::RobotStates;

class RobotTest : public WalkerFixture {
protected:
    void SetUp() override {
        WalkerFixture::SetUp();
        // Each beam tick costs the hero 10, so this much health keeps the hero alive through whole
        // beams and lets ticks be counted from the loss.
        hero->health = 100000;
        auto* points = eng::GameObject::Create("Robot points");
        // The two points are 4 units apart along x, the distance the aim point test divides by its
        // walking speed.
        eng::GameObject::Create("r1", points->transform())->transform()->SetPosition({-2, 1.6f, 4.5f});
        eng::GameObject::Create("r2", points->transform())->transform()->SetPosition({2, 1.6f, 4.5f});
        hc->robotPoints = points;
        auto* aim = eng::GameObject::Create("Robot target");
        mover = aim->AddComponent<RobotTargetMovement>();
        hc->targetForRobot = aim->transform();
        auto* laser = eng::GameObject::Create("Hit laser point");
        laser->transform()->SetPosition({0, 1.8f, 0});
        hc->hitLaserPoint = laser->transform();
        // The level starts last, when the aim points and the laser point are already in place.
        StartLevel();
    }

    // The robot faces the origin, so the position must not be the origin itself. The callback runs
    // after instantiation but before the first frame, so routes, house and rotation are set when
    // the robot starts to act.
    Robot* Spawn(Vector3 at, const std::function<void(Robot&)>& setUp = {}) {
        auto tpl = eng::Resources::LoadTemplate("Robots/LaserRobot");
        EXPECT_TRUE(tpl);
        Robot* r = eng::Instantiate(tpl, at, eng::Quaternion::LookRotation(Vector3(-at.x, 0, -at.z)))->GetComponent<Robot>();
        if (setUp) setUp(*r);
        Frames(1);
        return r;
    }
    // An empty zone leaves the collider null. Any other name must exist under "Zones", because the
    // lookup result is used without a check.
    static eng::RaycastHit HitOn(Robot* r, const std::string& zone) {
        eng::RaycastHit hit;
        hit.point = r->transform()->position();
        if (!zone.empty()) hit.collider = r->transform()->Find("Zones/" + zone)->gameObject()->GetComponent<eng::Collider>();
        return hit;
    }
    // Plates hang under children 1 to 3 of the zone. Child 0 is left out, and the zone needs at
    // least four children.
    static int Plates(eng::Transform* group) {
        int n = 0;
        for (int i = 1; i <= 3; ++i) n += group->GetChild(i)->childCount();
        return n;
    }
    RobotTargetMovement* mover = nullptr;
};

// Damage 10 by zone, hit after hit; only names matching no zone take none.
TEST_F(RobotTest, HitZonesTakeTheirShareAndTheHeadDropsItsPlatesInSteps) {
    struct Row {
        const char* zone;
        std::vector<int> taken;
    };
    // Every hit is worth 10. Limbs take 3 of it, the head takes the full 10 for three hits and 3
    // afterwards, and the body armour does so for four hits. A hit without a collider takes
    // nothing.
    const Row rows[] = {
        {"Leg_L", {3, 3}},
        {"Han_R", {3, 3}},
        {"Kis_L", {3}},
        {"HumanHead", {10, 10, 10, 3, 3}},
        {"Body_Armor", {10, 10, 10, 10, 3}},
        {"", {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zone);
        Robot* r = Spawn({0, 0, 30});
        const eng::RaycastHit hit = HitOn(r, row.zone);
        for (size_t i = 0; i < row.taken.size(); ++i) {
            const int before = r->health;
            r->HitByBullet(hit, 10);
            r->HitByBullet(hit, 10);  // the same frame: once
            EXPECT_EQ(before - r->health, row.taken[i]) << "hit " << i + 1;
            // A new frame is needed before the robot accepts another hit.
            Frames(1);
        }
        eng::Object::DestroyImmediate(r->gameObject());
    }
    // Head plates: shaken loose by the first hit, four drop at the second, the rest at the third.
    Robot* r = Spawn({0, 0, 30});
    eng::Transform* head = r->transform()->Find("Zones/HumanHead");
    const eng::RaycastHit hit = HitOn(r, "HumanHead");
    const int all = Plates(head);
    std::vector<int> dropped;
    for (int i = 0; i < 3; ++i) {
        const int before = Plates(head);
        r->HitByBullet(hit, 10);
        dropped.push_back(before - Plates(head));
        Frames(1);
        if (i == 0) {
            // After the first hit every plate has an entry here although none has dropped yet.
            EXPECT_EQ(static_cast<int>(r->partLightning.size()), all);
        }
    }
    // The three steps add up to the whole set: 0 + 4 + (all - 4).
    EXPECT_EQ(dropped, (std::vector<int>{0, 4, all - 4}));
}

// At a stop point the robot charges 2 s, fires 2 s and pauses 5 s; an exposed hero
// takes 10 every 0.1 s from 0.7 s into the beam.
TEST_F(RobotTest, StopPointCycleAndBeamTicks) {
    // The trailing S makes A1 a stop point, and the robot spawns right on it, so the cycle begins
    // without a long walk.
    WaypointCircuit* attack = Circuit({{"A0", {0, 0, 34}}, {"A1S", {0, 0, 30}}});
    Robot* r = Spawn({0, 0, 30}, [&](Robot& robot) { robot.atackWaypointsContainer = attack; });
    r->FirstShoot();
    // The cycle opens with the 5 s pause, before the first charge.
    const float pause = RunUntil([&] { return r->robotState == States::ActionPrepear; }, 8);
    EXPECT_NEAR(pause, 5, 0.05f);
    const float charge = RunUntil([&] { return r->robotState == States::ActionFire; }, 4);
    EXPECT_NEAR(charge, 2, 0.05f);
    const float health = hero->health;
    const float firstTick = RunUntil([&] { return hero->health < health; }, 3);
    EXPECT_NEAR(firstTick, 0.7f, 0.05f);
    RunUntil([&] { return r->robotState != States::ActionFire; }, 3);
    // Ticks come every 0.1 s from 0.7 s until the beam ends at 2 s, which makes 1.3 / 0.1 = 13, or
    // 12 when frame timing costs the last one.
    const int ticks = static_cast<int>(health - hero->health) / Robot::kLaserDamage;
    EXPECT_GE(ticks, 12);
    EXPECT_LE(ticks, 13);
    EXPECT_EQ(r->robotState, States::Action);
    EXPECT_NEAR(RunUntil([&] { return r->robotState == States::ActionPrepear; }, 8), 5, 0.05f);
}

// A hero who hides mid-beam takes no more ticks; the beam's end glides over to
// the aim point on the cover at 10 units a second.
TEST_F(RobotTest, HidingStopsTheTicksAndTheBeamGlidesToTheCover) {
    WaypointCircuit* attack = Circuit({{"A0", {0, 0, 34}}, {"A1S", {0, 0, 30}}});
    Robot* r = Spawn({0, 0, 30}, [&](Robot& robot) {
        robot.atackWaypointsContainer = attack;
        // Without the pause the robot charges at once, so the beam is reached within the 4 s
        // limit.
        robot.fireDelay = 0;
    });
    r->FirstShoot();
    RunUntil([&] { return r->robotState == States::ActionFire; }, 4);
    // 60 frames are one second of beam, past the first tick at 0.7 s. The assertion below confirms
    // that the hero was being hurt before hiding.
    Frames(60);
    const float health = hero->health;
    ASSERT_LT(health, 100000.0f);
    hc->isInCover = true;
    eng::Transform* end = r->vfxParts.laserEndPoint->transform();
    const Vector3 from = end->position();
    Frames(6);
    const float moved = Vector3::Distance(from, end->position());
    // Six frames are 0.1 s, so at 10 units a second the end moves 1 unit. A jump straight to the
    // cover would fail here.
    EXPECT_NEAR(moved, 10.0f * 6 / 60, 0.02f);
    RunUntil([&] { return r->robotState != States::ActionFire; }, 3);
    EXPECT_EQ(hero->health, health);
}

TEST_F(RobotTest, LevelWithADyingRobotAsLastEnemyIsWonAtItsReport) {
    Robot* r = Spawn({0, 0, 30});
    ASSERT_EQ(GameManager::robot.size(), 1u);
    const eng::RaycastHit hit = HitOn(r, "Body_Armor");
    // One hit per frame counts, so each pass runs a frame.
    while (r->health > 0) {
        r->HitByBullet(hit, 1000);
        Frames(1);
    }
    EXPECT_TRUE(r->IsDead());
    // Dead but not yet reported: the robot stays listed and the level stays InGame until the
    // report about 1.9 s later, which clears the list, counts the kill and ends the level
    // together.
    EXPECT_EQ(GameManager::robot.size(), 1u);
    EXPECT_EQ(GameManager::gameState, GameManager::GameState::InGame);
    const float t = RunUntil([&] { return GameManager::robot.empty(); }, 4);
    EXPECT_NEAR(t, 1.9f, 0.1f);
    EXPECT_NE(GameManager::gameState, GameManager::GameState::InGame);
    EXPECT_EQ(hero->killedEnemys, 1);
}

// An idle walker reaching a wait point with a house that offers no part waits
// (and walks on) instead of preparing a burn with nothing to aim at.
TEST_F(RobotTest, WaitPointWithoutABurnablePartIsAPlainWait) {
    WaypointCircuit* idle = Circuit({{"I0", {0, 0, 30}}, {"I1W", {0, 0, 26}}, {"I2", {4, 0, 26}}});
    auto* house = eng::GameObject::Create("House");
    eng::GameObject::Create("Base", house->transform());
    eng::GameObject::Create("Parts", house->transform());  // no parts
    Robot* r = Spawn({0, 0, 30}, [&](Robot& robot) {
        robot.idleLogic = Robot::RobotIdleLogic::IdleWayPoints;
        robot.waypointsContainer = idle;
        robot.house = house;
    });
    // The first state other than standing or walking shows what the robot decided at I1W, the wait
    // point 4 units along the route.
    RunUntil([&] { return r->robotState != States::Idle && r->robotState != States::IdleMoving; }, 10);
    EXPECT_EQ(r->robotState, States::IdleWait);
    RunUntil([&] { return r->robotState == States::IdleMoving; }, 4);
    EXPECT_EQ(r->robotState, States::IdleMoving);
}

// A standing robot burns a house part: the part that was hit comes loose.
TEST_F(RobotTest, StandingRobotBurnsAHousePart) {
    auto* house = eng::GameObject::Create("House");
    house->transform()->SetPosition({0, 0, 40});
    eng::GameObject::Create("Base", house->transform());
    auto* parts = eng::GameObject::Create("Parts", house->transform());
    auto* wall = eng::GameObject::Create("Wall", parts->transform());
    // The wall is built while inactive so that the rigid sees its collider, impact flag and
    // gravity setting together when it becomes active.
    wall->SetActive(false);
    wall->transform()->SetPosition({0, 3.45f, 40});
    wall->AddComponent<eng::BoxCollider>()->SetSize({4, 4, 1});
    auto* rigid = wall->AddComponent<eng::DemolitionRigid>();
    rigid->activateByImpact = true;
    rigid->useGravity = false;
    wall->SetActive(true);
    // The rigid made its body held and without gravity.
    ASSERT_FALSE(wall->GetComponent<eng::Rigidbody>()->useGravity());
    Robot* r = Spawn({0, 0, 30}, [&](Robot& robot) {
        robot.house = house;
        // Spawn turned the robot toward the origin, but the house stands at z = 40 behind it. The
        // identity rotation faces it along +z toward the wall.
        robot.transform()->SetRotation(eng::Quaternion::identity());
    });
    RunUntil([&] { return r->robotState == States::IdleHouseFire; }, 12);
    ASSERT_EQ(r->robotState, States::IdleHouseFire);
    RunUntil([&] { return r->robotState == States::Idle; }, 4);
    // By the time the robot is idle again the beam's impact must have released the part, which was
    // held until then.
    EXPECT_TRUE(rigid->isSimulated());
}

TEST_F(RobotTest, AimPointWalksTheRobotPointsAndStaysOnASingleOne) {
    eng::Transform* aim = eng::GameObject::Create("Aim")->AddComponent<RobotTargetMovement>()->transform();
    Frames(1);
    EXPECT_EQ(aim->position(), Vector3(-2, 1.6f, 4.5f));  // the first point, held while the hero is exposed
    hc->isInCover = true;
    const float t = RunUntil([&] { return Vector3::Distance(aim->position(), {2, 1.6f, 4.5f}) < 0.35f; }, 4);
    // The walk covers 4 units at 2 units a second. Stopping the clock 0.35 short gives 3.65 / 2 =
    // 1.83 s, still inside the tolerance.
    EXPECT_NEAR(t, 4 / 2.0f, 0.2f);
    hc->isInCover = false;
    const Vector3 held = aim->position();
    Frames(30);
    // With the hero exposed the point freezes where it is, between two robot points if need be,
    // and does not return to either.
    EXPECT_EQ(aim->position(), held);

    // One point: the walker stays on it.
    auto* single = eng::GameObject::Create("Single");
    eng::GameObject::Create("only", single->transform())->transform()->SetPosition({1, 2, 3});
    // The list is replaced before the new walker is created, so that walker starts with the single
    // point. Cover is on, so it is free to walk but has nowhere else to go.
    hc->robotPoints = single;
    hc->isInCover = true;
    auto* other = eng::GameObject::Create("Other target")->AddComponent<RobotTargetMovement>();
    Frames(60);
    EXPECT_EQ(other->transform()->position(), Vector3(1, 2, 3));
}

// Real shells on the body armour: full damage for four hits, one hit per shell.
TEST_F(RobotTest, HeroShellsOnTheBodyArmourKillTheRobot) {
    Robot* r = Spawn({0, 0, 20});
    int shells = 0;
    while (r->health > 0 && shells < 10) {
        FireShell({0, 2.4f, 0}, {0, 0, 1}, 560);
        ++shells;
        // Half a second lets each shell land before the next is fired, so shells and hits can be
        // matched one to one.
        Frames(30);
    }
    // Four full hits take 4 x 560 = 2240, enough to kill. The reduced damage would begin only with
    // a fifth hit.
    EXPECT_EQ(shells, 4);
    EXPECT_EQ(r->bodyHit, 4);
    EXPECT_TRUE(r->IsDead());
}

}  // namespace
}  // namespace tg::test
