// The explosive barrel: its damage and shake, and a blast in a small physics
// scene: units, tanks, neighbours, loose bodies and the one demolition impact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield/Barrel_explosiv.h"
#include "engine/core/Time.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/demolition/FractureOptions.h"
#include "engine/physics/SphereCollider.h"
#include "enemies/vehicles_naval/Jeep.h"
#include "game/CamShake.h"
#include "SceneryFixture.h"
#include "support/HitFakes.h"

namespace tg {
namespace {

using BT = HeroTanks::HeroBulletTypes;
using eng::Vector3;
using test::HitLog;

class BarrelTest : public test::SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        HitLog::entries.clear();
    }
    void TearDown() override {
        HitLog::entries.clear();
        SceneryFixture::TearDown();
    }
    // As the prop template lays one out: body, box, tag and the visible model.
    Barrel_explosiv* Barrel(const char* name, Vector3 at) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetTag("explosiv");
        go->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
        go->AddComponent<eng::BoxCollider>()->SetSize({0.6f, 1, 0.6f});
        eng::GameObject::Create("Model", go->transform());
        return go->AddComponent<Barrel_explosiv>();
    }
    static eng::GameObject* Box(const char* name, Vector3 pos, eng::Transform* parent = nullptr) {
        eng::GameObject* go = eng::GameObject::Create(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        return go;
    }
};

TEST(BarrelRules, BlastDamageAndRoll) {
    struct Damage {
        float mult;
        BT bullet;
        int d;
    };
    for (Damage c : {Damage{1, BT::Standart, 100}, Damage{1, BT::Fire, 30}, Damage{2, BT::Standart, 200},
                     Damage{2, BT::Fire, 120}, Damage{1, BT::Laser, 100}})
        EXPECT_EQ(Barrel_explosiv::BlastDamage(100, c.bullet, c.mult), c.d) << c.mult << " " << static_cast<int>(c.bullet);
    EXPECT_EQ(Barrel_explosiv::BlastDamage(100.9f, BT::Standart, 1), 100);  // truncated
    struct Roll {
        float distance, power;
    };
    for (Roll c : {Roll{0, 3}, Roll{50, 1.75f}, Roll{100, 0.5f}, Roll{200, 0.5f}})
        EXPECT_FLOAT_EQ(Barrel_explosiv::RollPower(c.distance), c.power) << c.distance;
}

// A barrel beside a tank and a second barrel 2 units away: the tank is hit once
// by each blast however many of its colliders lie inside, a unit is offered every
// collider, the neighbour goes 0.5 s later and never sets the first off again.
TEST_F(BarrelTest, BlastBesideATankAndANeighbour) {
    Barrel_explosiv* first = Barrel("Barrel 1", {0, 0.5f, 0});
    Barrel_explosiv* second = Barrel("Barrel 2", {2, 0.5f, 0});
    eng::GameObject* tank = eng::GameObject::Create("Tank");
    tank->AddComponent<test::FakeTank>();
    for (float z : {1.0f, 1.5f, 2.0f}) Box("Hull", {0, 0.5f, z}, tank->transform());
    eng::GameObject* unit = eng::GameObject::Create("Unit");
    unit->AddComponent<test::FakeUnit>();
    Box("Arm", {-1, 0.5f, 0}, unit->transform());
    Box("Leg", {-1.5f, 0.5f, 0}, unit->transform());
    eng::Ref<eng::GameObject> firstRef(first->gameObject());
    eng::Ref<eng::GameObject> model(first->transform()->GetChild(0)->gameObject());
    Frames(1);

    first->startExolosiv();
    EXPECT_EQ(HitLog::Count("Tank"), 1);
    EXPECT_EQ(HitLog::Count("Unit"), 2);
    for (const auto& e : HitLog::entries) EXPECT_EQ(e.damage, 100) << e.who;
    EXPECT_TRUE(first->GetComponent<eng::Rigidbody>()->isKinematic());
    EXPECT_FALSE(first->GetComponent<eng::BoxCollider>()->enabled());
    EXPECT_FALSE(second->_start);
    Frames(1);
    EXPECT_FALSE(model);
    Frames(22);  // 0.46 s after the blast
    EXPECT_FALSE(second->_start);
    Frames(3);
    EXPECT_TRUE(second->_start);
    EXPECT_EQ(Count("blast Barrel 1"), 1);
    EXPECT_EQ(Count("blast Barrel 2"), 1);
    Frames(150);  // 3 s after the first blast
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(Count("blast Barrel 1"), 1);
}

// A shell at the barrel beside a tank: the blast hits the tank once, the
// neighbour goes half a second later.
TEST_F(BarrelTest, ShellAtABarrelBesideATank) {
    Barrel_explosiv* first = Barrel("Barrel 1", {0, 0.5f, 10});
    Barrel_explosiv* second = Barrel("Barrel 2", {2, 0.5f, 10});
    eng::GameObject* tank = eng::GameObject::Create("Tank");
    tank->AddComponent<test::FakeTank>();
    for (float x : {-1.5f, -2.0f}) Box("Hull", {x, 0.5f, 11}, tank->transform());
    Frames(1);
    HeroBullet* shell = FireShell({0, 0.5f, 0});
    Frames(8);
    EXPECT_FALSE(shell->isStart);
    EXPECT_TRUE(first->_start);
    EXPECT_EQ(HitLog::entries, (std::vector<test::HitEntry>{{"Tank", 100, false}}));
    EXPECT_FALSE(second->_start);
    Frames(25);
    EXPECT_TRUE(second->_start);
}

TEST_F(BarrelTest, LooseBodiesArePushedExceptFreshlyDeadSoldiersAndJeeps) {
    struct Case {
        const char* name;
        float diedAgo;  // seconds before the blast; negative: never died
        bool soldier, jeep, pushed;
        bool recentlyPushed = false;  // listed among the level's fresh impulses
    };
    const Case cases[] = {
        {"crate", -2, false, false, true},
        {"living soldier", -1, true, false, true},
        {"soldier dead this frame", 0, true, false, false},
        {"soldier dead 0.5 s", 0.5f, true, false, true},
        {"jeep", -2, false, true, false},
        {"crate pushed just now", -2, false, false, false, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 20;
        Frames(30);
        eng::GameObject* body = Box(c.name, {x + 1, 0.5f, 0});
        auto* rb = body->AddComponent<eng::Rigidbody>();
        rb->SetUseGravity(false);
        if (c.soldier) body->AddComponent<test::FakeSoldier>()->health = c.diedAgo >= 0 ? 0 : 100000;
        if (c.jeep) body->AddComponent<Jeep>();
        if (c.recentlyPushed) LevelContainer::lastAddForce.push_back({eng::Time::time(), rb});
        eng::DemolitionRigid::Settings st;
        st.simulationType = eng::DemolitionSimulationType::Kinematic;
        st.activateByImpact = true;
        st.unyielding = true;
        eng::GameObject* part = Box("Part", {x, 0.5f, 1.5f});
        auto* dr = part->AddComponent<eng::DemolitionRigid>(st);
        Barrel_explosiv* b = Barrel("Barrel", {x, 0.5f, 0});
        Frames(1);
        if (c.soldier && c.diedAgo >= 0) {
            // A dead soldier lies loose, his body no longer held kinematic.
            auto* soldier = body->GetComponent<Soldier>();
            soldier->timeOfDeath = eng::Time::time() - c.diedAgo;
            soldier->soldierState = Soldier::SoldierStates::Dead;
            rb->SetKinematic(false);
        }
        b->startExolosiv();
        EXPECT_EQ(rb->velocity().magnitude() > 1.0f, c.pushed);
        // The body comes first in the query (older); a jeep's starts no impact, so the part's does.
        EXPECT_TRUE(dr->isSimulated());
    }
}

// Only the first collider that leads to a demolition part starts an impact: each
// part in the blast gets its fracture options once.
TEST_F(BarrelTest, OneDemolitionImpactPerBlast) {
    std::vector<eng::DemolitionRigid*> parts;
    for (float x : {-1.0f, 1.0f}) {
        // Without a mesh the fracture leaves it standing, so a second impact would show.
        eng::GameObject* go = Box("Wall", {x, 0.5f, 1});
        eng::DemolitionRigid::Settings st;
        st.simulationType = eng::DemolitionSimulationType::Kinematic;
        st.activateByImpact = true;
        st.useGravity = false;  // the hook leaves it whole: only the impact's options show
        parts.push_back(go->AddComponent<eng::DemolitionRigid>(st));
    }
    Barrel_explosiv* b = Barrel("Barrel", {0, 0.5f, 0});
    Frames(1);
    b->startExolosiv();
    for (eng::DemolitionRigid* r : parts) {
        EXPECT_TRUE(r->isSimulated());
        const auto options = r->gameObject()->GetComponents<eng::FractureOptions>();
        ASSERT_EQ(options.size(), 1u);
        EXPECT_FLOAT_EQ(options[0]->explosionForce, 100.0f);
        EXPECT_EQ(options[0]->hitPoint, Vector3(0, 0.5f, 0));
        EXPECT_TRUE(options[0]->noForce && options[0]->dust && options[0]->localForce);
        EXPECT_FLOAT_EQ(options[0]->crossSectionUV.x, 0.1f);
    }
}

TEST_F(BarrelTest, RollFallsOffWithTheHerosDistance) {
    eng::GameObject::Create("Shake")->AddComponent<CamShake>();
    hero->transform()->SetPosition({0, 0, -50});
    Barrel_explosiv* b = Barrel("Barrel", {0, 0, 0});
    Frames(1);
    b->startExolosiv();
    EXPECT_FLOAT_EQ(CamShake::Instance->powerRotateZ, 1.75f);
    EXPECT_FLOAT_EQ(CamShake::Instance->speedRotateZ, 20.0f);
    EXPECT_FALSE(CamShake::Instance->isRotatingX);
}

TEST_F(BarrelTest, NoHeroTankNoDamageNoShake) {
    eng::GameObject::Create("Shake")->AddComponent<CamShake>();
    Hero::Instance = nullptr;
    Barrel_explosiv* b = Barrel("Barrel", {0, 0.5f, 0});
    Box("Arm", {1, 0.5f, 0})->AddComponent<test::FakeUnit>();
    Frames(1);
    b->startExolosiv();
    ASSERT_EQ(HitLog::Count("Unit"), 1);
    EXPECT_EQ(HitLog::entries[0].damage, 0);
    EXPECT_FALSE(CamShake::Instance->isRotatingZ);
}

}  // namespace
}  // namespace tg
