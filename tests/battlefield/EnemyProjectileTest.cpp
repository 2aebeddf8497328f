/*
 * Flies enemy bullets, rockets and missiles through a running world and checks where they end,
 * what they cost the hero and what they remove. Most tests place tagged boxes, aim at an empty
 * object, step the world by 0.02 s and then read the hero's health and Refs to the shot. Targets
 * and damage are set before the first step; rockets and submarine missiles also need Fire, called
 * after it. The shooter is checked again and again because a shot removes its own objects and must
 * leave its owner alone. The arc and beam tests at the end of their groups do without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battlefield/BallisticArc.h"
#include "battlefield/Custom_Laser.h"
#include "battlefield/EnemyBullet.h"
#include "battlefield/EnemyRocket.h"
#include "battlefield/EnemyShot.h"
#include "battlefield/HelicopterRocket.h"
#include "battlefield/SubmarineMissile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/physics/Physics.h"
#include "game/GameController.h"
#include "game/LevelContainer.h"
#include "support/GameFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;
using Kind = EnemyTank::EnemyBulletTypes;

// Supplies a hero of 1000 health who is out of cover, a shooter without a parent, and game state
// InGame. No collider is created here, so a shot meets just the boxes its test adds.
class EnemyBulletAndRocketTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // GameController keeps static state that outlives a test, so it is reset here before the
        // new objects are made and again in TearDown.
        GameController::ResetStaticsForTest();
        gm = MakeGameManager();
        gc = eng::GameObject::Create("Hub")->AddComponent<GameController>();
        heroCtl = eng::GameObject::Create("HeroCtl")->AddComponent<HeroController>();
        gc->hero = heroCtl->gameObject();
        hero = eng::GameObject::Create("HeroTank")->AddComponent<Hero>();
        shooter = eng::GameObject::Create("Shooter");
        world.RunFrames(1);
        // Gravity, game state, cover and health are set after the first frame, so these values
        // hold whatever the components assigned while starting.
        eng::Physics::SetGravity({0, -9.81f, 0});
        GameManager::gameState = GameManager::GameState::InGame;
        heroCtl->isInCover = false;
        hero->health = 1000;
    }
    void TearDown() override {
        GameController::ResetStaticsForTest();
        GameFixture::TearDown();
    }
    // The tag is what tells a shot whether it struck the hero tank, a miss point or the ground.
    // `size` is the full edge length: the default box at z = 20 has its front face at z = 18.
    eng::GameObject* Box(const char* name, const char* tag, Vector3 at, Vector3 size = {4, 4, 4}) {
        auto* go = eng::GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::BoxCollider>()->SetSize(size);
        return go;
    }
    // Has no collider: a shot can be aimed at it but flies through unless a Box stands there too.
    eng::GameObject* Point(Vector3 at) {
        auto* go = eng::GameObject::Create("Aim");
        go->transform()->SetPosition(at);
        return go;
    }
    // A shot laid out as its templates are: root, holder, bullet with its head.
    EnemyBullet* Shot(Kind kind, Vector3 at, eng::GameObject* target, int damage, bool exposed) {
        auto* root = eng::GameObject::Create("Shot");
        root->transform()->SetPosition(at);
        auto* holder = eng::GameObject::Create("Holder", root->transform());
        auto* go = eng::GameObject::Create("Bullet", holder->transform());
        eng::GameObject::Create("Head", go->transform());
        auto* b = go->AddComponent<EnemyBullet>();
        // Names the object to remove when the shot ends. Without it the bullet removes just
        // itself, as a later test shows.
        b->shotRoot = root;
        b->setVector(target);
        b->enemyTank = shooter;
        b->bulletTypes = kind;
        b->damageValue = damage;
        // Stored with the shot, so whether the hero can be hurt is settled at firing and not at
        // impact.
        b->isShootInTank = exposed;
        return b;
    }
    // Fixed frames of 0.02 s, so 50 steps are one second; the time limits in the tests rely on
    // this.
    void Steps(int n) { world.RunFrames(n, 0.02); }

    GameManager* gm = nullptr;
    GameController* gc = nullptr;
    HeroController* heroCtl = nullptr;
    Hero* hero = nullptr;
    eng::GameObject* shooter = nullptr;
};

TEST_F(EnemyBulletAndRocketTest, BulletAtAnExposedHeroHurtsItOnce) {
    Box("Tank", "Hero tank", {0, 0, 20});
    // Held by Ref, because the bullet may be destroyed while the world runs; the Ref then turns
    // false instead of dangling.
    eng::Ref<EnemyBullet> b = Shot(Kind::Standart, {0, 0, 0}, Point({0, 0, 20}), 100, true);
    eng::Ref<eng::GameObject> root = b->shotRoot;
    Steps(40);
    // A strike does not remove the bullet at once. It stays with its head hidden until its time is
    // up, so its fields can still be read.
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isHit);
    EXPECT_FLOAT_EQ(hero->health, 900);
    EXPECT_FALSE(b->transform()->GetChild(0)->gameObject()->activeSelf());  // head hidden
    // Keeps the spent bullet inside the tank's box for another 1.2 s to show that it does no
    // damage twice.
    Steps(60);
    EXPECT_FLOAT_EQ(hero->health, 900);
    world.RunSeconds(2.5, 0.02);  // removed 3 s after its first frame
    EXPECT_FALSE(root);
    EXPECT_TRUE(eng::Ref<eng::GameObject>(shooter));
}

TEST_F(EnemyBulletAndRocketTest, BulletFiredAtAHeroInCoverHitsAMissPointAndHurtsNothing) {
    heroCtl->isInCover = true;
    Box("Tank", "Hero tank", {0, 0, 20});
    // One unit wide and ten units to the side of the tank, so this shot can meet the miss point
    // but not the tank.
    Box("Miss", "MissPoint", {10, 0, 20}, {1, 1, 1});
    eng::Ref<EnemyBullet> b = Shot(Kind::Standart, {10, 0, 0}, Point({10, 0, 20}), 100, false);
    Steps(40);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isHit);
    EXPECT_FLOAT_EQ(hero->health, 1000);
    // Fired while the hero hid, it strikes the hero tank itself after the hero came out: still nothing.
    heroCtl->isInCover = false;
    // The hero is now out of cover and the tank is struck, yet `exposed` was false at firing, and
    // that decides.
    eng::Ref<EnemyBullet> late = Shot(Kind::Standart, {0, 0, 0}, Point({0, 0, 20}), 100, false);
    Steps(40);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->isHit);
    EXPECT_FLOAT_EQ(hero->health, 1000);
}

// The flight time is fixed and the speed follows from the distance: 40 units and 4 units both take
// 0.5 s.
TEST_F(EnemyBulletAndRocketTest, BulletsArriveAfterOneOverSpeedWhateverTheDistance) {
    for (float dist : {40.0f, 4.0f}) {
        SCOPED_TRACE(dist);
        eng::Ref<EnemyBullet> b = Shot(Kind::Standart, {0, 0, 0}, Point({dist, 0, 0}), 0, false);
        Steps(25);  // 0.5 s
        ASSERT_TRUE(b);
        // The tolerance scales with the distance, 2 units at 40 and 0.2 at 4, since a missing step
        // costs the same share of either flight.
        EXPECT_NEAR(b->transform()->position().x, dist, dist * 0.05f);
        // The step after this call lets the removal take effect before the next round fires from
        // the same place.
        eng::Object::Destroy(b->shotRoot.get());
        Steps(1);
    }
}

TEST_F(EnemyBulletAndRocketTest, HelicopterTargetCollidersDoNotStopABullet) {
    auto* holder = eng::GameObject::Create("Target for helicopter 2");
    auto* screen = Box("Screen", "Untagged", {0, 0, 10}, {2, 2, 0.5f});
    // The screen's own name and tag are ordinary; the holder above it is what marks it as a
    // helicopter target.
    screen->transform()->SetParent(holder->transform());
    Box("Tank", "Hero tank", {0, 0, 20});
    eng::Ref<EnemyBullet> b = Shot(Kind::Standart, {0, 0, 0}, Point({0, 0, 20}), 100, true);
    Steps(40);
    ASSERT_TRUE(b);
    // The screen stands at z = 10 and the tank's front face at z = 18, so a bullet beyond 15 has
    // passed through the first and reached the second.
    EXPECT_GT(b->transform()->position().z, 15);
    EXPECT_FLOAT_EQ(hero->health, 900);
}

TEST_F(EnemyBulletAndRocketTest, LaserHurtsWhileOnAndEndsAtTwoSeconds) {
    Box("Tank", "Hero tank", {0, 0, 20});
    eng::Ref<EnemyBullet> b = Shot(Kind::Laser, {0, 0, 0}, Point({0, 0, 20}), 70, true);
    eng::Ref<eng::GameObject> root = b->shotRoot;
    Steps(6);  // a laser flies five times faster: 0.1 s
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isHit);
    EXPECT_FLOAT_EQ(hero->health, 930);
    EXPECT_TRUE(b->transform()->GetChild(0)->gameObject()->activeSelf());  // a beam keeps its head
    // Makes 2.12 s in all, just past the two seconds a laser lasts; a standard bullet would still
    // be there until 3 s.
    world.RunSeconds(2.0, 0.02);
    EXPECT_FALSE(root);
    EXPECT_TRUE(eng::Ref<eng::GameObject>(shooter));
}

TEST_F(EnemyBulletAndRocketTest, FireShotThatMissesEndsAfterItsLifetime) {
    eng::Ref<EnemyBullet> b = Shot(Kind::Fire, {0, 0, 0}, Point({0, 0, 20}), 100, true);
    eng::Ref<eng::GameObject> root = b->shotRoot;
    world.RunSeconds(2.9, 0.02);
    EXPECT_TRUE(root);
    world.RunSeconds(0.2, 0.02);
    EXPECT_FALSE(root);
}

TEST_F(EnemyBulletAndRocketTest, BulletWithoutAShotRootRemovesOnlyItself) {
    // A layout where the bullet's grandparent is the shooter.
    auto* gun = eng::GameObject::Create("Gun", shooter->transform());
    auto* go = eng::GameObject::Create("Bullet", gun->transform());
    eng::Ref<EnemyBullet> b = go->AddComponent<EnemyBullet>();
    b->setVector(Point({0, 0, 50}));
    world.RunSeconds(3.2, 0.02);
    EXPECT_FALSE(b);
    EXPECT_TRUE(eng::Ref<eng::GameObject>(shooter));
    EXPECT_TRUE(eng::Ref<eng::GameObject>(gun));
}

TEST_F(EnemyBulletAndRocketTest, TracerShotFromItsTemplateEndsWhenTheTracerCatchesUp) {
    Box("Tank", "Hero tank", {0, 0, 30});
    EnemyBullet* raw = EnemyShot::Spawn<EnemyBullet>("prebaf/EnemyBulletEffects/BulletVFXStandart", {0, 0, 0},
                                                     eng::Quaternion::identity());
    ASSERT_NE(raw, nullptr);
    eng::Ref<EnemyBullet> b = raw;
    eng::Ref<eng::GameObject> root = b->shotRoot;
    // The template must have the same three levels as Shot builds by hand, with the root two above
    // the bullet.
    ASSERT_EQ(root.get(), b->transform()->parent()->parent()->gameObject());
    b->setVector(Point({0, 0, 30}));
    b->enemyTank = shooter;
    b->damageValue = 50;
    b->isShootInTank = true;
    Steps(1);
    ASSERT_TRUE(b->startPointObj);
    // The tank's face is at z = 28 and the speed is 30 units in 0.5 s, so the strike comes after
    // 28 / 60 = 0.47 s, about step 24. Damage falls then, but the root must outlast it while the
    // tracer is still on its way.
    Steps(30);  // strikes at about 0.47 s with the tracer 10 behind
    EXPECT_FLOAT_EQ(hero->health, 950);
    EXPECT_TRUE(root);
    // At 60 units per second a step covers 1.2 units, so the 10 missing units take about 9 steps
    // and the shot ends near step 33, between the two checks at 31 and 51.
    Steps(20);  // ten more units at one flight step per physics step
    EXPECT_FALSE(root);
    EXPECT_TRUE(eng::Ref<eng::GameObject>(shooter));
}

// The flight time is k times the distance across the ground: 0.05 * 40 = 2 s. With no distance
// across, the whole distance is used, 0.05 * 30 = 1.5 s, because a time of zero could not bring
// the rocket to its target.
TEST(RocketArcTest, ReachesTheTargetAtItsFlightTime) {
    const Vector3 g(0, -9.81f, 0);
    struct Row { Vector3 from, to; float k; float T; };
    const Row rows[] = {
        {{0, 5, 0}, {40, 5, 0}, 0.05f, 2.0f},
        {{0, 5, 0}, {40, 5, 0}, 0.02f, 0.8f},
        {{1, 2, 3}, {-20, 0, 17}, 0.05f, 0.05f * std::sqrt(21.f * 21.f + 14.f * 14.f)},
        {{0, 0, 0}, {0, 30, 0}, 0.05f, 1.5f},   // straight above: timed by the whole distance
        {{0, 30, 0}, {0, 0, 0}, 0.05f, 1.5f},   // straight below
        {{2, 2, 2}, {2, 2, 2}, 0.05f, 0.0f},    // at the target already
    };
    for (const Row& r : rows) {
        const BallisticArc arc = BallisticArc::Compute(r.from, r.to, r.k, g);
        EXPECT_NEAR(arc.flightTime, r.T, 1e-4f);
        const Vector3 end = arc.At(arc.flightTime, g);
        // Guards the row that starts on its target: its time is 0, and dividing by that would give
        // values that are not finite.
        EXPECT_TRUE(std::isfinite(end.x) && std::isfinite(end.y) && std::isfinite(end.z));
        EXPECT_NEAR(end.x, r.to.x, 1e-3f);
        EXPECT_NEAR(end.y, r.to.y, 1e-3f);
        EXPECT_NEAR(end.z, r.to.z, 1e-3f);
    }
    // A flat shot leaves at 1/k units per second across.
    const BallisticArc arc = BallisticArc::Compute({0, 5, 0}, {40, 5, 0}, 0.05f, g);
    // 40 units in 2 s. Gravity acts along y alone, so the speed across stays the same for the
    // whole flight.
    EXPECT_NEAR(arc.velocity.x, 20, 1e-4f);
}

TEST_F(EnemyBulletAndRocketTest, RocketFlightReachesTheTargetPointAndHurtsTheHero) {
    // The rocket hangs below the pod, which hangs below the shooter, so the last checks can tell
    // whether its removal took either of them along.
    auto* pod = eng::GameObject::Create("Pod", shooter->transform());
    auto* go = eng::GameObject::Create("Rocket", pod->transform());
    go->transform()->SetPosition({0, 5, 0});
    eng::GameObject::Create("Head", go->transform());
    eng::Ref<EnemyRocket> r = go->AddComponent<EnemyRocket>();
    r->Target(Point({40, 5, 0}));
    r->EnemyTank(shooter);
    Steps(1);
    r->Fire();
    // The shooter has no parent, so a fired rocket ends up at the top level, where it no longer
    // moves with the tank.
    EXPECT_EQ(r->transform()->parent(), nullptr);  // left the pod for the tank's parent
    Steps(58);  // 1.16 s: clock 1.97 of 2
    ASSERT_TRUE(r);
    // The flight clock runs 1.7 times as fast as the world: 1.16 s gives 1.97. The missing 0.03 at
    // 20 units per second leaves the rocket about 0.6 short in x and 0.3 high in y, within both
    // tolerances.
    EXPECT_NEAR(r->transform()->position().x, 40, 1.0f);
    EXPECT_NEAR(r->transform()->position().y, 5, 0.5f);

    // Again at the hero tank.
    Box("Tank", "Hero tank", {40, 5, 10});
    auto* go2 = eng::GameObject::Create("Rocket2", pod->transform());
    go2->transform()->SetPosition({0, 5, 10});
    eng::Ref<EnemyRocket> r2 = go2->AddComponent<EnemyRocket>();
    r2->Target(Point({40, 5, 10}));
    r2->EnemyTank(shooter);
    Steps(1);
    r2->Fire();
    // 1.4 s of world time is about 2.4 on the flight clock, past the 2 the arc needs, so the
    // rocket must have struck the box by now.
    Steps(70);
    EXPECT_FALSE(r2);
    // The rocket is given no damage by the test; the amount comes from the GameManager.
    EXPECT_FLOAT_EQ(hero->health, 1000.0f - float(gm->GetEnemyTankDamagePower()));
    EXPECT_TRUE(eng::Ref<eng::GameObject>(shooter));
    EXPECT_TRUE(eng::Ref<eng::GameObject>(pod));
}

TEST_F(EnemyBulletAndRocketTest, RocketBelowGroundExplodes) {
    auto* go = eng::GameObject::Create("Rocket");
    go->transform()->SetPosition({0, 1, 0});
    eng::Ref<EnemyRocket> r = go->AddComponent<EnemyRocket>();
    // No collider exists in this test. With the aim 20 below zero, height alone has to end the
    // flight, and it costs the hero nothing.
    r->Target(Point({40, -20, 0}));
    Steps(1);
    r->Fire();
    world.RunSeconds(2.0, 0.02);
    EXPECT_FALSE(r);
    EXPECT_FLOAT_EQ(hero->health, 1000);
}

TEST_F(EnemyBulletAndRocketTest, MissileClimbsThenReachesItsTargetAndHurtsAnExposedHero) {
    auto* go = eng::GameObject::Create("Missile");
    go->transform()->SetPosition({0, 2, 0});
    eng::GameObject::Create("Trail", go->transform());
    eng::GameObject::Create("Head", go->transform());
    eng::Ref<SubmarineMissile> m = go->AddComponent<SubmarineMissile>();
    m->Target(Point({40, 5, 0}));
    m->Enemy(shooter);
    m->Damage(60);
    Steps(1);
    m->Fire();
    int climbSteps = 0;
    // The limit of 100 keeps the test from hanging if the climb never ends.
    while (m->isMovigUp && climbSteps < 100) {
        Steps(1);
        ++climbSteps;
        if (m->isMovigUp) {
            // Still climbing means not yet above 5; the first step that passes this height must
            // also end the climb.
            EXPECT_LE(m->transform()->position().y, 5.0f + 1e-3f);
        }
    }
    // 15 per second from height 2 until above 5: ten or eleven steps of 0.3 as the sum rounds.
    EXPECT_GE(climbSteps, 10);
    EXPECT_LE(climbSteps, 11);
    EXPECT_GT(m->movingUpPos.y, 5.0f);
    // Eased onto the arc, it is on the target at the arc's end.
    Steps(58);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->transform()->position().x, 40, 1.5f);
    EXPECT_NEAR(m->transform()->position().y, 5, 1.0f);

    // A ground strike near the hero still hurts an exposed hero.
    auto* go2 = eng::GameObject::Create("Missile2");
    go2->transform()->SetPosition({0, 2, 10});
    eng::Ref<SubmarineMissile> m2 = go2->AddComponent<SubmarineMissile>();
    eng::Ref<eng::GameObject> obj2 = go2;
    // The box is centred at y = 0 and 2 high, so its top is at y = 1, exactly where the missile is
    // aimed.
    Box("Ground", "Ground", {40, 0, 10}, {6, 2, 6});
    m2->Target(Point({40, 1, 10}));
    m2->Enemy(shooter);
    m2->Damage(60);
    Steps(1);
    m2->Fire();
    Steps(100);
    EXPECT_FALSE(m2);         // the missile part ends at the strike
    EXPECT_TRUE(obj2);        // the object waits for its 5 s removal
    // No box tagged as the hero tank exists here; the ground strike alone costs the 60. The first
    // missile had no collider to meet and adds nothing.
    EXPECT_FLOAT_EQ(hero->health, 940);
    world.RunSeconds(4, 0.02);
    EXPECT_FALSE(obj2);
    EXPECT_TRUE(eng::Ref<eng::GameObject>(shooter));
}

TEST_F(EnemyBulletAndRocketTest, MissileLaunchedHighClimbsOneStepAndInCoverHurtsNothing) {
    heroCtl->isInCover = true;
    auto* go = eng::GameObject::Create("Missile");
    // Height 8 is above the 5 at which the climb ends, so the first step already finishes it.
    go->transform()->SetPosition({0, 8, 0});
    eng::Ref<SubmarineMissile> m = go->AddComponent<SubmarineMissile>();
    Box("Tank", "Hero tank", {30, 1, 0});
    m->Target(Point({30, 1, 0}));
    Steps(1);
    m->Fire();
    Steps(1);
    EXPECT_FALSE(m->isMovigUp);
    // Two seconds, enough for the arc down to the tank. The missile strikes the tank itself, and
    // the hero's cover is what prevents the damage.
    Steps(100);
    EXPECT_FALSE(m);
    EXPECT_FLOAT_EQ(hero->health, 1000);
}

// When a frame holds many physics steps, a missile that has already struck can be stepped again
// before it is gone. One strike or fall must still give one explosion and one loss of health.
TEST_F(EnemyBulletAndRocketTest, MissileStrikesOrFallsOnceEvenWithManyStepsInAFrame) {
    // Explosion effects become children of this object, which is what lets the test count them.
    LevelContainer::Instance = eng::GameObject::Create("Level")->AddComponent<LevelContainer>();
    const auto booms = [] {
        int n = 0;
        eng::Transform* t = LevelContainer::Instance->transform();
        for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->name() == "Boom_effect_hit";
        return n;
    };
    // A thin wall on the way and the ground behind it; or nothing at all until it falls.
    struct Row { bool obstacles; float loss; };
    // Row one may cost 60 but not 120, though wall and ground lie one behind the other on the
    // path. Row two aims at y = -30 with nothing in the way.
    const Row rows[] = {{true, 60}, {false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.obstacles ? "strikes" : "falls");
        std::vector<eng::GameObject*> props;
        if (r.obstacles) {
            props.push_back(Box("Wall", "Untagged", {38.5f, 3, 0}, {0.4f, 8, 8}));
            props.push_back(Box("Ground", "Ground", {38, 0, 0}, {6, 2, 6}));
        }
        auto* go = eng::GameObject::Create("Missile");
        go->transform()->SetPosition({0, 8, 0});
        eng::Ref<SubmarineMissile> m = go->AddComponent<SubmarineMissile>();
        m->Target(Point({40, r.obstacles ? 1.0f : -30.0f, 0}));
        m->Enemy(shooter);
        m->Damage(60);
        // Skips the climb, so the missile goes onto its arc as soon as it is fired.
        m->IsMovigUp(false);
        Steps(1);
        // The hero's health carries over from row to row, so the loss is measured from here: 1000
        // to 940 in the first, no change in the second.
        const float health = hero->health;
        m->Fire();
        world.RunSeconds(2.5, 1.0 / 3);  // about sixteen physics steps a frame
        EXPECT_FALSE(m);
        EXPECT_FLOAT_EQ(hero->health, health - r.loss);
        EXPECT_EQ(booms(), 1);
        // Gives the explosion effect time to disappear, or the next row would count two.
        world.RunSeconds(3);
        // The second missile must meet nothing, so the wall and ground go at once and not at the
        // end of a later frame.
        for (auto* p : props) eng::Object::DestroyImmediate(p);
    }
}

TEST_F(EnemyBulletAndRocketTest, HelicopterRocketHurtsAnExposedHeroWhateverItStrikes) {
    Box("Ground", "Ground", {0, 0, 30}, {10, 1, 10});
    auto* go = eng::GameObject::Create("Rocket");
    go->transform()->SetPosition({0, 10, 0});
    eng::Ref<HelicopterRocket> r = go->AddComponent<HelicopterRocket>();
    eng::Ref<eng::GameObject> obj = go;
    // Aimed from height 10 down to the middle of the ground box. The hero tank has no collider in
    // this test, so the damage cannot come from a direct hit.
    r->ShootDirection((Vector3(0, 0, 30) - Vector3(0, 10, 0)).normalized());
    r->IsShootInTank(true);
    r->Enemy(shooter);
    Steps(40);
    EXPECT_FALSE(r);
    // The strike ends the rocket part, while its object stays for a while, as with the submarine
    // missile.
    EXPECT_TRUE(obj);
    EXPECT_FLOAT_EQ(hero->health, 1000.0f - float(gm->GetEnemyTankDamagePower()));
}

TEST_F(EnemyBulletAndRocketTest, HelicopterRocketAtAHeroInCoverHurtsNothingAndAMissEnds) {
    Box("Tank", "Hero tank", {0, 0, 30});
    auto* go = eng::GameObject::Create("Rocket");
    eng::Ref<HelicopterRocket> r = go->AddComponent<HelicopterRocket>();
    r->ShootDirection({0, 0, 1});
    // SetUp leaves the hero out of cover, so it is this flag on the rocket that spares the hero
    // when the tank is struck.
    r->IsShootInTank(false);
    Steps(40);
    EXPECT_FALSE(r);
    EXPECT_FLOAT_EQ(hero->health, 1000);

    auto* go2 = eng::GameObject::Create("Rocket2");
    go2->transform()->SetPosition({0, 50, 0});
    eng::Ref<eng::GameObject> obj2 = go2;
    // Flies straight up, where there is nothing to strike, so the lifetime ends it: still there at
    // 4.9 s, gone at 5.1 s.
    go2->AddComponent<HelicopterRocket>()->ShootDirection({0, 1, 0});
    world.RunSeconds(4.9, 0.02);
    EXPECT_TRUE(obj2);
    world.RunSeconds(0.2, 0.02);
    EXPECT_FALSE(obj2);
}

}  // namespace
}  // namespace tg::test

namespace tg::test {
namespace {

TEST(EnemyBulletLaserTest, LaserGlowFadesOnlyFromItsFullValue) {
    for (float glow : {2.0f, 1.0f}) {
        SCOPED_TRACE(glow);
        // A new world for each round, so the shot of the first glow value is gone before the
        // second is built.
        eng::World world;
        auto* root = eng::GameObject::Create("Shot");
        auto* line = root->AddComponent<eng::LineRenderer>();
        auto mat = eng::Material::Create(eng::Material::kDefaultShader, "Laser");
        mat->SetFloat("_Emission", glow);
        line->SetSharedMaterial(mat);
        root->AddComponent<Custom_Laser>();
        auto* holder = eng::GameObject::Create("Holder", root->transform());
        auto* b = eng::GameObject::Create("Bullet", holder->transform())->AddComponent<EnemyBullet>();
        b->shotRoot = root;
        b->bulletTypes = EnemyTank::EnemyBulletTypes::Laser;
        world.RunFrames(1, 0.02);
        ASSERT_TRUE(b->lineMat);
        EXPECT_NE(b->lineMat, mat);  // its own copy
        EXPECT_EQ(line->sharedMaterial(), b->lineMat);
        world.RunSeconds(1.0, 0.02);
        // After 1.02 s a glow that began at 2 has faded to 0, while one that began at 1 has not
        // moved.
        EXPECT_FLOAT_EQ(b->lineMat->GetFloat("_Emission"), glow == 2.0f ? 0.0f : 1.0f);
        // The fade works on the copy. Changing the shared material would dim whatever else is
        // drawn with it.
        EXPECT_FLOAT_EQ(mat->GetFloat("_Emission"), glow);
    }
}

TEST(CustomLaserTest, BeamEndsAtWhatItStrikesOrAtItsLength) {
    eng::World world;
    auto* go = eng::GameObject::Create("Beam");
    auto* line = go->AddComponent<eng::LineRenderer>();
    line->SetSharedMaterial(eng::Material::Create(eng::Material::kDefaultShader));
    // Starts switched off to show that the laser turns the line on itself.
    line->SetEnabled(false);
    auto* hitFx = eng::GameObject::Create("HitFx");
    auto* laser = go->AddComponent<Custom_Laser>();
    laser->HitEffect = hitFx;
    laser->MaxLength = 50;
    laser->HitOffset = 0.5f;
    auto* wall = eng::GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 20});
    wall->AddComponent<eng::BoxCollider>()->SetSize({4, 4, 2});
    world.RunFrames(2, 0.02);
    EXPECT_TRUE(line->enabled());
    // The wall is centred at z = 20 and 2 thick, so the beam meets its face at 19. The hit effect
    // is drawn back by HitOffset to 18.5, in front of the surface.
    EXPECT_NEAR(line->GetPosition(1).z, 19, 1e-3f);
    EXPECT_NEAR(hitFx->transform()->position().z, 18.5f, 1e-3f);
    EXPECT_NEAR(laser->Length.x, 19, 1e-3f);
    eng::Object::DestroyImmediate(wall);
    world.RunFrames(2, 0.02);
    EXPECT_NEAR(line->GetPosition(1).z, 50, 1e-3f);
    // With nothing struck, the beam runs its full 50 and the effect sits at its very end, without
    // the offset.
    EXPECT_NEAR(hitFx->transform()->position().z, 50, 1e-3f);
}

}  // namespace
}  // namespace tg::test
