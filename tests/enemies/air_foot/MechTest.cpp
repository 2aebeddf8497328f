#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battlefield/SubmarineMissile.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/Mech.h"
#include "enemies/air_foot/SpiderConstraintController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "game/GameController.h"
#include "support/WalkerFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;
using States = Mech::MechStates;

class MechTest : public WalkerFixture {
protected:
    void SetUp() override {
        WalkerFixture::SetUp();
        StartLevel();
    }

    Mech* Spawn(const char* kind, Vector3 at, const std::function<void(Mech&)>& setUp = {}) {
        auto tpl = eng::Resources::LoadTemplate(std::string("Mechs/") + kind);
        EXPECT_TRUE(tpl);
        const eng::Quaternion face = eng::Quaternion::LookRotation(Vector3(-at.x, 0, -at.z));
        Mech* m = eng::Instantiate(tpl, at, face)->GetComponent<Mech>();
        if (setUp) setUp(*m);
        world.RunFrames(1, 1.0 / 60);
        return m;
    }
    // A hit record on the named collider of the mech ("" gives a record without collider).
    static eng::RaycastHit HitOn(Mech* m, const std::string& path) {
        eng::RaycastHit hit;
        hit.point = m->transform()->position();
        if (!path.empty()) hit.collider = m->transform()->Find(path)->gameObject()->GetComponent<eng::Collider>();
        return hit;
    }
};

TEST_F(MechTest, LandingIndexAndJumpArc) {
    EXPECT_EQ(Mech::LandingIndex(1, 4, false), 2);
    EXPECT_EQ(Mech::LandingIndex(3, 4, false), 0);  // the last waypoint
    EXPECT_EQ(Mech::LandingIndex(4, 4, false), 0);  // the closing end after a wrap
    EXPECT_EQ(Mech::LandingIndex(1, 4, true), 0);   // the alarm jump
    const Vector3 s(0, 0, 0), e(20, 0, 0);
    EXPECT_NEAR(Mech::FlightTime(s, e), 2.6f, 1e-4f);
    const Vector3 v = Mech::LaunchVelocity(s, e, {0, -9.81f, 0});
    EXPECT_NEAR(v.x, 20 / 2.6f, 1e-3f);
    EXPECT_NEAR(v.y, 0.5f * 2.6f * 9.81f, 1e-3f);
    // No horizontal distance: no flight time and no division by it.
    EXPECT_EQ(Mech::FlightTime(s, {0, 5, 0}), 0.0f);
    EXPECT_EQ(Mech::LaunchVelocity(s, {0, 5, 0}, {0, -9.81f, 0}), Vector3::zero());
}

// The alarm jump of an IdleJump mech flies about 1.53 s over 20 units and lands on
// waypoint 0; alarms heard in flight start no second sequence.
TEST_F(MechTest, AlarmJumpFliesOnceToTheFirstAttackPoint) {
    WaypointCircuit* attack = Circuit({{"A0", {20, 0, 30}}, {"A1", {20, 0, 10}}, {"A2S", {0, 0, 10}}});
    Mech* m = Spawn("Guns", {0, 0, 30}, [&](Mech& mech) {
        mech.idleLogic = Mech::MechIdleLogic::IdleJump;
        mech.circuitAtack = attack;
    });
    m->LateStart();
    EXPECT_EQ(m->mechState, States::Jump);
    const float wait = RunUntil([&] { return m->transform()->position().y > 0.01f; }, 2);
    EXPECT_NEAR(wait, 0.5f, 0.05f);
    m->LateStart();  // a second alarm delay ending in flight
    m->isAlarm = false;
    m->LateStart();
    const float flight = RunUntil([&] { return Vector3::Distance(m->transform()->position(), {20, 0, 30}) < 1e-3f; }, 4);
    EXPECT_NEAR(flight, 2.6f / 1.7f, 0.05f);
    RunUntil([&] { return m->mechState != States::Jump; }, 2);
    EXPECT_EQ(m->mechState, States::Action);
    Frames(1);
    EXPECT_EQ(m->mechState, States::ActionMoving);
    Frames(120);
    // No second take-off from where the first started.
    EXPECT_GT(Vector3::Distance(m->transform()->position(), {0, 0, 30}), 15.0f);
}

TEST_F(MechTest, BodyTurnedPastNinetyFlipsTheWalkUntilItCameBackUnderEighty) {
    Mech* m = Spawn("Guns", {0, 0, 30});
    m->isAlarm = true;
    m->targetForShot = nullptr;  // no aiming: the test turns the body itself
    eng::Transform* body = m->parts.bodyTop->transform();
    auto turn = [&](float deg) {
        body->SetRotation(m->transform()->rotation() * eng::Quaternion::Euler(0, deg, 0));
        Frames(1);
        return m->animator->GetFloat("MoveSpeed");
    };
    EXPECT_EQ(turn(95), -1.0f);
    EXPECT_TRUE(m->isMovingBackward);
    EXPECT_EQ(turn(85), -1.0f);
    EXPECT_EQ(turn(95), -1.0f);  // not back under 80 yet
    EXPECT_TRUE(m->isMovingBackward);
    turn(75);
    EXPECT_EQ(turn(95), 1.0f);
    EXPECT_FALSE(m->isMovingBackward);
}

// Which parts a run of hits takes, by type and by the side the hit collider names.
TEST_F(MechTest, PartLossFollowsTheHitSideAndTheHealthSteps) {
    struct Row {
        const char* kind;
        std::vector<std::string> colliders;  // "" is a record without collider
        bool leftArm, rightArm, leftLauncher, rightLauncher;
    };
    const std::string armR = "Body top/Arm_R", armL = "Body top/Arm_L", legL = "Legs/Leg_L", body = "Body top";
    const Row rows[] = {
        {"GunsAndRockets", {armR, "Body top/Launcher_R", legL}, false, false, true, false},
        {"GunsAndRockets", {legL, legL, legL}, false, true, false, true},
        {"GunsAndRockets", {body, body, armR}, false, false, false, true},
        {"GunsAndRockets", {"", "", ""}, false, true, false, true},
        {"Guns", {armR, armL, armL}, true, false, false, false},
        {"Guns", {"", "", ""}, false, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " " + r.colliders[0] + "," + r.colliders[2]);
        Mech* m = Spawn(r.kind, {0, 0, 30});
        const int h = m->startHealth;
        // Health after each hit: 59 %, 39 %, 19 %, each crossing one step.
        const int damage[] = {h * 41 / 100, h * 20 / 100, h * 20 / 100};
        std::vector<eng::RaycastHit> hits;
        for (const std::string& c : r.colliders) hits.push_back(HitOn(m, c));
        for (size_t i = 0; i < 3; ++i) {
            m->HitByBullet(hits[i], damage[i]);
            RunUntil([&] { return !m->isShieldOn; }, 8);
        }
        EXPECT_FALSE(m->IsDead());
        EXPECT_EQ(static_cast<bool>(m->parts.LeftArm), r.leftArm);
        EXPECT_EQ(static_cast<bool>(m->parts.RightArm), r.rightArm);
        EXPECT_EQ(static_cast<bool>(m->parts.LeftRocketLauncher), r.leftLauncher);
        EXPECT_EQ(static_cast<bool>(m->parts.RightRocketLauncher), r.rightLauncher);
        // A lost arm's gun went with it, out of the mech (and may be cleared away by now).
        if (!r.rightArm) {
            eng::GameObject* gun = m->guns[1].gun.get();
            EXPECT_TRUE(!gun || !gun->transform()->IsChildOf(m->transform()));
        }
        eng::Object::DestroyImmediate(m->gameObject());
    }
}

TEST_F(MechTest, HugeHitsKillAfterThePartLossesAndTheKillIsReported) {
    for (const auto& [kind, hits] : {std::pair{"GunsAndRockets", 4}, std::pair{"Guns", 2}}) {
        SCOPED_TRACE(kind);
        Mech* m = Spawn(kind, {0, 0, 30});
        ASSERT_EQ(GameManager::tanks.size(), 1u);
        int taken = 0;
        while (!m->IsDead() && taken < 10) {
            const eng::RaycastHit hit = HitOn(m, "Body top");
            m->HitByBullet(hit, 1000000);
            m->HitByBullet(hit, 1000000);  // the same frame: ignored
            ++taken;
            Frames(1);
        }
        EXPECT_EQ(taken, hits);
        EXPECT_TRUE(GameManager::tanks.empty());
        // Debris pushed apart one step after death; the pelvis stays with the mech.
        Frames(2);
        EXPECT_TRUE(m->legs[0]->transform()->IsChildOf(m->transform()));
        EXPECT_FALSE(m->legs[1]->transform()->IsChildOf(m->transform()));
        EXPECT_GT(m->legs[1]->GetComponent<eng::Rigidbody>()->velocity().magnitude(), 0.1f);
    }
    EXPECT_EQ(Hero::Instance->killedEnemys, 2);
}

// The shield holds 5 s on a mech with both launchers (its double volley takes
// 2 + 2 missiles, one launcher each), 4 s on a Guns mech; shielded hits do nothing.
TEST_F(MechTest, ShieldWindowAndItsDoubleVolley) {
    for (const auto& [kind, seconds] : {std::pair{"GunsAndRockets", 5.0f}, std::pair{"Guns", 4.0f}}) {
        SCOPED_TRACE(kind);
        Mech* m = Spawn(kind, {0, 0, 30});
        std::vector<std::pair<float, float>> sides;  // launch time and side of each missile
        m->HitByBullet(HitOn(m, "Body top"), 100);
        const int left = m->health;
        Frames(1);
        m->HitByBullet(HitOn(m, "Body top"), 100);
        EXPECT_EQ(m->health, left);
        const float up = RunUntil([&] {
            for (SubmarineMissile* s : eng::FindObjectsOfType<SubmarineMissile>()) {
                const float at = s->missileShootTime;
                if (std::none_of(sides.begin(), sides.end(), [at](const auto& e) { return e.first == at; }))
                    sides.emplace_back(at, m->transform()->InverseTransformPoint(s->startPoint).x);
            }
            return !m->isShieldOn;
        }, 8);
        EXPECT_NEAR(up, seconds, 0.1f);
        if (std::string(kind) == "Guns") {
            EXPECT_TRUE(sides.empty());
        } else {
            ASSERT_EQ(sides.size(), 4u);
            EXPECT_LT(sides[0].second, 0);
            EXPECT_LT(sides[1].second, 0);
            EXPECT_GT(sides[2].second, 0);
            EXPECT_GT(sides[3].second, 0);
        }
        eng::Object::DestroyImmediate(m->gameObject());
    }
}

TEST_F(MechTest, EachMechFadesItsOwnShield) {
    Mech* a = Spawn("Guns", {-5, 0, 30});
    Mech* b = Spawn("Guns", {5, 0, 30});
    ASSERT_TRUE(a->shieldMaterial && b->shieldMaterial);
    EXPECT_NE(a->shieldMaterial, b->shieldMaterial);
    const eng::Color start = b->shieldMaterial->GetColor("_Color");
    a->HitByBullet(HitOn(a, "Body top"), 100);
    Frames(static_cast<int>(3.75f * 60));  // mid-fade
    EXPECT_LT(a->shieldMaterial->GetColor("_Color").b, start.b);
    EXPECT_EQ(b->shieldMaterial->GetColor("_Color"), start);
    EXPECT_EQ(b->shieldMaterial->mainTextureOffset(), eng::Vector2());
    RunUntil([&] { return !a->isShieldOn; }, 2);
    EXPECT_EQ(a->shieldMaterial->GetColor("_Color"), start);
}

TEST_F(MechTest, LegStepsStartAtSevenTenthsEndUnderFourTenthsAndPairsTakeTurns) {
    auto* body = eng::GameObject::Create("Body");
    auto leg = [&](const char* name, float x) {
        auto* probe = eng::GameObject::Create(std::string(name) + " probe", body->transform());
        probe->transform()->SetPosition({x, 0, 0});
        auto* target = eng::GameObject::Create(name);  // planted in the world, not carried
        auto* c = target->AddComponent<SpiderConstraintController>();
        c->moveCube = probe;
        return c;
    };
    SpiderConstraintController* l = leg("L", -1);
    SpiderConstraintController* r = leg("R", 1);
    l->oppsiteLeg = r;
    r->oppsiteLeg = l;
    Frames(1);
    // The body moves 0.65: both planted; 0.1 more: both due, only one steps.
    body->transform()->SetPosition({0, 0, 0.65f});
    Frames(1);
    EXPECT_FALSE(l->moving || r->moving);
    body->transform()->SetPosition({0, 0, 0.75f});
    Frames(1);
    EXPECT_NE(l->isMoving, r->isMoving);
    SpiderConstraintController* stepping = l->isMoving ? l : r;
    const float t = RunUntil([&] { return !stepping->moving; }, 2);
    const float gap = Vector3::Distance(stepping->transform()->position(), stepping->moveCube->transform()->position());
    EXPECT_GT(t, 0.0f);
    EXPECT_LT(gap, 0.4f + 0.2f);
    // The other leg steps once the first is planted again.
    RunUntil([&] { return !stepping->isMoving; }, 1);
    SpiderConstraintController* other = stepping == l ? r : l;
    RunUntil([&] { return other->isMoving; }, 1);
    EXPECT_TRUE(other->isMoving);
    EXPECT_EQ(SpiderConstraintController::ClosestOnSphere({0, 0, 0}, 1, {3, 0, 0}), Vector3(1, 0, 0));
    EXPECT_EQ(SpiderConstraintController::ClosestOnSphere({0, 0, 0}, 1, {0.5f, 0, 0}), Vector3(0.5f, 0, 0));
}

// Real shells on a Guns mech: shells landing while its shield is up take nothing,
// and it dies at the hit its health and its one part loss call for.
TEST_F(MechTest, HeroShellsKillAGunsMechThroughItsShieldWindows) {
    Mech* m = Spawn("Guns", {0, 0, 20});
    const int damage = 560;
    int accepted = 0, fired = 0;
    int last = m->health;
    while (!m->IsDead() && fired < 80) {
        FireShell({0, 2.6f, 0}, {0, 0, 1}, static_cast<float>(damage));
        ++fired;
        Frames(30);
        if (m->health != last) {
            ++accepted;
            EXPECT_EQ(last - m->health, damage);
            last = m->health;
        }
    }
    ASSERT_TRUE(m->IsDead());
    // 2000 - 2 x 560 crosses 60 % (the arm, and the mech lives on), the fourth hit kills.
    EXPECT_EQ(accepted, 4);
    EXPECT_GT(fired, accepted);  // some shells met the shield
    EXPECT_FALSE(m->parts.LeftArm);
}

}  // namespace
}  // namespace tg::test
