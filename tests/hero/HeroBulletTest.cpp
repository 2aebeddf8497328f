// Hero shells in a small physics scene: flight, pass-through, the direct hit
// entry, splash, debris and effects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"
#include "game/CamShake.h"
#include "game/LevelContainer.h"
#include "hero/ExplosionHelper.h"
#include "hero/Hero.h"
#include "hero/HeroBullet.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "support/GameFixture.h"
#include "support/HeroShell.h"
#include "support/HitFakes.h"

namespace tg {
namespace {

using BT = HeroTanks::HeroBulletTypes;
using test::HitEntry;
using test::HitLog;

// Each test gets a fresh hero, level and hit log, lays a shell with Fire, moves time on with
// Steps, and then reads the outcome from the shell, the targets or HitLog. The hero, the level and
// the log are reached through static members, so SetUp has to fill them before a shell or blast
// runs. The two aliases below are this same class and differ only in the suite name they give the
// tests.
class ShotFixture : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Files::SetAssetsFolder(TG_ASSETS_DIR);
        eng::Settings::Load();  // the game's layer names
        // The log is static and outlives a test, so it is emptied on both sides of one; otherwise
        // the exact comparisons of entries would see hits from an earlier test.
        HitLog::entries.clear();
        eng::GameObject* heroGo = eng::GameObject::Create("Hero");
        heroGo->SetActive(false);  // stats stay as the test sets them
        hero = heroGo->AddComponent<Hero>();
        Hero::Instance = hero;
        // The fraction is deliberate input for the rounding: full damage is cut to 561, half to
        // 280 and a quarter to 140, and these are the numbers the tests expect.
        hero->heroTankMaxDamage = 561.7f;
        hero->explosionRadius = 2;
        // One unit behind the usual muzzle at the origin. The impact shake is measured from here,
        // not from where the shell was laid.
        heroGo->transform()->SetPosition({0, 0, -1});
        eng::GameObject* level = eng::GameObject::Create("Level");
        LevelContainer::Instance = level->AddComponent<LevelContainer>();
        // Released debris is reparented under this object, and the splash test compares the parent
        // with it.
        LevelContainer::Instance->SetPartsContainer(eng::GameObject::Create("Parts"));
    }
    void TearDown() override {
        HitLog::entries.clear();
        GameFixture::TearDown();
    }

    // A shell as the fire control makes one, flying along +z from `at`.
    HeroBullet* Fire(BT type, eng::Vector3 at = {0, 0, 0}, eng::Vector3 dir = {0, 0, 1}) {
        // LayHeroShell gets only a place and a direction, so the type travels through the hero and
        // must be set before the shell is laid. It stays set until the next call.
        hero->heroBulletType = type;
        return test::LayHeroShell(at, dir);
    }
    // The position is in world space even with a parent, which is why a parent and its child can
    // both be given {x, 0, 5}. The size is the full edge length: a unit box at z = 5 has its near
    // face at 4.5, and that face is where a shell along +z meets it.
    static eng::GameObject* Box(const char* name, eng::Vector3 pos, eng::Vector3 size = {1, 1, 1},
                                eng::Transform* parent = nullptr) {
        eng::GameObject* go = eng::GameObject::Create(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<eng::BoxCollider>()->SetSize(size);
        return go;
    }
    // The sphere has a radius of 0.3, so a soldier at z = 5 fills 4.7 to 5.3 on the shell's path.
    static eng::GameObject* SoldierAt(float z, float x = 0) {
        eng::GameObject* go = eng::GameObject::Create("Soldier");
        go->transform()->SetPosition({x, 0, z});
        go->SetLayer(2);  // as in the soldier templates: his ground rays pass his own shape
        go->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
        // Far more health than any shot here takes, so he survives and the exact loss can be read
        // as 100000 minus the damage.
        go->AddComponent<test::FakeSoldier>()->health = 100000;
        return go;
    }
    // One frame of 0.02 s is one step of flight: 2 units for a shell at speed 100, 10 units for
    // the laser at 500. Distances in the tests are chosen against these step lengths.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    static std::vector<std::string> Who() {
        std::vector<std::string> out;
        for (auto& e : HitLog::entries) out.push_back(e.who);
        return out;
    }
    // Floating numbers left under the level's container.
    static int CountHitTexts() {
        int n = 0;
        eng::Transform* t = LevelContainer::Instance->transform();
        // Looks at direct children only; the comparison yields 1 for a match and 0 otherwise, so
        // the sum is the count.
        for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->name() == "HitText";
        return n;
    }

    Hero* hero = nullptr;
};

using HeroBulletTest = ShotFixture;
using ExplosionHelperTest = ShotFixture;

TEST_F(HeroBulletTest, DamageFollowsTheBulletType) {
    struct Case {
        BT type;
        int damage;
        float speed;
    };
    // Standart, Fire and Laser carry the full 561, while ThreeShoots and Rocket carry half, 561.7
    // / 2 = 280.85 cut to 280. Only the laser has a speed of its own.
    for (Case c : {Case{BT::Standart, 561, 100}, Case{BT::ThreeShoots, 280, 100}, Case{BT::Fire, 561, 100},
                   Case{BT::Rocket, 280, 100}, Case{BT::Laser, 561, 500}}) {
        HeroBullet* b = Fire(c.type);
        // The stats are read after one frame, once the shell has had its first step.
        Steps(1);
        EXPECT_EQ(b->damage, c.damage) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(b->Speed, c.speed);
        EXPECT_TRUE(b->isStart);
        EXPECT_EQ(b->layerMask, eng::LayerMask::AllBut({"ForNotBULLET"}));
    }
}

TEST_F(HeroBulletTest, FliesTwoUnitsPerStepAndGoesAfterSevenSeconds) {
    HeroBullet* b = Fire(BT::Standart);
    // The bolt sits two levels below the root of the shell. The Ref turns false when the root is
    // destroyed, whereas the raw pointer b must not be used after that.
    eng::Ref<eng::GameObject> root = b->transform()->parent()->parent()->gameObject();
    Steps(3);
    EXPECT_NEAR(b->transform()->position().z, 6.0f, 1e-3f);
    // With the first 3 steps this makes 353 frames, or 7.06 s, just past the seven second
    // lifetime.
    Steps(350);
    EXPECT_FALSE(root);
}

TEST_F(HeroBulletTest, ZeroDirectionTakesTheCameraForward) {
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    // Turned to look along +x, away from the default +z, so a direction of x = 1 can only have
    // come from the camera.
    cam->transform()->SetRotation(eng::Quaternion::LookRotation({1, 0, 0}));
    HeroBullet* b = Fire(BT::Standart, {0, 0, 0}, {0, 0, 0});
    Steps(1);
    EXPECT_NEAR(b->CameraDirection.x, 1.0f, 1e-5f);
}

TEST_F(HeroBulletTest, ShellPassesThroughALineOfSoldiers) {
    std::vector<eng::GameObject*> line;
    // In steps of 2 units the soldier at 10 fills 9.7 to 10.3 and straddles the end of the fifth
    // step. He must still lose 561 only once.
    for (float z : {5.f, 10.f, 15.f}) line.push_back(SoldierAt(z));
    HeroBullet* b = Fire(BT::Standart);
    // Twelve steps cover 24 units, well past the last soldier at 15.
    Steps(12);
    EXPECT_TRUE(b->isStart);
    for (auto* s : line) EXPECT_EQ(s->GetComponent<Soldier>()->health, 100000 - 561);
    EXPECT_GT(b->transform()->position().z, 20.0f);
}

TEST_F(HeroBulletTest, LaserStopsAtTheFirstSoldier) {
    // At 10 units a step this one is met in the second step. The other stands 18 units further on,
    // outside the blast radius of 2, so only a bolt that flew on could hurt him.
    eng::GameObject* first = SoldierAt(12);
    eng::GameObject* second = SoldierAt(30);
    HeroBullet* b = Fire(BT::Laser);
    // Enough for 120 units, so a bolt that did not stop would have reached the second soldier too.
    Steps(12);
    EXPECT_FALSE(b->isStart);
    EXPECT_EQ(first->GetComponent<Soldier>()->health, 100000 - 561);
    EXPECT_EQ(second->GetComponent<Soldier>()->health, 100000);
}

TEST_F(HeroBulletTest, SoldierWithAWallInTheSameStepExplodesAtTheSoldier) {
    eng::GameObject* s = SoldierAt(5);
    // The wall's near face is at 5.7 and the soldier begins at 4.7, so the step from 4 to 6 sweeps
    // both. A soldier alone lets this shell through; the wall in the same sweep makes it explode.
    Box("Wall", {0, 0, 5.8f}, {4, 4, 0.2f});
    HeroBullet* b = Fire(BT::Standart);
    Steps(5);
    EXPECT_FALSE(b->isStart);
    EXPECT_EQ(s->GetComponent<Soldier>()->health, 100000 - 561);  // splash at the same time is ignored
}

TEST_F(HeroBulletTest, JeepGunnerStopsEveryType) {
    for (BT type : {BT::Standart, BT::Laser}) {
        // The laser case is moved 50 units aside so that its bolt and blast stay clear of the
        // gunner left from the first case.
        eng::GameObject* s = SoldierAt(5, type == BT::Laser ? 50.f : 0.f);
        s->GetComponent<Soldier>()->isOnJeep = true;
        HeroBullet* b = Fire(type, {type == BT::Laser ? 50.f : 0.f, 0, 0});
        Steps(6);
        EXPECT_FALSE(b->isStart);
        // The gunner stops the shell but loses no health himself, neither from the direct hit nor
        // from the splash.
        EXPECT_EQ(s->GetComponent<Soldier>()->health, 100000);
    }
}

TEST_F(HeroBulletTest, FliesThroughDebrisAndMissesWhatIsBehindItThatStep) {
    // The debris fills 2.6 to 2.8 and the target 3.5 to 3.7, both inside the step from 2 to 4. The
    // next sweep starts at 4, already beyond the target, so the target is never struck.
    eng::GameObject* debris = Box("Debris", {0, 0, 2.7f}, {1, 1, 0.2f});
    debris->SetTag("BrknParts");
    eng::GameObject* target = Box("Target", {0, 0, 3.6f}, {1, 1, 0.2f});
    target->AddComponent<test::FakeUnit>();
    HeroBullet* b = Fire(BT::Standart);
    Steps(4);
    // The target lay behind the debris in the same step's sweep: missed.
    EXPECT_TRUE(b->isStart);
    EXPECT_TRUE(HitLog::entries.empty());
}

TEST_F(HeroBulletTest, DirectTankOnceAndSecondTankHalf) {
    eng::GameObject* t1 = Box("Tank1", {0, 0, 5});
    auto* tank1 = t1->AddComponent<test::FakeTank>();
    // A second collider belonging to the same tank, at 5.05 to 5.55 and overlapping the hull. It
    // checks that a tank is hit once however many of its shapes the blast finds.
    Box("Tank1 tower", {0, 0, 5.3f}, {0.5f, 0.5f, 0.5f}, t1->transform());
    tank1->label = "Tank1";
    // Its near edge is at x = 1, about one unit from the impact at z = 4.5, so it is off the
    // shell's path but inside the blast radius of 2.
    eng::GameObject* t2 = Box("Tank2", {1.5f, 0, 5});
    t2->AddComponent<test::FakeTank>()->label = "Tank2";
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    HeroBullet* b = Fire(BT::Standart);
    Steps(4);
    ASSERT_FALSE(b->isStart);
    // The last value tells whether the hit came with a collider: true for the direct hit, false
    // for the tank reached by the splash. The vector comparison also fixes the order, direct hit
    // first.
    EXPECT_EQ(HitLog::entries, (std::vector<HitEntry>{{"Tank1", 561, true}, {"Tank2", 280, false}}));
    EXPECT_EQ(CountHitTexts(), 2);
}

TEST_F(HeroBulletTest, TripleShellDealsHalfAndAQuarter) {
    Box("Tank1", {0, 0, 5})->AddComponent<test::FakeTank>()->label = "Tank1";
    Box("Tank2", {1.5f, 0, 5})->AddComponent<test::FakeTank>()->label = "Tank2";
    Fire(BT::ThreeShoots);
    Steps(4);
    // The splash on a tank halves the shell's own damage again: 561 becomes 280 for this type, and
    // the second tank gets 140.
    EXPECT_EQ(HitLog::entries, (std::vector<HitEntry>{{"Tank1", 280, true}, {"Tank2", 140, false}}));
}

// The rocket flies along its own wobbling forward, not along the direction it was given.
TEST_F(HeroBulletTest, RocketFliesAlongItsOwnForward) {
    HeroBullet* b = Fire(BT::Rocket, {0, 0, 0}, {0, 0, 1});
    // With no amplitude the wobble is gone and the path depends on the forward direction alone.
    b->amplitude = 0;
    b->transform()->parent()->SetRotation(eng::Quaternion::Euler(0, 90, 0));  // its forward is +x
    Steps(3);
    EXPECT_GT(b->transform()->position().x, 4.0f);
    EXPECT_NEAR(b->transform()->position().z, 0.0f, 0.5f);
}

// The floating number starts at the impact point and is moved to the projectile,
// here still at the muzzle (its body's move lands a step later), 5 units short of it.
TEST_F(HeroBulletTest, FloatingNumberStandsWhereTheProjectileIs) {
    Box("Tank", {0, 0, 5.5f})->AddComponent<test::FakeTank>()->label = "Tank";
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    // The tank's near face is at 5.0 and the laser covers 10 units a step, so the impact falls
    // within a single sweep from the muzzle.
    Fire(BT::Laser);
    Steps(2);
    ASSERT_EQ(HitLog::Count("Tank"), 1);
    eng::Transform* level = LevelContainer::Instance->transform();
    int found = 0;
    for (int i = 0; i < level->childCount(); ++i) {
        eng::Transform* t = level->GetChild(i);
        if (t->gameObject()->name() != "HitText") continue;
        ++found;
        // Lifted 1.5 and scattered by at most half a unit either way.
        EXPECT_NEAR(t->position().z, 0.0f, 0.51f);
        EXPECT_NEAR(t->position().y, 1.5f, 1e-3f);
    }
    EXPECT_EQ(found, 1);
}

// The impact's roll weakens with the distance from the hero to the hit point.
TEST_F(HeroBulletTest, ImpactShakeScalesWithDistance) {
    // The roll falls from 4 by 3.5 times a factor that grows 0.01 per unit: 0.055 for the wall at
    // 5 gives 3.81, and 0.605 for the wall at 60 gives 1.88. At 150 the same line would fall below
    // zero, so the last row shows that the roll stops at 0.5.
    struct Row { float wallZ; float roll; };
    for (const Row& r : {Row{5, 4 - 3.5f * 0.055f}, Row{60, 4 - 3.5f * 0.605f}, Row{150, 0.5f}}) {
        SCOPED_TRACE(r.wallZ);
        auto* shakeGo = eng::GameObject::Create("Shake");
        // A new shake for each row, so that the roll read below comes from this impact and not
        // from the one before.
        CamShake* shake = shakeGo->AddComponent<CamShake>();
        CamShake::Instance = shake;
        eng::GameObject* wall = Box("Wall", {0, 0, r.wallZ + 0.5f}, {4, 4, 1});
        // The shell always starts 3 units short of the wall, so three steps suffice in each row
        // and only the distance from the hero changes.
        HeroBullet* b = Fire(BT::Standart, {0, 0, r.wallZ - 3});
        Steps(3);
        ASSERT_FALSE(b->isStart);
        EXPECT_NEAR(shake->powerRotateZ, r.roll, 0.02f);
        eng::Object::DestroyImmediate(wall);
        eng::Object::DestroyImmediate(shakeGo);
    }
}

// Which single direct entry fires for a set of components on the hit object.
enum Part : unsigned {
    // Bits that are combined to build one target. They also differ in where the component goes: on
    // the object with the collider or on its parent. kRobot and kRobotUntagged add the same
    // component, but only kRobot sets the tag the dispatch looks for.
    kUnitOnCollider = 1, kUnitAbove = 2, kSoldier = 4, kBarrel = 8, kDestructible = 16, kJetPack = 32,
    kRobot = 64, kFracture = 128, kDemolition = 256, kRobotUntagged = 512
};

struct DispatchCase {
    const char* name;
    unsigned parts;
    BT type;
    const char* fires;  // nullptr: nothing direct
};

// Most rows add lower ranked components next to the expected one, so a row fails if the order of
// the checks changes and not only if a check is lost.
TEST_F(HeroBulletTest, DispatchPriority) {
    const DispatchCase cases[] = {
        {"unit on collider beats all", kUnitOnCollider | kUnitAbove | kBarrel | kDestructible | kJetPack, BT::Standart,
         "UnitCollider"},
        {"unit above", kUnitAbove | kBarrel | kDestructible | kJetPack, BT::Standart, "UnitAbove"},
        {"laser soldier is a unit", kSoldier | kBarrel, BT::Laser, "Soldier"},
        {"barrel before destructible", kBarrel | kDestructible | kJetPack, BT::Standart, "Barrel"},
        {"destructible before jetpack", kDestructible | kJetPack | kRobot, BT::Standart, "Destructible"},
        {"jetpack before robot", kJetPack | kRobot, BT::Standart, "JetPack"},
        {"tagged robot", kRobot, BT::Standart, "Robot"},
        {"untagged robot skipped", kRobotUntagged, BT::Standart, nullptr},
        {"fracture", kFracture | kRobotUntagged, BT::Standart, "Fracture"},
        {"demolition last", kDemolition, BT::Standart, "Demolition"},
        {"nothing", 0, BT::Standart, nullptr},
    };
    float x = 0;
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows stand 40 units apart because earlier targets are left in the scene and must stay
        // out of reach of later shells.
        x += 40;
        HitLog::entries.clear();
        eng::GameObject* top = eng::GameObject::Create("Top");
        top->transform()->SetPosition({x, 0, 5});
        // Before his shape: a soldier's creation switches off the boxes of his posed ragdoll.
        if (c.parts & kSoldier) top->AddComponent<test::FakeSoldier>();
        // The collider is on the child, so components placed on Top are found only by searching
        // upwards from the object that was hit.
        eng::GameObject* hitGo = Box("Target", {x, 0, 5}, {1, 1, 1}, top->transform());
        if (c.parts & kUnitOnCollider) hitGo->AddComponent<test::FakeUnit>()->label = "UnitCollider";
        if (c.parts & kUnitAbove) top->AddComponent<test::FakeUnit>()->label = "UnitAbove";
        if (c.parts & kSoldier) hitGo->SetLayer(2);  // a soldier's shapes sit where his ground rays pass
        if (c.parts & kBarrel) hitGo->AddComponent<test::FakeBarrel>();
        if (c.parts & kDestructible) top->AddComponent<test::FakeDestructible>();
        if (c.parts & kJetPack) top->AddComponent<test::FakeJetPack>();
        if (c.parts & (kRobot | kRobotUntagged)) top->AddComponent<test::FakeRobot>();
        if (c.parts & kRobot) hitGo->SetTag("Robot");
        eng::FractureOptions* fo = nullptr;
        if (c.parts & kFracture) {
            fo = hitGo->AddComponent<eng::FractureOptions>();
            hitGo->SetTag(std::string(eng::Fracture::kFracturableTag));
        }
        eng::DemolitionRigid* dr = nullptr;
        if (c.parts & kDemolition) {
            eng::DemolitionRigid::Settings st;
            st.simulationType = eng::DemolitionSimulationType::Kinematic;
            st.activateByImpact = true;
            st.unyielding = true;  // keeps the object whole, so only the activation shows
            dr = hitGo->AddComponent<eng::DemolitionRigid>(st);
        }
        HeroBullet* b = Fire(c.type, {x, 0, 0});
        // The radius is zeroed on both the hero and the shell to keep the splash out of the
        // result. Splash hits carry 280, so the filter on 561 below would drop them as well.
        hero->explosionRadius = 0.0f;
        b->explosionRadius = 0.0f;
        Steps(4);
        ASSERT_FALSE(b->isStart);
        // Direct hits carry the full 561 (or are the barrel, fracture or demolition).
        std::vector<std::string> direct;
        for (auto& e : HitLog::entries)
            if (e.damage == 561 || e.who == "Barrel") direct.push_back(e.who);
        // Fracture and demolition write nothing to the log, so their firing is read from their own
        // state.
        if (fo && fo->isHit) direct.push_back("Fracture");
        if (dr && dr->isSimulated()) direct.push_back("Demolition");
        if (c.fires)
            EXPECT_EQ(direct, std::vector<std::string>{c.fires});
        else
            EXPECT_TRUE(direct.empty());
        hero->explosionRadius = 2;
    }
}

TEST_F(HeroBulletTest, FracturedObjectEndsTheChainButSplashRuns) {
    eng::GameObject* hitGo = Box("Target", {0, 0, 5}, {1, 1, 1});
    // Already marked as hit before the shell arrives, so the fracture branch is taken but has
    // nothing left to do. The single entry of 280 then comes from the splash on the box nearby.
    hitGo->AddComponent<eng::FractureOptions>()->isHit = true;
    hitGo->SetTag(std::string(eng::Fracture::kFracturableTag));
    // Beside the path, from x = 1.05, so the shell misses it, yet within 2 units of the impact at
    // z = 4.5.
    Box("Near", {1.2f, 0, 4.2f}, {0.3f, 0.3f, 0.3f})->AddComponent<test::FakeUnit>();
    HeroBullet* b = Fire(BT::Standart);
    Steps(4);
    EXPECT_FALSE(b->isStart);
    EXPECT_EQ(HitLog::entries, (std::vector<HitEntry>{{"Unit", 280, true}}));
}

TEST_F(HeroBulletTest, DemolitionImpactAtMostOncePerImpact) {
    // Each demolition impact gives every breakable part near the point one set
    // of fracture options; a second impact would give a second.
    auto part = [&](const char* name, eng::Vector3 pos, eng::Vector3 size) {
        eng::GameObject* go = Box(name, pos, size);
        return go->AddComponent<eng::DemolitionRigid>(eng::DemolitionRigid::Settings{});
    };
    // Counts components instead of testing for one, since a repeated impact shows up as a second
    // set on the same object.
    auto options = [](eng::DemolitionRigid* r) { return r->gameObject()->GetComponents<eng::FractureOptions>().size(); };
    // Direct use blocks the splash's.
    eng::DemolitionRigid* wall = part("Wall", {0, 0, 5}, {4, 4, 1});
    // Close enough to be covered by the direct impact on the wall and also by the splash. A count
    // of exactly one shows that the splash did not repeat the impact.
    eng::DemolitionRigid* near = part("Near", {0.8f, 0, 4.2f}, {0.3f, 0.3f, 0.3f});
    Fire(BT::Standart);
    Steps(4);
    EXPECT_EQ(options(wall), 1u);
    EXPECT_EQ(options(near), 1u);

    // Splash only: two parts in the sphere, one impact.
    Box("Plain wall", {40, 0, 5}, {4, 4, 1});
    // This wall has no DemolitionRigid, so the direct hit starts no impact. The two parts on
    // either side of the point would each start one if the splash did not stop after the first.
    eng::DemolitionRigid* a = part("A", {40.6f, 0, 4.2f}, {0.3f, 0.3f, 0.3f});
    eng::DemolitionRigid* c = part("B", {39.4f, 0, 4.2f}, {0.3f, 0.3f, 0.3f});
    Fire(BT::Standart, {40, 0, 0});
    Steps(4);
    EXPECT_EQ(options(a), 1u);
    EXPECT_EQ(options(c), 1u);
}

TEST_F(HeroBulletTest, ImpactEffectByColliderName) {
    struct Case {
        const char* collider;
        BT type;
        const char* effect;
    };
    // The water effect is chosen by the collider's name, with either case of the first letter and
    // with text after it, and it wins over the laser's own effect.
    const Case cases[] = {{"Water", BT::Laser, "Boom_effect_hit_water"},
                          {"waterLayer", BT::Standart, "Boom_effect_hit_water"},
                          {"Rock", BT::Laser, "Boom_effect_laser_hit"},
                          {"Rock", BT::Standart, "Boom_effect_hit"}};
    float x = 0;
    for (const Case& c : cases) {
        x += 40;
        Box(c.collider, {x, 0, 5}, {4, 4, 1});
        Fire(c.type, {x, 0, 0});
        Steps(4);
        int found = 0;
        for (eng::Transform* t = LevelContainer::Instance->transform(); t;) {
            // Effects of earlier rows may still be under the level, so a match must also lie
            // within 1 unit of this row's x; the rows are 40 apart.
            for (int i = 0; i < t->childCount(); ++i)
                if (t->GetChild(i)->gameObject()->name() == c.effect &&
                    std::abs(t->GetChild(i)->position().x - x) < 1)
                    ++found;
            break;
        }
        EXPECT_EQ(found, 1) << c.collider << " " << c.effect;
    }
}

TEST_F(HeroBulletTest, SplashReleasesKinematicDebrisOnTheBlastLayer) {
    // Only there to stop the shell. The piece starts at x = 0.85 and is reached by the splash
    // alone.
    eng::GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    (void)wall;
    eng::GameObject* piece = Box("Piece", {1, 0, 4.2f}, {0.3f, 0.3f, 0.3f});
    piece->SetLayer(eng::LayerMask::NameToLayer("Explosion interaction"));
    piece->SetTag("BrknParts");
    auto* rb = piece->AddComponent<eng::Rigidbody>();
    rb->SetKinematic(true);
    // The barrel shows that a piece of debris is both released as a body and still offered to the
    // hit entries, exactly once.
    piece->AddComponent<test::FakeBarrel>();
    Fire(BT::Standart);
    Steps(4);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->mass(), 30.0f);
    EXPECT_EQ(piece->transform()->parent(), LevelContainer::Instance->PartsContainer()->transform());
    // The list is static and must be empty beforehand; a size of one shows that the piece was
    // registered a single time.
    ASSERT_EQ(LevelContainer::partsList.size(), 1u);
    EXPECT_EQ(HitLog::Count("Barrel"), 1);
}

// Stands for the beam component the laser template carries above the bolt.
class FakeLaserBeam : public eng::Component {
public:
    // The class has no behaviour; the kind name is all that it provides.
    const char* KindName() const override { return "Custom_Laser"; }
};

TEST_F(HeroBulletTest, LaserGlowRisesThenFades) {
    eng::Tweens::Init();
    // The shell is built by hand here instead of through Fire, so the type has to be put on the
    // hero before the component is added.
    hero->heroBulletType = BT::Laser;
    eng::GameObject* root = eng::GameObject::Create("Laser");
    root->AddComponent<FakeLaserBeam>();
    auto* beam = root->AddComponent<eng::LineRenderer>();
    beam->SetSharedMaterial(eng::Material::Create("Beam"));
    eng::GameObject* holder = eng::GameObject::Create("Holder", root->transform());
    auto* trail = holder->AddComponent<eng::LineRenderer>();
    // Switched off first, so that finding it enabled later proves the shell turned it on.
    trail->SetEnabled(false);
    eng::GameObject* go = eng::GameObject::Create("Bolt", holder->transform());
    auto* b = go->AddComponent<HeroBullet>();
    // Straight up, where the scene has nothing to hit, so the bolt stays in flight while the glow
    // runs.
    b->CameraDirection = {0, 1, 0};
    Steps(1);
    ASSERT_TRUE(b->lineMat);
    // The shell animates the very material the beam draws with, so a change to lineMat is visible
    // on the beam.
    EXPECT_EQ(beam->sharedMaterial(), b->lineMat);
    EXPECT_TRUE(trail->enabled());
    // Seven frames in all, 0.14 s, by which time the glow has reached its peak of 2. The 50 frames
    // after that bring the total to 1.14 s, when it has faded to 0.
    Steps(6);
    EXPECT_FLOAT_EQ(b->lineMat->GetFloat("_Emission"), 2.0f);
    Steps(50);
    EXPECT_FLOAT_EQ(b->lineMat->GetFloat("_Emission"), 0.0f);
}

// Area explosions share the splash steps with full damage but half for tanks.
TEST_F(ExplosionHelperTest, ExplosionHitDamageTable) {
    eng::GameObject* s = SoldierAt(0.5f);
    eng::GameObject* u = Box("Unit", {-0.5f, 0, 0}, {0.3f, 0.3f, 0.3f});
    auto* unit = u->AddComponent<test::FakeUnit>();
    eng::GameObject* d = Box("Scenery", {0, 0.5f, 0}, {0.3f, 0.3f, 0.3f});
    d->AddComponent<test::FakeDestructible>();
    // The tank itself has no collider, only its two children do. Both lie in the blast, and the
    // tank must still be logged once.
    eng::GameObject* tank = eng::GameObject::Create("Tank");
    tank->AddComponent<test::FakeTank>();
    Box("Hull", {0, -0.5f, 0}, {0.3f, 0.3f, 0.3f}, tank->transform());
    Box("Tower", {0.3f, -0.5f, 0}, {0.3f, 0.3f, 0.3f}, tank->transform());
    // Its near face is at 4.5, far outside the blast radius of 1.
    Box("Far", {0, 0, 5})->AddComponent<test::FakeUnit>()->label = "Far";
    world.Frame(0.02);
    ExplosionHelper::ExplosionHit(1, {0, 0, 0}, static_cast<int>(hero->heroTankMaxDamage));
    EXPECT_EQ(HitLog::Count("Tank"), 1);
    EXPECT_EQ(HitLog::Count("Far"), 0);
    for (auto& e : HitLog::entries) {
        // An area blast has no struck collider to pass on, unlike a direct shell hit, whose entry
        // has this flag set.
        EXPECT_FALSE(e.hasCollider) << e.who;
        EXPECT_EQ(e.damage, e.who == "Tank" ? 280 : 561) << e.who;
    }
    EXPECT_EQ(HitLog::Count("Soldier"), 2);  // offered as a unit and as a soldier
    // Although he is logged twice, he loses the damage only once.
    EXPECT_EQ(s->GetComponent<Soldier>()->health, 100000 - 561);
    EXPECT_EQ(unit->taken, 561);
    EXPECT_EQ(HitLog::Count("Destructible"), 1);
    EXPECT_EQ(CountHitTexts(), 0);
}

// The blast pushes loose bodies on its layer within its sphere, except a soldier
// that died this instant: its own death push plays instead.
TEST_F(ExplosionHelperTest, BlastPushesBodiesOnItsLayerButNotAFreshlyDeadSoldier) {
    // A negative diedAgo means the body is no soldier at all; otherwise it is the age of his death
    // in seconds when the row is set up.
    struct Row { const char* what; eng::Vector3 at; bool blastLayer; float diedAgo; bool pushed; };
    const Row rows[] = {{"on the blast layer", {0.5f, 0, 0}, true, -1, true},
                        {"off the blast layer", {0.5f, 0, 0}, false, -1, false},
                        {"outside the sphere", {3, 0, 0}, true, -1, false},
                        {"soldier dead this instant", {0.5f, 0, 0}, true, 0.05f, false},
                        {"soldier dead a second ago", {0.5f, 0, 0}, true, 1.0f, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Lets the clock pass 1.5 s, so that a death one second ago still has a positive time.
        world.RunSeconds(1.5);
        eng::GameObject* go = Box("Body", r.at, {0.3f, 0.3f, 0.3f});
        if (r.blastLayer) go->SetLayer(eng::LayerMask::NameToLayer("Explosion interaction"));
        auto* rb = go->AddComponent<eng::Rigidbody>();
        // Falling would spoil the check: at about 9.8 a body gains roughly 0.2 in one frame of
        // 0.02 s, more than the 0.1 that counts as pushed.
        rb->SetUseGravity(false);
        if (r.diedAgo >= 0) go->AddComponent<test::FakeSoldier>()->timeOfDeath = eng::Time::time() - r.diedAgo;
        // This frame adds to the age of the death, so at the blast the two soldiers have been dead
        // for 0.07 s and 1.02 s.
        world.Frame(0.02);
        ExplosionHelper::ExplosionHit(1, {0, 0, 0}, 561);
        // The push is read from the velocity only after one more physics step.
        world.Frame(0.02);
        EXPECT_EQ(rb->velocity().magnitude() > 0.1f, r.pushed) << rb->velocity().magnitude();
        // The next row uses nearly the same spot, so the old body must be gone at once and not at
        // the end of a frame.
        eng::Object::DestroyImmediate(go);
    }
}

TEST_F(ExplosionHelperTest, OneDemolitionImpactFromAbove) {
    auto part = [&](const char* name, eng::Vector3 pos) {
        eng::GameObject* go = Box(name, pos, {0.3f, 0.3f, 0.3f});
        eng::DemolitionRigid::Settings st;
        st.simulationType = eng::DemolitionSimulationType::Kinematic;
        st.activateByImpact = true;
        st.unyielding = true;
        return go->AddComponent<eng::DemolitionRigid>(st);
    };
    // Both parts lie in the blast of radius 1, with near faces 0.45 from its centre. From the
    // middle of one part to the near face of the other is 1.05, just too far for one impact to
    // gather both.
    eng::DemolitionRigid* a = part("A", {0.6f, 0, 0});
    eng::DemolitionRigid* b = part("B", {-0.6f, 0, 0});
    world.Frame(0.02);
    ExplosionHelper::ExplosionHit(1, {0, 0, 0}, 561);
    // The impact gathers parts within 1 of the first part met: only that one.
    EXPECT_NE(a->isSimulated(), b->isSimulated());
}

}  // namespace
}  // namespace tg
