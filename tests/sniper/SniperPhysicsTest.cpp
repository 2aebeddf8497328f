/*
 * Plays sniper scenes in a physics world and checks what shots, traps, trigger zones and spinning
 * props do to the people and objects in them. The base fixture builds a hero, a camera rig and a
 * hub, and helper functions then place boxes, people and volumes at known points. Frames moves the
 * clock between the set-up of a scene and its checks, so newly placed objects get a few frames
 * before they are tested. Shooting tests line their objects up along +z at x = 0, while the zone
 * tests gather theirs at z = 30 and fire no shots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battlefield/Barrel_explosiv.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "hero/HeroController.h"
#include "sniper/CameraControllFps.h"
#include "sniper/EscapeZone.h"
#include "sniper/HandControllerBonus.h"
#include "sniper/Human.h"
#include "sniper/KillBoxCollider.h"
#include "sniper/KillEnemy.h"
#include "sniper/RotatObject.h"
#include "sniper/SaveArea.h"
#include "sniper/TwistObject.h"
#include "sniper/TrapsActivation.h"
#include "support/HitFakes.h"
#include "support/HubFixture.h"

namespace tg {
namespace {

using eng::Vector3;
using Kind = Human::HumanBanditType;

// A first-person level in the physics world: the camera at the origin looks along +z.
class SniperPhysicsTest : public test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The effect file holds nothing but a name, which is enough here: Impacts counts the scene
        // objects that carry it. It is written before the first shot can ask for the effect.
        eng::test::TempFolder::Put(assets_ / "resources/prebaf/VFX/Bullet_Explosion_Fire.json",
                                   R"({"object": {"name": "Bullet_Explosion_Fire"}})");
        auto* hero = eng::GameObject::Create("Player");
        hero->SetTag("Player");
        // One unit behind the camera, so the hero stays off the line along which the tests place
        // their targets.
        hero->transform()->SetPosition(Vector3(0, 0, -1));
        hc = hero->AddComponent<HeroController>();
        auto* rig = eng::GameObject::Create("FPS_char");
        hub = MakeHub([&](eng::GameObject& go, GameController& gc) {
            go.SetTag("MainCamera");
            go.transform()->SetParent(rig->transform());
            go.AddComponent<eng::Camera>();
            go.AddComponent<HandControllerBonus>();
            cam = go.AddComponent<CameraControllFps>();
            gc.IsBonusLevel = true;
            gc.hero = hero;
        });
        Frames(1);
    }
    void Frames(int n) {
        // The step is fixed, so frame counts translate directly into game time: 60 frames are one
        // second and Frames(90) is 1.5 s.
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
    static eng::GameObject* Box(const char* name, float z, const char* tag = nullptr, eng::Transform* parent = nullptr) {
        auto* go = eng::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent);
        // The parent is set before the position, and z is a world depth: Person passes the same z
        // for its child box as for its root, so the two coincide.
        go->transform()->SetPosition(Vector3(0, 0, z));
        if (tag) go->SetTag(tag);
        go->AddComponent<eng::BoxCollider>();
        return go;
    }
    // Runners without a route: the shot's alarm leaves them where they stand.
    Human* Person(float z, Kind kind = Kind::runNonStop) {
        auto* go = eng::GameObject::Create("Bandit");
        go->transform()->SetPosition(Vector3(0, 0, z));
        auto* h = go->AddComponent<Human>();
        h->humanBanditType = kind;
        // The collider and the "human" tag sit on this child while Human sits on the root, so a
        // hit has to be led from the box up to its parent.
        Box("spine", z, "human", go->transform());
        return h;
    }
    int Impacts() const {
        int n = 0;
        // Null entries are skipped, and so are marks already due for destruction. The condition
        // adds 1 or 0 to the count.
        for (eng::GameObject* go : eng::AllObjects()) n += go && go->name() == "Bullet_Explosion_Fire" && !go->destroyScheduled();
        return n;
    }

    GameController* hub = nullptr;
    HeroController* hc = nullptr;
    CameraControllFps* cam = nullptr;
};

TEST_F(SniperPhysicsTest, ShotStopsAtTheFirstWallButTheTargetTestLooksThrough) {
    Box("wall", 5);
    Human* behind = Person(10);
    Frames(2);
    cam->ReadyToAttack(true);
    EXPECT_TRUE(cam->chechShot(false));
    cam->shot();
    EXPECT_EQ(behind->CurrHP(), behind->MaxHP());
    EXPECT_EQ(Impacts(), 1);
}

TEST_F(SniperPhysicsTest, ShotPassesThroughCrowdBarrelAndTrapUpToAWall) {
    Human* first = Person(4);
    Human* second = Person(6);
    auto* barrel = Box("barrel", 8, "explosiv")->AddComponent<test::CountingBarrel>();
    auto* trapRoot = eng::GameObject::Create("trap");
    auto* trap = trapRoot->AddComponent<TrapsActivation>();
    // An extra level between the trap and its shootable box: the hit must find TrapsActivation two
    // parents up, not just one.
    auto* mid = eng::GameObject::Create("holder");
    mid->transform()->SetParent(trapRoot->transform());
    Box("shootable", 10, "traps", mid->transform());
    Box("wall", 12);
    Human* beyond = Person(14);
    auto* hat = Box("Hat_1", 2);  // a knocked-off hat, untagged
    Box("saveArea", 1);           // skipped, and nearest: no impact mark
    Frames(2);
    cam->shot();
    EXPECT_LT(first->CurrHP(), first->MaxHP());
    EXPECT_LT(second->CurrHP(), second->MaxHP());
    EXPECT_EQ(barrel->ignitions, 1);
    EXPECT_TRUE(trap->Fired());
    EXPECT_EQ(beyond->CurrHP(), beyond->MaxHP());
    EXPECT_EQ(Impacts(), 0);

    // A hat still on its person counts as a headshot on that person.
    hat->SetTag("human");
    // Tag, parent and name together turn the loose hat into part of the first person. The next
    // shot must then kill that person and bring the headshot count to 1.
    hat->transform()->SetParent(first->transform());
    hat->SetName("Hat_Mesh");
    Frames(30);  // the hit's wobble is over
    cam->shot();
    EXPECT_TRUE(first->IsDead());
    EXPECT_EQ(hub->HeadShot(), 1);
}

TEST_F(SniperPhysicsTest, LastRoundReloadsAndNothingFiresUntilTheReloadEnds) {
    Human* h = Person(10);
    Frames(2);
    // Read once before the loop, so the number of shots stays fixed whatever firing does to the
    // count.
    const int rounds = hub->BulletRifl();
    for (int i = 0; i < rounds; ++i) cam->shot();
    EXPECT_TRUE(hc->IsEmptyAmo());
    EXPECT_TRUE(cam->IsReloadAmo());
    cam->ReadyToAttack(true);
    // The camera is ready and a person stands in line, so it is the running reload that makes the
    // check refuse.
    EXPECT_FALSE(cam->chechShot(true));
    // Later HP is compared with this value and not with the maximum, because the rounds above were
    // fired at the same person.
    const int hp = h->CurrHP();
    Frames(20);
    cam->shot();
    EXPECT_EQ(h->CurrHP(), hp);
    Frames(90);  // past the refill guard
    cam->reloadEnd();
    EXPECT_FALSE(cam->IsReloadAmo());
    EXPECT_FALSE(hc->IsEmptyAmo());
}

// --- traps and zones ---

class ZoneTest : public SniperPhysicsTest {
protected:
    // A person with a kinematic body that the test moves.
    Human* Mover(Kind kind, float x) {
        Human* h = Person(30, kind);
        h->transform()->SetPosition(Vector3(x, 0, 30));
        // Kinematic, so gravity does not pull the person out of the volume under test.
        h->gameObject()->AddComponent<eng::Rigidbody>()->SetKinematic(true);
        return h;
    }
    eng::GameObject* Volume(const char* name, float x) {
        auto* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(Vector3(x, 0, 30));
        // A trigger reports overlaps without pushing bodies apart. Volume and Mover share height
        // and depth, so giving both the same x makes them overlap from the start.
        go->AddComponent<eng::BoxCollider>()->SetTrigger(true);
        return go;
    }
};

// The second round runs at x = 20, away from what the first one leaves at x = 0. By the first
// check 5 + 110 = 115 frames have passed, about 1.92 s, and ten more make 2.08 s, so the two
// checks enclose the two-second limit. The kill comes after the zone has fired, which shows that a
// countdown already running can still be called off.
TEST_F(ZoneTest, EscapedTargetLosesAfterTwoSecondsUnlessKilled) {
    for (bool kill : {false, true}) {
        hub->LoseEscape(false);
        hub->TargetDead(false);
        auto* zone = Volume("Escape_Zone", kill ? 20.0f : 0.0f)->AddComponent<EscapeZone>();
        Human* target = Mover(Kind::target, kill ? 20.0f : 0.0f);
        Human* bandit = Mover(Kind::idleShot, kill ? 20.0f : 0.0f);
        (void)bandit;
        Frames(5);
        EXPECT_TRUE(zone->Fired());
        if (kill) target->addDamageExplosuv(false);
        Frames(110);
        EXPECT_FALSE(hub->LoseEscape());
        Frames(10);
        EXPECT_EQ(hub->LoseEscape(), !kill) << kill;
        if (!kill) {
            EXPECT_TRUE(cam->LevelEnd());  // the loss ends the level
        }
    }
}

TEST_F(ZoneTest, KillVolumeArmedByItsTrapKillsBanditsAndWearsDownABoss) {
    auto* trapRoot = eng::GameObject::Create("trap");
    auto* trap = trapRoot->AddComponent<TrapsActivation>();
    auto* box = Volume("killBox", 0);
    // Parenting is the one link the test makes between trap and volume; activateTrap reaches the
    // kill box through it.
    box->transform()->SetParent(trapRoot->transform());
    box->AddComponent<KillBoxCollider>();
    Human* bandit = Mover(Kind::runNonStop, 0);
    Human* boss = Mover(Kind::boss, 0);
    Frames(5);
    EXPECT_FALSE(bandit->IsDead());  // unarmed
    trap->activateTrap();
    Frames(2);
    EXPECT_TRUE(bandit->IsDead());
    // One contact has landed by now: 500 - 160 = 340. The next ones leave 180 and 20, and the
    // fourth kills.
    EXPECT_EQ(boss->CurrHP(), boss->MaxHP() - 160);
    Frames(60);
    EXPECT_TRUE(boss->IsDead());  // 500 over four contacts 0.2 s apart
    trap->activateTrap();         // a fired trap does nothing more
}

TEST_F(ZoneTest, FallingKillerKillsOnTouchUntilItDropsLow) {
    auto* killerGo = eng::GameObject::Create("rock");
    killerGo->transform()->SetPosition(Vector3(0, 3, 30));
    auto* rb = killerGo->AddComponent<eng::Rigidbody>();
    rb->SetKinematic(true);
    auto* shape = killerGo->AddComponent<eng::BoxCollider>();
    shape->SetTrigger(true);
    auto* killer = killerGo->AddComponent<KillEnemy>();
    killer->colliderTrigger = shape;
    Human* under = Mover(Kind::idleShot, 0);
    under->transform()->SetPosition(Vector3(0, 2.5f, 30));
    Frames(3);
    EXPECT_TRUE(under->IsDead());
    // The touch also released the body: it began kinematic, held in place, and from here it falls.
    EXPECT_FALSE(rb->isKinematic());
    Frames(60);
    EXPECT_TRUE(killer->Harmless());
    Human* later = Mover(Kind::idleShot, 0);
    // Placed right at the fallen killer, so survival means that it has become harmless and not
    // that it missed.
    later->transform()->SetPosition(killerGo->transform()->position());
    Frames(3);
    EXPECT_FALSE(later->IsDead());
}

TEST_F(ZoneTest, ArmedSafeAreaStopsAlarmedBanditsButNotCivilians) {
    auto* area = Volume("saveArea", 0)->AddComponent<SaveArea>();
    Human* bandit = Mover(Kind::runAndStop, 0);
    Human* civil = Mover(Kind::civil, 0);
    Human* calm = Mover(Kind::runNonStop, 0);
    Frames(3);
    bandit->attemptStart();
    civil->attemptStart();
    Frames(3);
    EXPECT_FALSE(bandit->IsShotting());  // unarmed
    area->activation();
    Frames(3);
    EXPECT_TRUE(bandit->IsShotting());
    EXPECT_FALSE(civil->IsShotting());
    EXPECT_FALSE(calm->IsShotting());  // not alarmed
}

TEST_F(ZoneTest, PropsSpinAFixedAnglePerFrame) {
    // No speed is set on the mill, so its 20 degrees a frame (80 over four) are the component's
    // own. The sign gets 10 a frame from _speedRotation.
    auto* mill = eng::GameObject::Create("mill")->AddComponent<RotatObject>();
    mill->directionRotation = RotatObject::DirectionRotation::left;
    auto* sign = eng::GameObject::Create("sign")->AddComponent<TwistObject>();
    sign->axis = TwistObject::Axis::x;
    sign->_speedRotation = 10.0f;
    Frames(4);
    // Four frames: 80 degrees turned about y one way, 40 about x the other.
    EXPECT_NEAR(mill->transform()->forward().x, std::sin(80.0f * eng::Mathf::Deg2Rad), 1e-4f);
    EXPECT_NEAR(sign->transform()->up().z, -std::sin(40.0f * eng::Mathf::Deg2Rad), 1e-4f);
    // speed holds the signed step: -10 for this axis although _speedRotation is +10, which is why
    // the expected sine above is negative.
    EXPECT_FLOAT_EQ(sign->speed, -10.0f);
}

}  // namespace
}  // namespace tg
