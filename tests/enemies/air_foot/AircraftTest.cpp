#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battlefield/HelicopterRocket.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/Aircraft.h"
#include "enemies/air_foot/JetEngine.h"
#include "enemies/air_foot/JetPack.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/GameController.h"
#include "hero/HeroBullet.h"
#include "support/EnemyArena.h"
#include "support/GameFixture.h"
#include "support/HitFakes.h"

namespace tg::test {
namespace {

using eng::Vector3;
using States = AirStates;
using Types = Aircraft::AircraftTypes;

class AircraftTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameController::ResetStaticsForTest();
        HitLog::entries.clear();
        eng::Random::InitState(3);
        eng::Physics::SetGravity({0, -9.81f, 0});
        gm = MakeGameManager();
        const EnemyArena arena = EnemyArena::Build();
        hero = arena.hero;
        hc = arena.hc;
        hero->heroTankMaxDamage = 560;
        rocketTargets = eng::GameObject::Create("Target for helicopter")->transform();
        eng::GameObject::Create("h", rocketTargets)->transform()->SetPosition({0, 1.5f, 0});
        hc->targetForHelicopter = rocketTargets;
        // Another enemy on the level, so a kill here never ends it (and slows the clock).
        GameManager::tanks.emplace_back(eng::GameObject::Create("Another enemy"));
        world.RunFrames(1);
        GameManager::gameState = GameManager::GameState::InGame;
        hc->isInCover = false;
    }
    void TearDown() override {
        HitLog::entries.clear();
        GameController::ResetStaticsForTest();
        GameFixture::TearDown();
    }

    // A unit from its shipped template at `at`, looking along `forward`.
    template <class Unit> Unit* Spawn(const char* name, Vector3 at, Vector3 forward = {0, 0, -1}) {
        auto tpl = eng::Resources::LoadTemplate(std::string("AirEnemies/") + name);
        EXPECT_TRUE(tpl) << name;
        return eng::Instantiate(tpl, at, eng::Quaternion::LookRotation(forward), nullptr)->template GetComponent<Unit>();
    }
    // A closed route through `points`, named as given (their codes matter).
    WaypointCircuit* Route(const std::vector<std::pair<std::string, Vector3>>& points) {
        auto* go = eng::GameObject::Create("Route");
        auto* c = go->AddComponent<WaypointCircuit>();
        for (const auto& [name, at] : points) {
            auto* p = eng::GameObject::Create(name, go->transform());
            p->transform()->SetPosition(at);
            c->waypointList.items.emplace_back(p->transform());
        }
        c->Awake();
        return c;
    }
    static int ShotsBy(const eng::Component* unit) {
        int n = 0;
        for (SoldierBullet* b : eng::FindObjectsOfType<SoldierBullet>()) n += b->enemySoldier.get() == unit->gameObject();
        return n;
    }
    static int Rockets() { return static_cast<int>(eng::FindObjectsOfType<HelicopterRocket>().size()); }
    void Frames(int n) { world.RunFrames(n, 1.0 / 50); }
    void Seconds(float s) { world.RunSeconds(s, 1.0 / 50); }

    GameManager* gm = nullptr;
    Hero* hero = nullptr;
    HeroController* hc = nullptr;
    eng::Transform* rocketTargets = nullptr;
};

// Who fires their gun, by kind, state, alarm and where the hero is (at the origin).
TEST_F(AircraftTest, GunFireByKindStateAlarmAndHeroBearing) {
    struct Row {
        const char* name;
        const char* tpl;
        States state;
        bool alarmed;
        Vector3 forward;  // the unit stands at (0, 6, 30)
        bool fires;
    };
    const Vector3 east{1, 0, 0}, west{-1, 0, 0}, south{0, 0, -1};
    const Row rows[] = {
        {"drone standing, alarmed", "Drone", States::Stop, true, south, true},
        {"drone flying, alarmed", "Drone", States::ActionMoving, true, south, false},
        {"drone standing, idle", "Drone", States::Stop, false, south, false},
        {"helicopter, right side to the hero", "Helicopter", States::ActionMoving, true, east, true},
        {"helicopter, right side away", "Helicopter", States::ActionMoving, true, west, false},
        {"helicopter, not alarmed", "Helicopter", States::ActionMoving, false, east, false},
        {"combat helicopter flying at the hero", "CombatHelicopter", States::ActionMoving, true, south, true},
        {"combat helicopter standing", "CombatHelicopter", States::Stop, true, south, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* a = Spawn<Aircraft>(r.tpl, {0, 6, 30}, r.forward);
        a->verticalTakeOff = false;
        a->aircraftRotationSpeed = 0;  // holds its bearing
        a->atackAircraftSpeed = 0;
        Frames(1);
        a->flight.braking.aircraftMaxSpeed = 0;
        a->flight.state = r.state;
        a->flight.braking.isStoped = r.state == States::Stop;
        a->isAlarm = r.alarmed;
        const Vector3 gunAim = a->gunContainer ? a->gunContainer->transform()->forward() : Vector3::zero();
        Frames(150);
        EXPECT_EQ(ShotsBy(a) > 0, r.fires) << ShotsBy(a);
        // The side gunner turns only toward a hero on his side.
        if (a->aircraftType == Types::Helicopter) {
            EXPECT_EQ(Vector3::Angle(a->gunContainer->transform()->forward(), gunAim) > 1, r.fires);
        }
        eng::Object::DestroyImmediate(a->gameObject());
        Frames(1);
    }
}

// Rockets leave a stop rocketFireRate after the standstill, then every 2 x rocketFireRate;
// with one pod shed every second attempt launches and failed attempts still count;
// without targets near the hull no rocket leaves.
TEST_F(AircraftTest, RocketSalvoAtAStopWithTwoPodsOneShedOrNoTargets) {
    struct Row {
        const char* name;
        bool shedRight;
        bool targets;
        std::vector<float> times;  // after the standstill
    };
    hc->isInCover = true;  // rockets that hurt the hero would shake the clock
    const Row rows[] = {{"two pods", false, true, {0.2f, 0.6f, 1.0f, 1.4f}},
                        {"right pod shed", true, true, {0.2f, 1.0f}},
                        {"no targets near the hull", false, false, {}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hc->targetForHelicopter = r.targets ? rocketTargets : nullptr;
        auto* a = Spawn<Aircraft>("CombatHelicopter", {0, 6, 30});
        a->verticalTakeOff = false;
        a->aircraftRotationSpeed = 0;
        a->atackAircraftSpeed = 0;
        Frames(1);
        if (r.shedRight) a->rightSide[1]->transform()->GetChild(0)->gameObject()->SetActive(true);
        a->flight.braking.aircraftMaxSpeed = 0;
        a->isAlarm = true;
        a->flight.state = States::Stop;
        a->flight.braking.isStoped = true;
        const float t0 = eng::Time::time();
        std::vector<eng::Ref<eng::GameObject>> seen;
        std::vector<float> times;
        for (int f = 0; f < 150; ++f) {
            Frames(1);
            for (HelicopterRocket* rocket : eng::FindObjectsOfType<HelicopterRocket>()) {
                eng::Ref<eng::GameObject> go(rocket->gameObject());
                if (std::find(seen.begin(), seen.end(), go) != seen.end()) continue;
                seen.push_back(go);
                times.push_back(eng::Time::time() - t0);
            }
        }
        ASSERT_EQ(times.size(), r.times.size());
        // Each wait ends on the first frame past it: up to a frame late per rocket.
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], r.times[i], 0.03f * static_cast<float>(i + 1) + 0.015f) << i;
        EXPECT_EQ(a->rocketsFired, a->rocketsNumber);
        EXPECT_EQ(ShotsBy(a), 0);  // the turret gun is quiet while it stands
        eng::Object::DestroyImmediate(a->gameObject());
        Frames(1);
    }
}

// A vertical take-off waits the alarm delay, rises to the route's height, then waits it again.
TEST_F(AircraftTest, VerticalTakeOffWaitsTheAlarmDelayTwice) {
    auto* a = Spawn<Aircraft>("CombatHelicopter", {0, 1, 30});
    ASSERT_TRUE(a->verticalTakeOff);
    a->timeOutAfterAlarm = 1;
    a->circuitAtack = Route({{"A", {0, 6, 30}}, {"B", {10, 6, 34}}, {"C", {0, 6, 40}}});
    Frames(1);
    GameManager::FirstShoot.Raise();
    Seconds(0.9f);
    EXPECT_EQ(a->AircraftState(), States::Idle);
    Seconds(0.2f);
    EXPECT_EQ(a->AircraftState(), States::ActionVertical);
    EXPECT_FALSE(a->isAlarm);
    while (a->verticalTakeOff && eng::Time::time() < 30) Frames(1);
    ASSERT_FALSE(a->verticalTakeOff);
    EXPECT_NEAR(a->transform()->position().y, a->flight.tracker.target->position().y, 0.15f);
    GameManager::FirstShoot.Raise();  // later alarms change nothing once the rise ends
    Seconds(0.9f);
    EXPECT_FALSE(a->isAlarm);
    EXPECT_EQ(a->AircraftState(), States::ActionVertical);
    Seconds(0.2f);
    EXPECT_TRUE(a->isAlarm);
    EXPECT_EQ(a->AircraftState(), States::ActionMoving);
}

// A parked helicopter stays on the ship through a hit it survives, and at its alarm
// leaves the ship's hierarchy and flies its attack route from the deck.
TEST_F(AircraftTest, AParkedHelicopterLeavesTheShipAtItsAlarm) {
    auto* ship = eng::GameObject::Create("Ship");
    auto* a = Spawn<Aircraft>("Helicopter", {0, 3, 30}, {1, 0, 0});
    a->transform()->SetParent(ship->transform());
    a->circuitAtack = Route({{"A", {0, 3, 40}}, {"B", {10, 3, 40}}, {"C", {10, 3, 50}}});
    a->timeOutAfterAlarm = 0.5f;
    Frames(1);
    a->IsOnShip(true);
    eng::RaycastHit hit;
    hit.point = a->transform()->position();
    a->HitByBullet(hit, a->health / 4);
    EXPECT_EQ(a->transform()->parent(), ship->transform());
    GameManager::FirstShoot.Raise();
    Seconds(0.3f);
    EXPECT_TRUE(a->IsOnShip());
    Seconds(0.3f);
    EXPECT_FALSE(a->IsOnShip());
    EXPECT_EQ(a->transform()->parent(), LevelContainer::Instance->transform());
    EXPECT_TRUE(a->isAlarm);
    const Vector3 before = a->transform()->position();
    Seconds(2);
    EXPECT_GT(Vector3::Distance(a->transform()->position(), before), 1.0f);
}

// What a dead unit's trigger met decides whether it bursts: the aircraft passes through
// anything tagged "Helicopter", the trooper through legs and jets, its engine through
// the trooper's hit collider; a living unit or an engine still attached never bursts.
TEST_F(AircraftTest, TriggerContactsThatBurstADeadUnit) {
    enum Unit { Heli, Trooper, Engine };
    struct Row {
        const char* name;
        Unit unit;
        const char* other;
        const char* tag;
        bool dead;
        bool bursts;
    };
    const Row rows[] = {
        {"aircraft, own kind", Heli, "Hull", "Helicopter", true, false},
        {"aircraft, scenery", Heli, "Rock", "Untagged", true, true},
        {"aircraft alive", Heli, "Rock", "Untagged", false, false},
        {"trooper, a leg", Trooper, "Leg L", "Untagged", true, false},
        {"trooper, a jet", Trooper, "Jet R", "Untagged", true, false},
        {"trooper, a hit collider", Trooper, "Hit_coll", "Untagged", true, true},
        {"trooper, scenery", Trooper, "Rock", "Untagged", true, true},
        {"trooper alive", Trooper, "Rock", "Untagged", false, false},
        {"engine, the trooper's hit collider", Engine, "Hit_coll", "Untagged", true, false},
        {"engine, scenery", Engine, "Rock", "Untagged", true, true},
        {"engine attached", Engine, "Rock", "Untagged", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* other = eng::GameObject::Create(r.other);
        other->SetTag(r.tag);
        other->transform()->SetPosition({500, 0, 500});
        auto* col = other->AddComponent<eng::BoxCollider>();
        eng::GameObject* root = nullptr;
        bool burst = false;
        if (r.unit == Heli) {
            auto* a = Spawn<Aircraft>("Drone", {0, 20, 30});
            Frames(1);
            a->isDead = r.dead;
            a->OnTriggerEnter(col);
            burst = a->isFall;
            root = a->gameObject();
        } else if (r.unit == Trooper) {
            auto* j = Spawn<JetPack>("JetPack", {0, 20, 30});
            Frames(1);
            j->isDead = r.dead;
            j->OnTriggerEnter(col);
            burst = j->isFall;
            root = j->gameObject();
        } else {
            auto* e = eng::GameObject::Create("Jet")->AddComponent<JetEngine>();
            e->fly = r.dead;
            e->OnTriggerEnter(col);
            burst = e->isExplosion;
            root = e->gameObject();
        }
        EXPECT_EQ(burst, r.bursts);
        eng::Object::DestroyImmediate(root);
        eng::Object::DestroyImmediate(other);
        Frames(1);
    }
}

// One hit from above half health to death: the tail and the nearer pod break off
// with the heavy damage, the death follows in the same hit, and one kill is reported.
TEST_F(AircraftTest, CombatHelicopterKilledFromAboveHalfInOneHitShedsTailAndOnePod) {
    auto* a = Spawn<Aircraft>("CombatHelicopter", {0, 20, 30});
    a->verticalTakeOff = false;
    Frames(1);
    const int kills = hero->killedEnemys;
    eng::Ref<eng::GameObject> tail(a->brkParts[3].get()), right(a->rightSide[1].get()), left(a->leftSide[1].get());
    eng::RaycastHit hit;
    hit.point = a->rightSide[0]->transform()->position();
    a->HitByBullet(hit, a->health + 10);
    EXPECT_TRUE(a->IsDead());
    EXPECT_EQ(a->hitByHero, 1);
    EXPECT_TRUE(a->hitRotate);
    EXPECT_EQ(hero->killedEnemys - kills, 1);
    EXPECT_TRUE(GameManager::airEnemies.empty());
    eng::Transform* level = LevelContainer::Instance->transform();
    EXPECT_EQ(tail->transform()->parent(), level);
    EXPECT_EQ(right->transform()->parent(), level);
    EXPECT_TRUE(left->transform()->IsChildOf(a->transform()));
    EXPECT_FALSE(Aircraft::PodUsable(a->rightSide));
    const auto listed = [](const eng::Ref<eng::GameObject>& go) {
        return std::any_of(LevelContainer::partsList.begin(), LevelContainer::partsList.end(),
                           [&](const BrokenPart& p) { return p.part == go; });
    };
    EXPECT_TRUE(listed(tail));
    EXPECT_TRUE(listed(right));
    Frames(1);
    EXPECT_FALSE(a->brkParts[4]);  // removed at death
    a->HitByBullet(hit, 100);
    EXPECT_EQ(hero->killedEnemys - kills, 1);
    EXPECT_TRUE(a->GetComponent<eng::Rigidbody>()->isKinematic());
    for (eng::BoxCollider* b : a->GetComponentsInChildren<eng::BoxCollider>()) EXPECT_TRUE(b->isTrigger());
}

// A killed helicopter spins down, bursts where it meets the ground, its crew fall
// without a report, and 0.1 s later the blast hits a three-collider tank once at full
// damage and a soldier once at half; the wreck goes 3 s after the burst.
TEST_F(AircraftTest, KilledHelicopterFallsBurstsAndItsBlastHitsEachUnitOnce) {
    auto* a = Spawn<Aircraft>("Helicopter", {0, 8, 30}, {1, 0, 0});
    auto* tankGo = eng::GameObject::Create("Tank");
    tankGo->transform()->SetPosition({2.8f, 0, 30});
    auto* tank = tankGo->AddComponent<FakeTank>();
    tank->health = 100000;
    for (int i = 0; i < 3; ++i) {
        auto* part = eng::GameObject::Create("Part", tankGo->transform());
        part->transform()->SetLocalPosition({0, 0.5f + 0.6f * static_cast<float>(i), 0});
        part->AddComponent<eng::BoxCollider>()->SetSize({1, 0.5f, 1});
    }
    auto soldierTpl = eng::Resources::LoadTemplate("Soldiers/Rifle");
    auto* soldier = eng::Instantiate(soldierTpl, {-2.5f, 0, 30}, eng::Quaternion::identity(), nullptr)->GetComponent<Soldier>();
    soldier->health = 1000;
    Frames(2);
    ASSERT_EQ(a->soldiersOnBoard.size(), 3u);
    a->flight.tracker.target->SetPosition(a->transform()->position());  // straight down
    const int kills = hero->killedEnemys;
    eng::Ref<eng::GameObject> wreck(a->gameObject());
    eng::RaycastHit hit;
    hit.point = a->transform()->position();
    a->HitByBullet(hit, a->health);
    ASSERT_TRUE(a->IsDead());
    const float y0 = a->transform()->position().y;
    Frames(5);
    EXPECT_LT(a->transform()->position().y, y0);
    EXPECT_FALSE(a->isFall);
    while (!a->isFall && eng::Time::time() < 20) Frames(1);
    ASSERT_TRUE(a->isFall);
    EXPECT_LT(a->transform()->position().y, 2.5f);
    const float burst = eng::Time::time();
    for (auto& crew : a->soldiersOnBoard)
        EXPECT_EQ(crew->GetComponent<Soldier>()->soldierState, Soldier::SoldierStates::Dead);
    EXPECT_EQ(hero->killedEnemys - kills, 1);
    EXPECT_EQ(HitLog::Count("Tank"), 0);
    while (eng::Time::time() < burst + 0.2f) Frames(1);
    ASSERT_EQ(HitLog::Count("Tank"), 1);
    EXPECT_EQ(HitLog::entries[0].damage, 560);
    EXPECT_EQ(soldier->health, 1000 - 280);
    while (eng::Time::time() < burst + 2.9f) Frames(1);
    EXPECT_TRUE(wreck);
    Seconds(0.2f);
    EXPECT_FALSE(wreck);
}

// A wreck that meets nothing bursts after 10 s of falling instead of falling for good.
TEST_F(AircraftTest, AWreckThatMeetsNothingBurstsAfterTenSeconds) {
    auto* a = Spawn<Aircraft>("Helicopter", {1000, 50, 0});
    Frames(1);
    a->HitByBullet(eng::RaycastHit{}, a->health);
    Seconds(9.8f);
    EXPECT_FALSE(a->isFall);
    Seconds(0.4f);
    EXPECT_TRUE(a->isFall);
}

// The trooper's kill is reported with the killing hit; it flies up until flyTime and
// bursts; its engine bursts on its own; both blasts deal the hero's full damage.
TEST_F(AircraftTest, KilledTrooperFliesUpAndItAndItsEngineBurstWithFullDamage) {
    auto* j = Spawn<JetPack>("JetPack", {1000, 30, 0});
    // Named so neither trigger test takes it for scenery; it only catches the blasts.
    auto* catcher = eng::GameObject::Create("Jet Hit_coll catcher");
    catcher->transform()->SetPosition({1000, 30, 0});
    catcher->AddComponent<eng::SphereCollider>()->SetRadius(60);
    catcher->AddComponent<FakeUnit>();
    Frames(2);
    const int kills = hero->killedEnemys;
    const float y0 = j->transform()->position().y;
    j->HitByBullet(j->health);
    ASSERT_TRUE(j->IsDead());
    EXPECT_EQ(hero->killedEnemys - kills, 1);
    EXPECT_TRUE(GameManager::airEnemies.empty());
    JetEngine* engine = nullptr;
    for (auto& e : j->parts.engines)
        if (e && e->GetComponent<JetEngine>()->fly) engine = e->GetComponent<JetEngine>();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->transform()->parent(), nullptr);
    EXPECT_EQ(j->parts.fireVFX.size(), 1u);
    Frames(1);
    j->HitByBullet(10);  // a later hit only lowers the health
    EXPECT_EQ(hero->killedEnemys - kills, 1);
    const float flyTime = j->flyTime;
    EXPECT_GE(flyTime - eng::Time::time(), 1.4f);
    Frames(5);
    EXPECT_GT(j->transform()->position().y, y0 + 0.5f);  // up from where it was hit
    while (!j->isFall && eng::Time::time() < 5) Frames(1);
    ASSERT_TRUE(j->isFall);
    EXPECT_NEAR(eng::Time::time(), flyTime, 0.03f);
    while (!engine->isExplosion && eng::Time::time() < 5) Frames(1);
    EXPECT_TRUE(engine->isExplosion);
    ASSERT_EQ(HitLog::Count("Unit"), 2);
    for (const HitEntry& e : HitLog::entries) EXPECT_EQ(e.damage, 560);
    EXPECT_EQ(hero->killedEnemys - kills, 1);
}

// The hero's shell from its template: a drone goes in one hit, a helicopter in
// ceil(health / damage), a trooper through the shell's own entry for it. A burnt
// drone's parts keep their own textures.
TEST_F(AircraftTest, HeroShellsShootDownEachKind) {
    auto shellTpl = eng::Resources::LoadTemplate("prebaf/HeroBulletEffects/BulletVFXStandart");
    ASSERT_TRUE(shellTpl);
    hero->heroBulletType = HeroTanks::HeroBulletTypes::Standart;
    hero->explosionRadius = 0;
    const Vector3 eye{0, 1.2f, 0};
    auto shootDown = [&](eng::Component* unit, eng::Transform* aim, const std::function<bool()>& dead) {
        int shells = 0;
        while (!dead() && shells < 10) {
            eng::GameObject* shot = eng::Instantiate(shellTpl, eye, eng::Quaternion::identity(),
                                                     LevelContainer::Instance->transform());
            shot->GetComponentInChildren<HeroBullet>(true)->CameraDirection = (aim->position() - eye).normalized();
            ++shells;
            Seconds(1.0f);
        }
        (void)unit;
        return shells;
    };
    {
        auto* d = Spawn<Aircraft>("Drone", {0, 4, 25});
        Frames(1);
        eng::Transform* hullT = d->body->transform();
        eng::Transform* rotorT = d->blades[0]->transform();
        const auto hullTex = hullT->gameObject()->GetComponent<eng::MeshRenderer>()->sharedMaterial()->mainTexture();
        const auto rotorTex = rotorT->gameObject()->GetComponent<eng::MeshRenderer>()->sharedMaterial()->mainTexture();
        ASSERT_NE(hullTex, rotorTex);
        EXPECT_EQ(shootDown(d, d->flight.aircraftContainer.get(), [d] { return d->IsDead(); }), 1);
        const auto burnt = rotorT->gameObject()->GetComponent<eng::MeshRenderer>()->sharedMaterial();
        EXPECT_EQ(burnt->shaderName, "Custom/TankCrush");
        EXPECT_EQ(burnt->mainTexture(), rotorTex);
        EXPECT_EQ(d->crashMat.MaterialCount(), 2u);
    }
    {
        auto* h = Spawn<Aircraft>("Helicopter", {0, 6, 30}, {1, 0, 0});
        Frames(1);
        const int health = h->health;
        const int expected = (health + 559) / 560;
        eng::Transform* aim = h->flight.aircraftContainer.get();
        EXPECT_EQ(shootDown(h, aim, [h] { return h->IsDead(); }), expected);
    }
    {
        auto* j = Spawn<JetPack>("JetPack", {0, 4, 20});
        Frames(1);
        EXPECT_EQ(shootDown(j, j->flight.aircraftContainer.get(), [j] { return j->IsDead(); }), 1);
    }
}

}  // namespace
}  // namespace tg::test
