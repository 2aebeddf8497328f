/*
 * Covers the patrol tank's route order, fire timing, line of sight, alarm delay and death, then
 * the stop and continue signals shared by four vehicle kinds, and the navigation agent on its own.
 * Make configures a tank before its first frame, the test runs a frame, and FirstShoot raises the
 * alarm. From there the tests step the world and watch lastFire, navPointId and the hero's health
 * for changes. The tank list and the game state are static, so tests that loop over rows have to
 * put them back between tanks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/vehicles_naval/Jeep.h"
#include "enemies/vehicles_naval/Tank.h"
#include "enemies/vehicles_naval/Turret.h"
#include "enemies/vehicles_naval/Zenitka.h"
#include "engine/physics/NavigationAgent.h"
#include "sniper/SoundControll.h"
#include "support/VehicleFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;

class TankTest : public VehicleFixture {
protected:
    void TearDown() override {
        // The sound desk keeps static state that would otherwise reach the next test, so it is
        // reset before the fixture takes its world down.
        SoundControll::ResetStaticsForTest();
        VehicleFixture::TearDown();
    }
    // The patrol tank template at the origin facing the hero, with patrol points
    // 6 m apart across the hero's line when asked.
    Tank* Make(int points = 0, bool stopOnLast = false, bool onAwake = false, float timeOut = 0) {
        eng::GameObject* go = Spawn("EnemyVehicles/PatrolTank");
        if (!go) return nullptr;
        auto* t = go->GetComponent<Tank>();
        // Three points land at x -6, 0 and 6, all at z 8. With none asked for, the template's own
        // container setting is left alone.
        if (points > 0) {
            auto* box = eng::GameObject::Create("Patrol");
            for (int i = 0; i < points; ++i)
                eng::GameObject::Create("P" + std::to_string(i), box->transform())
                    ->transform()->SetPosition({-6.0f + 6.0f * float(i), 0, 8});
            t->navPointContainer = box;
        }
        t->stopOnLastPoint = stopOnLast;
        t->isMovingOnAwake = onAwake;
        t->timeOutAfterAlarm = timeOut;
        // At this speed a 6 m leg takes about half a second, so a run of a few seconds covers
        // several points.
        go->GetComponent<eng::NavigationAgent>()->speed = 12;
        return t;
    }
    // The patrol points driven to, in order, over `seconds`.
    std::vector<int> Destinations(Tank* t, double seconds) {
        std::vector<int> out;
        // A path that exists before the first step counts as the first destination, otherwise the
        // list would start one point late.
        bool had = t->navMeshAgent->hasPath();
        if (had) out.push_back(t->navPointId);
        for (int f = 0; f < int(seconds * 60); ++f) {
            world.Frame(1.0 / 60);
            const bool has = t->navMeshAgent->hasPath();
            // A point is logged when a path appears after a gap or when the index changes under a
            // running path. That is why a tank sent to its last point again shows up as 2, 2.
            if (has && (!had || out.empty() || out.back() != t->navPointId)) out.push_back(t->navPointId);
            had = has;
        }
        return out;
    }
};

TEST_F(TankTest, PatrolOrderFollowsTheFlagsAndTheAlarm) {
    struct Row { bool stopOnLast, onAwake, alarm; std::vector<int> order; };
    const Row rows[] = {
        {true, false, true, {0, 1, 2, 2}},       // and stays at 2
        {false, false, true, {0, 1, 2, 0, 1}},
        {false, true, false, {1, 2, 0, 1}},      // patrolling before any alarm starts with point 1
        {false, false, false, {}},               // stands until alarmed
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.stopOnLast ? "stop on last " : "") + (r.onAwake ? "on awake " : "") +
                     (r.alarm ? "alarmed" : "quiet"));
        Tank* t = Make(3, r.stopOnLast, r.onAwake);
        hc->transform()->SetPosition({0, 1, -300});  // far behind: no shots
        world.RunFrames(1);
        if (r.alarm) t->FirstShoot();
        std::vector<int> order = Destinations(t, 4.4);
        // Cuts off laps beyond the expected entries; a list that is too short keeps its length and
        // so fails the comparison.
        order.resize(std::min(order.size(), r.order.size()));
        EXPECT_EQ(order, r.order);
        if (r.stopOnLast) {
            world.RunSeconds(2);
            EXPECT_EQ(t->navPointId, 2);
            // Index 2 is at x = -6 + 2 * 6 = 6, and two more seconds must not move the tank away
            // from it.
            EXPECT_NEAR(t->transform()->position().x, 6, 0.01f);
            EXPECT_NEAR(t->transform()->position().z, 8, 0.01f);
        }
        eng::Object::DestroyImmediate(t->gameObject());
        GameManager::tanks.clear();
    }
}

TEST_F(TankTest, FiresOneToThreeSecondsApartAndHurtsTheExposedHeroLater) {
    // Its shots are made under its own parent and remove only themselves.
    auto* outer = eng::GameObject::Create("Outer");
    // Two levels of parents, so that a shot removing its parent or grandparent would show up in
    // the checks at the end.
    auto* group = eng::GameObject::Create("Group", outer->transform());
    Tank* t = Make();
    t->transform()->SetParent(group->transform());
    world.RunFrames(1);
    t->FirstShoot();
    std::vector<float> shots, hits;
    const float start = hero->health;
    float last = t->lastFire, health = start;
    for (int f = 0; f < 60 * 14; ++f) {
        world.Frame(1.0 / 60);
        // A changed lastFire marks a shot and a changed health marks a hit; both are stamped with
        // the frame's time, so they are accurate to about 1/60 s.
        if (t->lastFire != last) shots.push_back(eng::Time::time()), last = t->lastFire;
        if (hero->health != health) hits.push_back(eng::Time::time()), health = hero->health;
    }
    ASSERT_GE(shots.size(), 4u);
    for (size_t i = 1; i < shots.size(); ++i) {
        // The limits are one and three seconds with a little slack for frame steps.
        EXPECT_GE(shots[i] - shots[i - 1], 0.99f);
        EXPECT_LE(shots[i] - shots[i - 1], 3.05f);
    }
    // The last shot may still be on its way when the loop ends, so one hit fewer than shots is
    // accepted.
    ASSERT_GE(hits.size(), shots.size() - 1);
    // Hits are paired with shots by index, which works because no exposed shot may miss: each must
    // land about 0.3 s after it left.
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - shots[i], 0.3f, 0.03f);
    EXPECT_FLOAT_EQ(start - hero->health, float(hits.size() * size_t(gm->GetEnemyTankDamagePower())));

    // In cover the shots still leave and hurt nothing.
    hc->isInCover = true;
    const float covered = hero->health;
    world.RunSeconds(6);
    EXPECT_GT(t->lastFire, last);
    EXPECT_FLOAT_EQ(hero->health, covered);
    eng::Ref<eng::GameObject> outerRef(outer), groupRef(group);
    world.RunSeconds(4);
    EXPECT_TRUE(outerRef && groupRef);
    EXPECT_EQ(t->transform()->parent(), group->transform());
}

TEST_F(TankTest, TheHerosHullIsNoCoverButAWallIs) {
    struct Row { const char* tag; Vector3 at; bool fires; };
    // The hull stands at z 30 and the walls at z 15 in the line of fire. The tag decides the
    // outcome: a wall tagged as a miss point blocks the tank just as an untagged one does.
    const Row rows[] = {{"Hero tank", {0, 1, 30}, true}, {"Untagged", {0, 1.5f, 15}, false}, {"MissPoint", {0, 1.5f, 15}, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        eng::GameObject* wall = Wall(r.tag, r.at);
        Tank* t = Make();
        world.RunFrames(1);
        const float start = hero->health;
        t->FirstShoot();
        world.RunSeconds(4);
        // lastFire is 0 until the first shot, so a positive value means the tank has fired.
        EXPECT_EQ(t->lastFire > 0, r.fires);
        EXPECT_EQ(hero->health < start, r.fires);
        eng::Object::DestroyImmediate(t->gameObject());
        eng::Object::DestroyImmediate(wall);
        GameManager::tanks.clear();
    }
}

TEST_F(TankTest, AlarmDelayHoldsItStillAfterTheAlarmAndAtTheLevelsStart) {
    Tank* t = Make(3, false, true, 2);
    // The checks sit on both sides of the 2 s delay, at 1.9 s and 2.2 s.
    world.RunSeconds(1.9);
    EXPECT_EQ(t->transform()->position(), Vector3(0, 0, 0));  // patrols on awake, but not in the first 2 s
    world.RunSeconds(0.3);
    EXPECT_NE(t->transform()->position(), Vector3(0, 0, 0));

    Tank* quiet = Make(0, false, false, 2);
    world.RunFrames(1);
    // The tower's rotation is compared exactly, so even the start of aiming during the delay would
    // fail.
    const eng::Quaternion tower = quiet->tower->transform()->rotation();
    quiet->FirstShoot();
    world.RunSeconds(1.9);
    EXPECT_EQ(quiet->tower->transform()->rotation(), tower);  // alarmed without points: aims only after 2 s
    EXPECT_EQ(quiet->lastFire, 0);
    world.RunSeconds(2);
    EXPECT_GT(quiet->lastFire, 0);
}

TEST_F(TankTest, HeroShellsKillItInHealthOverDamageHitsAndTheKillStartsTheWinTest) {
    SoundControll* desk = eng::GameObject::Create("Camera")->AddComponent<SoundControll>();
    struct Row { float damage; int shots; };
    // The tank has 1000 health: two hits of 560 make 1120, three of 334 make 1002 where two give
    // just 668, and one of 1000 is exactly enough.
    const Row rows[] = {{560, 2}, {334, 3}, {1000, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.damage);
        // The previous row's kill left the state at PreWin, so it has to be set back before the
        // next tank.
        GameManager::gameState = GameManager::GameState::InGame;
        hero->heroTankMaxDamage = r.damage;
        Tank* t = Make();
        t->transform()->SetPosition({0, 0, 20});
        world.RunFrames(1);
        ASSERT_EQ(t->health, 1000);
        const int kills = hero->killedEnemys, requests = SoundControll::Requests();
        int shots = 0;
        // Six shots is a cap that ends the loop if the tank will not die. The state is checked
        // before each shot, so the win test may not start ahead of the fatal hit.
        while (!t->IsDead() && shots < 6) {
            EXPECT_EQ(GameManager::gameState, GameManager::GameState::InGame);
            ASSERT_TRUE(FireShell({0, 0.7f, 0}, {0, 0, 1}));
            ++shots;
        }
        EXPECT_EQ(shots, r.shots);
        EXPECT_EQ(hero->killedEnemys, kills + 1);
        // The kill itself takes the tank off the list, so this loop needs no clearing by hand.
        EXPECT_TRUE(GameManager::tanks.empty());
        EXPECT_EQ(GameManager::gameState, GameManager::GameState::PreWin);
        EXPECT_FALSE(t->navMeshAgent->enabled());
        EXPECT_EQ(SoundControll::Requests(), requests + 1);
        EXPECT_FALSE(t->tower->transform()->parent());  // parts fall off where they are
        eng::Object::DestroyImmediate(t->gameObject());
    }
    // Without the sniper levels' sound desk the silent request is skipped.
    eng::Object::DestroyImmediate(desk->gameObject());
    GameManager::gameState = GameManager::GameState::InGame;
    Tank* t = Make();
    world.RunFrames(1);
    // Equal to the tank's full health, so the single direct Hit below kills it.
    hero->heroTankMaxDamage = 1000;
    t->Hit();
    EXPECT_TRUE(t->IsDead());
}

TEST_F(TankTest, AfterAContinueEveryVehicleKindActsAgain) {
    Tank* tank = Make();
    auto* turret = Spawn("EnemyVehicles/Turret", {5, 0, 0})->GetComponent<Turret>();
    auto* gun = Spawn("EnemyVehicles/Zenitka", {-5, 0, 0})->GetComponent<Zenitka>();
    auto* jeep = Spawn("EnemyVehicles/Jeep", {10, 0, 0})->GetComponent<Jeep>();
    world.RunFrames(2);
    // One signal must reach four separate classes, and the continue call must undo it for each of
    // them.
    GameManager::StopShoot.Raise();
    for (bool stopped : {tank->stopShoot, turret->stopShoot, gun->stopShoot, jeep->stopShoot}) EXPECT_TRUE(stopped);
    gm->FirstPlayerShootContinue();
    for (bool stopped : {tank->stopShoot, turret->stopShoot, gun->stopShoot, jeep->stopShoot}) EXPECT_FALSE(stopped);
    // The patrol tank fires again.
    tank->FirstShoot();
    // Longer than the three seconds that can lie between shots.
    world.RunSeconds(4);
    EXPECT_GT(tank->lastFire, 0);
}

TEST(NavigationAgentTest, DrivesStraightToItsDestinationAndReportsItsVelocity) {
    // This test does not use the vehicle fixture, so it brings its own world.
    eng::World world;
    auto* go = eng::GameObject::Create("Agent");
    auto* agent = go->AddComponent<eng::NavigationAgent>();
    agent->speed = 5;
    EXPECT_EQ(agent->destination(), Vector3(0, 0, 0));  // its own position without a path
    ASSERT_TRUE(agent->SetDestination({0, 3, 10}));
    world.RunSeconds(1);
    EXPECT_NEAR(agent->velocity().magnitude(), 5, 0.01f);
    // One second at speed 5 covers 5 m. The target's height of 3 is ignored and the agent stays at
    // y 0.
    EXPECT_NEAR(go->transform()->position().z, 5, 0.2f);
    EXPECT_EQ(go->transform()->position().y, 0);  // on the ground it stands on
    EXPECT_GT(eng::Vector3::Dot(go->transform()->forward(), {0, 0, 1}), 0.99f);
    // After 2.5 s the agent could have gone 12.5 m, more than the 10 m asked for, so it must have
    // stopped exactly on the target and dropped its path.
    world.RunSeconds(1.5);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 10));
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_FALSE(agent->hasPath());
    agent->SetDestination({0, 0, 20});
    world.RunSeconds(0.2);
    // The new target is 10 m off and needs 2 s, so after 0.2 s the agent is still driving and the
    // zero velocity comes from Stop, not from arriving.
    agent->Stop();
    world.RunSeconds(0.2);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    agent->SetEnabled(false);
    // A disabled agent refuses a destination and says so through the return value.
    EXPECT_FALSE(agent->SetDestination({0, 0, 30}));
}

}  // namespace
}  // namespace tg::test
