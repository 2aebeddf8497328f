/*
 * Runs soldiers from the shipped templates through whole frames of a small arena and checks how
 * they register, take the alarm, aim, fire in bursts, walk routes, fall and die. The hero is at
 * the origin and the soldiers stand on his +z side, so distances can mostly be read from z. A
 * typical test spawns a soldier, runs a few frames for his start, raises the static FirstShoot
 * event and watches his state and the live bullets. Game state, enemy registries and kill count
 * carry over within a test, so they are reset or compared with an earlier value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "enemies/air_foot/Aircraft.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "enemies/vehicles_naval/BoatDesant.h"
#include "enemies/vehicles_naval/BoatMachineGun.h"
#include "enemies/vehicles_naval/Jeep.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Resources.h"
#include "game/GameController.h"
#include "hero/HeroBullet.h"
#include "support/EnemyArena.h"
#include "support/GameFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;
using Types = Soldier::SoldierTypes;
using States = Soldier::SoldierStates;

class SoldierTest : public GameFixture {
protected:
    // A fixed random seed makes each run repeat the same choices, and gravity is set because
    // ragdolls and loose bodies depend on it. Game state and cover are set after the first frame,
    // so the arena's own start cannot replace them.
    void SetUp() override {
        GameFixture::SetUp();
        GameController::ResetStaticsForTest();
        eng::Random::InitState(5);
        eng::Physics::SetGravity({0, -9.81f, 0});
        gm = MakeGameManager();
        const EnemyArena arena = EnemyArena::Build();
        hero = arena.hero;
        hc = arena.hc;
        world.RunFrames(1);
        GameManager::gameState = GameManager::GameState::InGame;
        hc->isInCover = false;
    }
    void TearDown() override {
        GameController::ResetStaticsForTest();
        GameFixture::TearDown();
    }

    // A soldier from the shipped template at `at`, facing the hero at the origin,
    // under `parent`; `setUp` runs before his first frame.
    Soldier* Spawn(const char* kind, Vector3 at, eng::Transform* parent = nullptr,
                   const std::function<void(Soldier&)>& setUp = {}) {
        auto tpl = eng::Resources::LoadTemplate(std::string("Soldiers/") + kind);
        EXPECT_TRUE(tpl);
        // The soldier's height is left out of the direction, so one standing on a roof still faces
        // the hero upright instead of tilting down.
        const eng::Quaternion face = eng::Quaternion::LookRotation(Vector3(0, 0, 0) - Vector3(at.x, 0, at.z));
        Soldier* s = eng::Instantiate(tpl, at, face, parent)->GetComponent<Soldier>();
        if (setUp) setUp(*s);
        return s;
    }
    // The body whose velocity shows the push: the ragdoll root lies two levels down, as the first
    // child of the soldier's first child.
    static eng::Rigidbody* RagdollRoot(Soldier* s) {
        return s->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<eng::Rigidbody>();
    }
    // Counts the bullets that still exist, not the shots fired. The two agree only until the first
    // shot is removed, so exact counts have to be taken within the 3 s a shot lives.
    static int Bullets() { return static_cast<int>(eng::FindObjectsOfType<SoldierBullet>().size()); }
    void Frames(int n) { world.RunFrames(n, 1.0 / 60); }

    GameManager* gm = nullptr;
    Hero* hero = nullptr;
    HeroController* hc = nullptr;
};

TEST_F(SoldierTest, RouteIndexWalksLoopsTurnsBackOnRAndKeepsASingleChild) {
    struct Row {
        std::vector<std::string> names;
        std::vector<int> visits;
    };
    // An R at the end of the last name turns the walk around: after index 2 come 1 and 0, and then
    // 1 again. Without it the index wraps from 2 to 0. A route of one point stays at 0 with or
    // without the R.
    const Row rows[] = {
        {{"A", "B", "C"}, {0, 1, 2, 0, 1, 2, 0}},
        {{"A", "B", "CR"}, {0, 1, 2, 1, 0, 1, 2, 1}},
        {{"A"}, {0, 0, 0}},
        {{"AR"}, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.names.size());
        int index = 0;
        bool back = false;
        std::vector<int> visits;
        for (size_t i = 0; i < r.visits.size(); ++i) {
            visits.push_back(index);
            Soldier::AdvanceIndex(r.names[static_cast<size_t>(index)], static_cast<int>(r.names.size()), index, back);
        }
        EXPECT_EQ(visits, r.visits);
    }
}

// Who the soldier is, by type and carrier: registered, alarmed, hurt, counted at a
// carrier's kill, pushed away, and whether a fall makes the win test.
TEST_F(SoldierTest, CarriersDecideRegistryAlarmDamageKillReportAndPush) {
    enum Carrier { None, OnJeep, OnGunboat, OnLandingBoat, OnHelicopter };
    struct Row {
        const char* name;
        Types type;
        Carrier carrier;
        // Registered means listed exactly once in the soldier registry, alarmed that the
        // FirstShoot event reached him, hurt that a hit of 30 lowers his health, counted that his
        // kill adds to the hero's total.
        bool registered, alarmed, hurt, counted, pushed, fallReports;
    };
    const Row rows[] = {
        {"rifleman", Types::Rifle, None, true, true, true, true, true, true},
        {"grenadier", Types::RPG, None, true, true, true, true, true, true},
        {"boat rifleman on foot", Types::RifleBoat, None, true, true, true, true, true, true},
        {"jeep gunner", Types::Rifle, OnJeep, false, true, false, false, true, true},
        {"gunboat gunner", Types::RifleBoat, OnGunboat, true, true, false, true, false, false},
        {"landing troops", Types::RifleBoat, OnLandingBoat, true, false, false, true, true, true},
        {"helicopter passenger", Types::RifleHelicopter, OnHelicopter, false, false, false, false, true, false},
        {"helicopter gunner", Types::RPGHelicopter, OnHelicopter, false, true, false, false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GameManager::gameState = GameManager::GameState::InGame;
        // Registry and events are static, so soldiers of an earlier row could otherwise still be
        // listed or still be called.
        GameManager::soldiers.clear();
        GameManager::FirstShoot.Clear();
        GameManager::StopShoot.Clear();
        auto* carrier = eng::GameObject::Create("Carrier");
        carrier->transform()->SetPosition({0, 0, 20});
        switch (r.carrier) {
            case OnJeep: carrier->AddComponent<Jeep>(); break;
            case OnGunboat: carrier->AddComponent<BoatMachineGun>(); break;
            case OnLandingBoat: carrier->AddComponent<BoatDesant>(); break;
            case OnHelicopter: carrier->AddComponent<Aircraft>(); break;
            case None: break;
        }
        auto type = [&](Soldier& s) { s.soldierType = r.type; };
        Soldier* a = Spawn("Rifle", {0, 0, 20}, carrier->transform(), type);
        Soldier* b = Spawn("Rifle", {3, 0, 20}, carrier->transform(), type);
        Frames(2);
        const bool listed = std::count(GameManager::soldiers.begin(), GameManager::soldiers.end(),
                                       eng::Ref<eng::GameObject>(a->gameObject())) == 1;
        EXPECT_EQ(listed, r.registered);
        if (r.carrier == OnHelicopter) {
            EXPECT_EQ(carrier->GetComponent<Aircraft>()->SoldiersOnBoard().size(), 2u);
        }

        GameManager::FirstShoot.Raise();
        EXPECT_EQ(a->firstShoot, r.alarmed);
        // Health starts at 100, so a hit that counts leaves 70. Where the carrier rules damage out
        // he keeps the full 100.
        a->HitByBullet(eng::RaycastHit{}, 30);
        EXPECT_EQ(a->health, r.hurt ? 70 : 100);

        // Killed with the carrier, from where he stands: the push goes straight up.
        const int kills = hero->killedEnemys;
        a->KillSoldier();
        EXPECT_EQ(a->soldierState, States::Dead);
        EXPECT_EQ(hero->killedEnemys - kills, r.counted ? 1 : 0);
        a->KillSoldier();  // a dead soldier is left alone
        EXPECT_EQ(hero->killedEnemys - kills, r.counted ? 1 : 0);
        // The push takes effect in a later physics step, so a few steps pass before the velocity
        // is read.
        world.RunFrames(3, 0.02);
        const Vector3 v = RagdollRoot(a)->velocity();
        EXPECT_EQ(v.y > 3, r.pushed) << v.y;
        EXPECT_LT(std::abs(v.x) + std::abs(v.z), 1.0f);

        // A fall: the win test (an empty registry wins) only for the types that report.
        GameManager::soldiers.clear();
        GameManager::jeeps.clear();  // the jeep carrier counts as an enemy itself
        GameManager::tanks.clear();  // and so do the boats
        // The first soldier's kill may already have changed the state, and the check below needs
        // to see the change made by the fall alone.
        GameManager::gameState = GameManager::GameState::InGame;
        b->FallDown();
        // A gunboat gunner does not fall at all, so he stays alive here and there is no win test
        // either.
        EXPECT_EQ(b->soldierState == States::Dead, r.carrier != OnGunboat);
        EXPECT_EQ(GameManager::gameState == GameManager::GameState::PreWin, r.fallReports);
        eng::Object::Destroy(carrier);
        // Destroyed by themselves, since a dead soldier is moved out from under his carrier and
        // would outlive it.
        eng::Object::Destroy(a->gameObject());
        eng::Object::Destroy(b->gameObject());
        world.RunFrames(1);
    }
}

TEST_F(SoldierTest, LandingTroopsActOnlyAfterTheBoatSetsThemDown) {
    auto* boat = eng::GameObject::Create("Boat");
    boat->AddComponent<BoatDesant>();
    Soldier* s = Spawn("Rifle", {0, 0, 20}, boat->transform());
    Frames(2);
    EXPECT_EQ(s->soldierState, States::NotActive);
    GameManager::FirstShoot.Raise();
    Frames(60);
    EXPECT_EQ(s->soldierState, States::NotActive);
    EXPECT_EQ(Bullets(), 0);
    // He is moved off the boat before the call. The alarm is not raised again, so Desant alone
    // must bring him to turn and fire.
    s->transform()->SetParent(LevelContainer::Instance->transform());
    s->Desant();
    EXPECT_FALSE(s->isDesant);
    EXPECT_EQ(s->soldierState, States::RotateToHero);
    Frames(60);
    EXPECT_GT(Bullets(), 0);
    s->HitByBullet(eng::RaycastHit{}, 30);
    EXPECT_EQ(s->health, 70);
}

// Three shots a burst, each released by the shooting animation's event and a fire
// rate after the one before; the next burst a fire delay after the last.
TEST_F(SoldierTest, BurstsOfThreeShotsReleasedByTheAnimationEvent) {
    Soldier* s = Spawn("Rifle", {0, 0, 20});
    Frames(2);
    GameManager::FirstShoot.Raise();
    std::vector<double> shots;
    int seen = 0;
    // 150 frames are 2.5 s, shorter than the 3 s a shot lives, so the count of live bullets cannot
    // drop and equals the shots fired. Each increase is stamped with the time of its frame.
    for (int f = 0; f < 150; ++f) {
        Frames(1);
        const int now = Bullets();
        for (; seen < now; ++seen) shots.push_back(eng::Time::timeAsDouble());
        if (f < 60) {
            EXPECT_NE(s->soldierState, States::Idle);
        }
    }
    ASSERT_GE(shots.size(), 6u);
    // The gaps inside the first burst. Each is at least a fire rate, plus less than 0.15 s until
    // the animation reaches its event; the tiny margin absorbs rounding.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], s->fireRate - 1e-6);
        EXPECT_LT(shots[i] - shots[i - 1], s->fireRate + 0.15);  // plus the wait for the event
    }
    // Between the third and the fourth shot lies the end of the burst, so the fire rate and the
    // fire delay add up.
    EXPECT_GE(shots[3] - shots[2], s->fireRate + s->fireDelay - 1e-6);
    // Every shot goes from the muzzle toward the hero's target point.
    for (SoldierBullet* b : eng::FindObjectsOfType<SoldierBullet>()) {
        EXPECT_TRUE(b->isShootInTank);
        EXPECT_EQ(b->EnemySoldier(), s->gameObject());
        EXPECT_LT(b->shootDirection.z, -0.9f);
    }
}

TEST_F(SoldierTest, ABlockedShotCostsTheFireRateAndCountsTowardTheBurst) {
    auto* wall = eng::GameObject::Create("Wall");
    // The wall reaches from the ground to a height of 3, halfway between soldier and hero, so it
    // covers the line of fire.
    wall->transform()->SetPosition({0, 1.5f, 10});
    wall->AddComponent<eng::BoxCollider>()->SetSize({10, 3, 1});
    Soldier* s = Spawn("Rifle", {0, 0, 20});
    Frames(2);
    GameManager::FirstShoot.Raise();
    Frames(1);
    ASSERT_EQ(s->soldierState, States::Firing);
    const double start = eng::Time::timeAsDouble();
    while (s->soldierState == States::Firing && eng::Time::timeAsDouble() - start < 2) Frames(1);
    // No bullet leaves, yet three fire rates pass: each blocked try takes its time and uses up one
    // of the three shots.
    EXPECT_NEAR(eng::Time::timeAsDouble() - start, 3 * s->fireRate, 0.02);
    EXPECT_EQ(s->soldierState, States::Fire);
    // lastFire lies in the future here, a fire delay ahead of now, which is how the pause before
    // the next burst is kept.
    EXPECT_NEAR(s->lastFire, eng::Time::time() + s->fireDelay, 0.02);
    EXPECT_EQ(Bullets(), 0);
    // In a house he fires whatever stands in the way.
    s->inHouse = true;
    Frames(60);
    EXPECT_GT(Bullets(), 0);
}

TEST_F(SoldierTest, HeroShellKillsHimOncePushesTheRagdollAStepLaterAndTheLevelRemovesHim) {
    auto shellTpl = eng::Resources::LoadTemplate("prebaf/HeroBulletEffects/BulletVFXStandart");
    ASSERT_TRUE(shellTpl);
    hero->heroBulletType = HeroTanks::HeroBulletTypes::Standart;
    hero->heroTankMaxDamage = 560;
    hero->explosionRadius = 0;
    Soldier* s = Spawn("Rifle", {0, 0, 20});
    Frames(2);
    // Both are watched after his death: the body until it is removed, and the weapon separately
    // because it is detached when he dies.
    eng::Ref<eng::GameObject> body(s->gameObject());
    eng::Ref<eng::GameObject> weapon(s->weapon.get());
    const int kills = hero->killedEnemys;
    eng::GameObject* shot = eng::Instantiate(shellTpl, {0, 1.2f, 0}, eng::Quaternion::identity(),
                                             LevelContainer::Instance->transform());
    HeroBullet* shell = shot->GetComponentInChildren<HeroBullet>(true);
    ASSERT_TRUE(shell);
    shell->CameraDirection = {0, 0, 1};
    while (s->soldierState != States::Dead && eng::Time::time() < 3) world.Frame(0.02);
    ASSERT_EQ(s->soldierState, States::Dead);
    EXPECT_EQ(hero->killedEnemys - kills, 1);
    EXPECT_TRUE(GameManager::soldiers.empty());
    EXPECT_EQ(GameManager::gameState, GameManager::GameState::PreWin);
    EXPECT_EQ(s->transform()->parent(), LevelContainer::Instance->transform());
    // Capsule and animator are switched off so that neither holds the body while the ragdoll, no
    // longer kinematic, takes over its movement.
    EXPECT_FALSE(s->GetComponent<eng::CapsuleCollider>()->enabled());
    EXPECT_FALSE(s->animator->enabled());
    EXPECT_EQ(weapon->transform()->parent(), LevelContainer::Instance->transform());
    EXPECT_EQ(weapon->layer(), eng::LayerMask::NameToLayer("Explosion interaction"));
    for (eng::Rigidbody* rb : eng::Ragdoll::GetRigidbodies(s->transform())) EXPECT_FALSE(rb->isKinematic());
    // A second hit and the carrier's kill add nothing.
    s->HitByBullet(eng::RaycastHit{}, 1000);
    s->KillSoldier();
    EXPECT_EQ(hero->killedEnemys - kills, 1);
    // Pushed a step later away from the shell's side (+z) and up; the weapon too.
    world.RunFrames(3, 0.02);
    const Vector3 v = RagdollRoot(s)->velocity();
    EXPECT_GT(v.z, 2.0f);
    EXPECT_GT(weapon->GetComponent<eng::Rigidbody>()->velocity().magnitude(), 1.0f);
    // The level container shrinks the ragdoll and then removes the whole soldier.
    world.RunSeconds(6, 0.02);
    EXPECT_FALSE(body);
}

// Ground rules: snapped to ground within a unit, a fall when it drops away, when a
// standing soldier's height changes by more than a unit, or when his house goes.
TEST_F(SoldierTest, GroundRulesSnapOrFall) {
    struct Row {
        const char* name;
        float height;        // where he stands above the ground
        bool inHouse;
        bool partGravity;    // the house part he stands on has started to fall
        bool attackRoute;    // not ShootAtPoint: height changes do not count
        bool falls;
        float endHeight;
    };
    const Row rows[] = {
        {"on the ground", 0, false, false, false, false, 0},
        {"just above: snapped", 0.4f, false, false, false, false, 0},
        {"just within a unit, on his route", 0.9f, false, false, true, false, 0},
        {"more than a unit above, on his route", 1.2f, false, false, true, true, 1.2f},
        {"in a house, part kinematic", 3.55f, true, false, false, false, 3.55f},
        {"in a house, part falling", 3.55f, true, true, false, true, 3.55f},
    };
    float x = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        x += 20;
        GameManager::gameState = GameManager::GameState::InGame;
        eng::GameObject* roof = nullptr;
        if (r.inHouse) {
            roof = eng::GameObject::Create("Roof");
            // The roof is 0.5 thick around 3.25, so its top is at 3.5 and the soldier at 3.55
            // stands just above it. In a house he is not snapped down that last 0.05.
            roof->transform()->SetPosition({x, 3.25f, 30});
            roof->AddComponent<eng::BoxCollider>()->SetSize({4, 0.5f, 4});
            auto* rb = roof->AddComponent<eng::Rigidbody>();
            rb->SetKinematic(true);
            rb->SetUseGravity(false);
        }
        Soldier* s = Spawn("Rifle", {x, r.height, 30}, nullptr, [&](Soldier& me) {
            me.inHouse = r.inHouse;
            me.housePart = roof;
            if (r.attackRoute) me.atackLogic = Soldier::SoldierAtackLogic::AtackWayPoints;
        });
        Frames(5);
        // The body stays kinematic, so the roof itself does not move. The gravity flag alone tells
        // the soldier that his part of the house is falling.
        if (r.partGravity) roof->GetComponent<eng::Rigidbody>()->SetUseGravity(true);
        Frames(2);
        EXPECT_EQ(s->soldierState == States::Dead, r.falls);
        if (!r.falls) {
            EXPECT_NEAR(s->transform()->position().y, r.endHeight, 1e-4);
        }
    }
    // A standing soldier whose ground sinks by more than a unit falls and counts.
    const int kills = hero->killedEnemys;
    auto* block = eng::GameObject::Create("Block");
    block->transform()->SetPosition({-20, 2, 30});
    block->AddComponent<eng::BoxCollider>()->SetSize({2, 1, 2});
    Soldier* s = Spawn("Rifle", {-20, 2.5f, 30});
    Frames(3);
    ASSERT_NE(s->soldierState, States::Dead);
    // The block's top starts at 2.5 and sinks 0.1 a frame, at most 1.5 in all. No single step
    // comes near a unit, so the change has to add up over the frames before he falls.
    for (int i = 0; i < 15 && s->soldierState != States::Dead; ++i) {
        block->transform()->SetPosition(block->transform()->position() - Vector3(0, 0.1f, 0));
        Frames(1);
    }
    EXPECT_EQ(s->soldierState, States::Dead);
    EXPECT_EQ(hero->killedEnemys - kills, 1);
}

TEST_F(SoldierTest, AttackRouteRunsToAWaitPointFiresThenStopsForGoodAtTheLast) {
    auto* route = eng::GameObject::Create("Route");
    auto point = [&](const char* name, Vector3 at) {
        eng::GameObject::Create(name, route->transform())->transform()->SetPosition(at);
    };
    // The points are walked in the order of their creation. He halts and fires at the one ending
    // in W and stays for good at the one ending in S.
    point("A0", {0, 0, 18});
    point("A1W", {0, 0, 16});
    point("A2S", {0, 0, 14});
    Soldier* s = Spawn("Rifle", {0, 0, 20}, nullptr, [&](Soldier& me) {
        me.atackLogic = Soldier::SoldierAtackLogic::AtackWayPoints;
        me.atackWaypointsContainer = route;
        me.delayOnPoints = 1;
    });
    Frames(2);
    GameManager::FirstShoot.Raise();
    Frames(2);
    EXPECT_EQ(s->soldierState, States::ActionMoving);
    std::vector<States> seen;
    for (int f = 0; f < 60 * 12; ++f) {
        Frames(1);
        if (seen.empty() || seen.back() != s->soldierState) seen.push_back(s->soldierState);
    }
    EXPECT_NEAR(s->transform()->position().z, 14, 0.4);
    EXPECT_EQ(s->atackLogic, Soldier::SoldierAtackLogic::ShootAtPoint);
    // Fired at the wait point, ran on, and fires from the last point.
    EXPECT_NE(std::find(seen.begin(), seen.end(), States::Firing), seen.end());
    EXPECT_GT(Bullets(), 0);
    EXPECT_TRUE(s->soldierState == States::Fire || s->soldierState == States::Firing);
}

TEST_F(SoldierTest, AJeepGunnerFiresHisFirstBurstAnywayThenOnlyWhileTheJeepStands) {
    auto* car = eng::GameObject::Create("Jeep");
    car->transform()->SetPosition({0, 1, 20});
    Jeep* jeep = car->AddComponent<Jeep>();
    jeep->shootAtPoints = true;
    // A moving jeep that shoots at points holds its gunner's fire, except for the first burst
    // after the alarm.
    jeep->jeepState = Jeep::JeepStates::ActionMoving;
    Soldier* s = Spawn("Rifle", {0, 1, 20}, car->transform());
    Frames(2);
    GameManager::FirstShoot.Raise();
    Frames(60);
    EXPECT_EQ(Bullets(), 3);
    Frames(60);  // shots live 3 s: all of them are still counted
    EXPECT_EQ(Bullets(), 3);
    EXPECT_EQ(s->soldierState, States::Fire);
    // Once the jeep waits, half a second is enough for the next burst to begin. The first three
    // shots still exist by then, so a count above three means new ones.
    jeep->jeepState = Jeep::JeepStates::Wait;
    Frames(30);
    EXPECT_GT(Bullets(), 3);
}

TEST_F(SoldierTest, AHelicopterGunnerFiresOnlyAtAHeroWithinHisFacing) {
    auto* heli = eng::GameObject::Create("Helicopter");
    heli->transform()->SetPosition({0, 0, 20});
    eng::GameObject::Create("Container", heli->transform());  // the aircraft's own first child, which it banks
    auto* carrier = heli->AddComponent<Aircraft>();
    carrier->aircraftRotationSpeed = 0;  // a carrier that holds still
    carrier->atackAircraftSpeed = 0;
    Soldier* s = Spawn("RPG", {0, 0, 20}, heli->transform(), [](Soldier& me) { me.soldierType = Types::RPGHelicopter; });
    // Spawn turned him toward the hero; identity looks along +z, away from the origin.
    s->transform()->SetRotation(eng::Quaternion::identity());  // his back to the hero
    Frames(2);
    GameManager::FirstShoot.Raise();
    Frames(120);
    EXPECT_EQ(Bullets(), 0);
    EXPECT_EQ(s->transform()->rotation(), eng::Quaternion::identity());  // he does not turn
    // Turned by hand, because he does not turn his body to aim: facing -z brings the hero in front
    // of him and he fires within a second.
    s->transform()->SetRotation(eng::Quaternion::Euler(0, 180, 0));
    Frames(60);
    ASSERT_GT(Bullets(), 0);
    EXPECT_EQ(eng::FindObjectsOfType<SoldierBullet>().front()->soldierType, Types::RPGHelicopter);
}

TEST_F(SoldierTest, AHeroTakingCoverDuringABurstIsAimedAtThroughTheMissPoints) {
    Soldier* s = Spawn("Rifle", {0, 0, 20});
    Frames(2);
    GameManager::FirstShoot.Raise();
    while (Bullets() == 0 && eng::Time::time() < 2) Frames(1);
    ASSERT_EQ(Bullets(), 1);
    // Cover is taken after the first shot of the burst, so that shot keeps its aim at the tank and
    // the other two must switch.
    hc->isInCover = true;
    while (s->soldierState == States::Firing) Frames(1);
    std::vector<SoldierBullet*> shots = eng::FindObjectsOfType<SoldierBullet>();
    ASSERT_EQ(shots.size(), 3u);
    int atMiss = 0;
    for (SoldierBullet* b : shots) {
        if (b->isShootInTank) continue;
        ++atMiss;
        const Vector3 to = (Vector3(0, 1.5f, 2) - s->firePoint->transform()->position()).normalized();
        EXPECT_LT((b->shootDirection - to).magnitude(), 1e-3f);
    }
    EXPECT_EQ(atMiss, 2);
}

// In a house only something loose knocks him down: the kinematic roof part he stands
// on and falling window glass do not.
TEST_F(SoldierTest, InAHouseALooseBodyKnocksHimDownButGlassDoesNot) {
    for (const char* name : {"Window shard", "Crate"}) {
        SCOPED_TRACE(name);
        const float x = name[0] == 'C' ? 20.0f : 0.0f;
        auto* roof = eng::GameObject::Create("Roof");
        roof->transform()->SetPosition({x, 3.25f, 30});
        roof->AddComponent<eng::BoxCollider>()->SetSize({4, 0.5f, 4});
        auto* rb = roof->AddComponent<eng::Rigidbody>();
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
        Soldier* s = Spawn("Rifle", {x, 3.55f, 30}, nullptr, [&](Soldier& me) {
            me.inHouse = true;
            me.housePart = roof;
        });
        // A second of standing on the kinematic roof comes first, to show that contact with it
        // does not knock him down.
        world.RunSeconds(1, 0.02);
        ASSERT_NE(s->soldierState, States::Dead);
        auto* falling = eng::GameObject::Create(name);
        // Shard and crate have the same size and drop height, so it is the name that decides
        // whether he goes down.
        falling->transform()->SetPosition({x, 5.5f, 30});
        falling->AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        falling->AddComponent<eng::Rigidbody>();
        world.RunSeconds(1.5, 0.02);
        EXPECT_EQ(s->soldierState == States::Dead, name[0] == 'C');
    }
}

// The walk moves speed x the physics step once per rendered frame: 2 units at 0.02 s
// and 60 frames a second cover 2.4 a second; an open pause window holds it.
TEST_F(SoldierTest, TheWalkStepsOncePerFrameAndHoldsWhileAWindowIsOpen) {
    auto* screens = eng::GameObject::Create("Screens")->AddComponent<UIManager>();
    auto* route = eng::GameObject::Create("Route");
    // The single point is 30 units away, far more than he can walk in this test, so no arrival
    // disturbs the measurement.
    eng::GameObject::Create("P0", route->transform())->transform()->SetPosition({0, 0, 10});
    Soldier* s = Spawn("Rifle", {0, 0, 40}, nullptr, [&](Soldier& me) {
        me.idleLogic = Soldier::SoldierIdleLogic::IdleWayPoints;
        me.waypointsContainer = route;
    });
    Frames(1);
    ASSERT_EQ(s->soldierState, States::IdleMoving);
    const float z0 = s->transform()->position().z;
    // 60 x 2 x 0.02 is 2.4. Had the walk used the frame time it would come to 2.0, well outside
    // the tolerance.
    Frames(60);
    EXPECT_NEAR(z0 - s->transform()->position().z, 2.4f, 0.05f);
    // The open window holds his position exactly, but he stays in his walking state and does not
    // drop to idle.
    screens->isOptionsOn = true;
    const float z1 = s->transform()->position().z;
    Frames(60);
    EXPECT_FLOAT_EQ(s->transform()->position().z, z1);
    EXPECT_EQ(s->soldierState, States::IdleMoving);
}

TEST_F(SoldierTest, AfterTheAlarmARouteSharedWithTheIdleWalkContinuesFromItsIndex) {
    auto* idle = eng::GameObject::Create("Idle route");
    auto* other = eng::GameObject::Create("Attack route");
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared);
        Soldier* s = Spawn("Rifle", {0, 0, 20}, nullptr, [&](Soldier& me) {
            me.waypointsContainer = idle;
            me.atackWaypointsContainer = shared ? idle : other;
            me.runSpeed = 5;
        });
        // Stands for a walk already under way. With the shared route he goes on from index 2; with
        // another he starts at 0, since the old index belongs to a different set of points.
        // FirstShoot is called directly, so no frame has to run.
        s->navPointId = 2;
        s->FirstShoot();
        EXPECT_EQ(s->navPointId, shared ? 2 : 0);
        EXPECT_FLOAT_EQ(s->walkSpeed, 5);
        eng::Object::Destroy(s->gameObject());
    }
}

}  // namespace
}  // namespace tg::test
