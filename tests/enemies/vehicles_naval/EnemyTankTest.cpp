/*
 * Tests enemy tanks, built part by part with MakeTank or loaded from templates, from the first
 * alarm to the wreck. SetUp provides a hero with one target point and one miss point, Arm raises
 * the alarm and lets the turret settle, and the tests then call Shoot or Hit or run the world.
 * Wall puts a tagged box in the line of fire, which decides whether a shot is allowed. The
 * instances, the tank list and the game state are static, so rows reset what they touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battlefield/Custom_Laser.h"
#include "battlefield/EnemyBullet.h"
#include "battlefield/EnemyRocket.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"
#include "engine/core/Time.h"
#include "game/GameController.h"
#include "hero/Hero.h"
#include "hero/HeroBullet.h"
#include "hero/HeroController.h"
#include "platform/Log.h"
#include "support/GameFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;

class EnemyTankTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fixed seed makes the random draws the same in repeated runs.
        eng::Random::InitState(11);
        gm = MakeGameManager();
        GameManager::gameState = GameManager::GameState::InGame;
        hero = eng::GameObject::Create("Hero")->AddComponent<Hero>();
        Hero::Instance = hero;
        hc = eng::GameObject::Create("HeroCtl")->AddComponent<HeroController>();
        HeroController::Instance = hc;
        auto* targets = eng::GameObject::Create("Targets");
        auto* misses = eng::GameObject::Create("Misses");
        // Target and miss point share one place straight ahead at muzzle height, so the aim is the
        // same in and out of cover. With one child in each container, a draw has a single possible
        // result.
        eng::GameObject::Create("t", targets->transform())->transform()->SetPosition({0, 1, 30});
        eng::GameObject::Create("m", misses->transform())->transform()->SetPosition({0, 1, 30});
        hc->targetPoints = targets;
        hc->missPoints = misses;
        hc->isInCover = false;
    }
    void TearDown() override {
        // The statics point at objects of this test's scene, so they are reset before the base
        // class takes it down.
        GameController::ResetStaticsForTest();
        GameFixture::TearDown();
    }

    // A tank at the origin facing +z with a turret, cannon and muzzle at height 1.
    EnemyTank* MakeTank(bool boss = false, const char* name = "Enemy tank") {
        auto* go = eng::GameObject::Create(name);
        // Kept inactive until the parts and the boss flag are in place, so the tank's start-up
        // code finds the finished hierarchy.
        go->SetActive(false);
        go->AddComponent<eng::Rigidbody>()->SetKinematic(true);
        go->AddComponent<eng::CapsuleCollider>();
        auto* hull = eng::GameObject::Create("Hull", go->transform());
        hull->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Textured("hull"));
        auto* shadow = eng::GameObject::Create("Hull Shadow", go->transform());
        shadow->AddComponent<eng::MeshRenderer>();
        auto* tower = eng::GameObject::Create("Tank tower", go->transform());
        tower->transform()->SetLocalPosition({0, 1, 0});
        tower->AddComponent<eng::BoxCollider>();
        tower->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Textured("tower"));
        auto* cannon = eng::GameObject::Create("Cannon", tower->transform());
        auto* fp = eng::GameObject::Create("FirePoint", cannon->transform());
        // The muzzle ends up at (0, 1, 3), so the line of fire runs level along z to the points at
        // z 30.
        fp->transform()->SetLocalPosition({0, 0, 3});
        auto* t = go->AddComponent<EnemyTank>();
        t->boss = boss;
        go->SetActive(true);
        return t;
    }
    static std::shared_ptr<eng::Material> Textured(const char* tex) {
        auto m = eng::Material::Create("Standard");
        m->SetMainTexture(std::make_shared<eng::Texture>(tex, 4, 4));
        return m;
    }
    // Alarmed and aimed at its target point.
    void Arm(EnemyTank* t) {
        // The first frames let the tank start up before the alarm; the later ones let it draw a
        // point and get ready. Callers that depend on this check isReadyToFire themselves.
        world.RunFrames(2);
        t->FirstShoot();
        world.RunFrames(3);
    }
    eng::GameObject* Wall(const char* tag) {
        auto* wall = eng::GameObject::Create("Wall");
        wall->SetTag(tag);
        // Between the muzzle at z 3 and the points at z 30, at the same height, so the line of
        // fire meets this box first and its tag decides.
        wall->transform()->SetPosition({0, 1, 15});
        wall->AddComponent<eng::BoxCollider>();
        return wall;
    }

    // Level ground with its top at the bottom of the template tanks' capsule.
    static void Ground() {
        auto* ground = eng::GameObject::Create("Ground");
        ground->SetTag("Ground");
        // The box is 1 high and centred at -1.7, so its top lies at -1.2.
        ground->transform()->SetPosition({0, -1.7f, 0});
        ground->AddComponent<eng::BoxCollider>()->SetSize({100, 1, 100});
    }

    GameManager* gm = nullptr;
    Hero* hero = nullptr;
    HeroController* hc = nullptr;
};

TEST_F(EnemyTankTest, FiresOnlyWhenTheLineOfFireSuitsTheHerosCover) {
    struct Row { bool cover; const char* wall; bool fires; };
    // With the hero exposed, only a "Hero tank" in the line permits a shot. In cover the line has
    // to be empty or end at a "MissPoint", since the shot is meant to miss.
    const Row rows[] = {
        {false, nullptr, false},   {true, nullptr, true},        {false, "Hero tank", true}, {true, "Hero tank", false},
        {false, "MissPoint", false}, {true, "MissPoint", true},   {false, "Untagged", false}, {true, "Ground", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.wall ? r.wall : "nothing") + (r.cover ? " in cover" : " exposed"));
        hc->isInCover = r.cover;
        EnemyTank* t = MakeTank();
        eng::GameObject* wall = r.wall ? Wall(r.wall) : nullptr;
        Arm(t);
        ASSERT_TRUE(t->isReadyToFire);
        // The kind of point drawn follows the cover at that moment: a target point when exposed, a
        // miss point in cover.
        ASSERT_NE(t->isTankTarget, r.cover);
        const float before = t->lastFire;
        world.RunFrames(1);
        EXPECT_EQ(t->Shoot(), r.fires);
        // lastFire moves only with a real shot, so it has to agree with what Shoot returned.
        EXPECT_EQ(t->lastFire > before, r.fires);
        // Removed at once, or this wall would still stand in the line of fire of the next row.
        if (wall) eng::Object::DestroyImmediate(wall);
        eng::Object::DestroyImmediate(t->gameObject());
        GameManager::tanks.clear();
        world.RunFrames(1);
    }
}

TEST_F(EnemyTankTest, DeclinesBeforeTheAlarmUnreadyOffTargetOrAimedForTheOtherCover) {
    EnemyTank* t = MakeTank();
    // A wall tagged as the hero keeps the line of fire suitable, so each refusal comes from the
    // condition under test.
    Wall("Hero tank");
    world.RunFrames(3);
    // Set by hand so that the lack of an alarm is the one reason left to refuse.
    t->isReadyToFire = true;
    EXPECT_FALSE(t->Shoot());  // not alarmed
    Arm(t);
    ASSERT_TRUE(t->isReadyToFire);
    t->isReadyToFire = false;
    EXPECT_FALSE(t->Shoot());

    // Turret 3 degrees off: no shot, a new target is drawn.
    t->isReadyToFire = true;
    t->tower->transform()->SetLocalEulerAngles({0, 3, 0});
    EXPECT_FALSE(t->Shoot());
    // An error of 1.5 degrees still fires while 3 degrees does not, so the limit lies between
    // them.
    t->tower->transform()->SetLocalEulerAngles({0, 1.5f, 0});
    EXPECT_TRUE(t->Shoot());

    // The hero hid after a target point was drawn: the attempt draws a miss point instead.
    t->tower->transform()->SetLocalEulerAngles({0, 0, 0});
    // Ready and straight again after the shot, so that only the change of cover can stop this
    // attempt.
    t->isReadyToFire = true;
    hc->isInCover = true;
    ASSERT_TRUE(t->isTankTarget);
    EXPECT_FALSE(t->Shoot());
    EXPECT_FALSE(t->isTankTarget);
    // Both points stand at the same place, so the parent container is what shows which kind was
    // drawn.
    EXPECT_EQ(t->targetForShot->parent(), hc->missPoints->transform());
}

TEST_F(EnemyTankTest, KillCameraTestUsesTheTruncatedHeroDamage) {
    using B = HeroTanks::HeroBulletTypes;
    struct Row { float maxDamage; B kind; int health; bool kills; };
    // The damage loses its fraction first: 560.9 counts as 560 and leaves a tank with 561 alive.
    // For the rocket, 1000 is 1.6 times 625, whereas 1.6 times 625.9 would be 1001.4, so the row
    // with 1001 shows that the fraction goes before any scaling.
    const Row rows[] = {
        {560, B::Standart, 560, true},   {560, B::Standart, 561, false}, {560.9f, B::Standart, 561, false},
        {625.9f, B::Rocket, 1000, true}, {625.9f, B::Standart, 1000, false}, {625.9f, B::ThreeShoots, 1000, true},
        {625.9f, B::Rocket, 1001, false},
    };
    EnemyTank* t = MakeTank();
    world.RunFrames(1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.health);
        hero->heroTankMaxDamage = r.maxDamage;
        hero->heroBulletType = r.kind;
        t->health = r.health;
        EXPECT_EQ(t->CheckIfHit(), r.kills);
        // CheckIfHit only predicts the kill; the health must be the same afterwards.
        EXPECT_EQ(t->health, r.health);
    }
}

TEST_F(EnemyTankTest, TurretHitKillsANormalTankButOnlyHurtsABoss) {
    struct Row { bool boss; int damage; bool dies; int health; };
    // A turret hit first sets a normal tank's health to 0 and then takes the damage: 0 - 1 = -1,
    // and even a damage of 0 kills. A boss simply loses the damage, 5000 - 1 = 4999.
    const Row rows[] = {{false, 1, true, -1}, {false, 0, true, 0}, {true, 1, false, 4999}, {true, 0, false, 5000}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.boss);
        EnemyTank* t = MakeTank(r.boss);
        // Set before the first frame, because the tank takes its starting health from it then.
        t->healthBoss = 5000;
        world.RunFrames(1);
        eng::RaycastHit hit;
        // The turret's own collider in the hit is what makes this a turret hit.
        hit.collider = t->tower->GetComponent<eng::BoxCollider>();
        const int kills = hero->killedEnemys;
        t->Hit(r.damage, hit);
        EXPECT_EQ(t->isDead, r.dies);
        EXPECT_EQ(t->health, r.health);
        EXPECT_EQ(hero->killedEnemys, kills + (r.dies ? 1 : 0));
        t->Hit(5, hit);  // a wreck takes no more
        // A living boss does lose the 5 from the second hit, so its health is not compared here.
        if (r.dies) {
            EXPECT_EQ(t->health, r.health);
        }
        eng::Object::DestroyImmediate(t->gameObject());
        GameManager::tanks.clear();
    }
}

TEST_F(EnemyTankTest, HitElsewhereTakesTheDamageAndFlashesBackToEachOwnLayer) {
    EnemyTank* t = MakeTank();
    world.RunFrames(1);
    // A layer that differs from the rest of the tank shows that each object gets its own layer
    // back, not one shared value.
    const int special = eng::LayerMask::NameToLayer("Water");
    t->cannon->SetLayer(special);
    // An empty hit names no collider, so it does not count as a turret hit: 1000 - 300 = 700.
    t->Hit(300, eng::RaycastHit{});
    EXPECT_EQ(t->health, 700);
    EXPECT_TRUE(t->isLightEffectOn);
    EXPECT_EQ(t->cannon->layer(), eng::LayerMask::NameToLayer("LightHitEffect"));
    // Longer than the 0.15 s flash, so the layers must have been put back.
    world.RunSeconds(0.3);
    EXPECT_FALSE(t->isLightEffectOn);
    EXPECT_EQ(t->cannon->layer(), special);
    EXPECT_EQ(t->gameObject()->layer(), 0);
}

// A hit shows the bar; the trail's end hides it again except on a boss, whose bar
// never has an off frame, not even once the tanks cease fire for the defeat screen.
TEST_F(EnemyTankTest, TrailEndHidesTheBarExceptABosss) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss);
        EnemyTank* t = MakeTank(boss);
        t->healthBoss = 5000;
        // Made before the tank's first frame, so start-up can find the bar by name and set whether
        // it shows.
        auto* bar = eng::GameObject::Create("Health bar Gradual", t->transform());
        for (const char* part : {"Back", "Orange", "Red", "Boss mark"}) eng::GameObject::Create(part, bar->transform());
        world.RunFrames(1);
        EXPECT_EQ(bar->activeSelf(), boss);
        t->Hit(100, eng::RaycastHit{});
        t->StopShoot();
        int offFrames = 0;
        for (int f = 0; f < 60 * 3; ++f) {
            world.Frame(1.0f / 60);
            // Counted frame by frame, because a bar that blinked off and came back would look
            // right at the end.
            offFrames += !bar->activeSelf();
        }
        if (boss) {
            EXPECT_EQ(offFrames, 0);
        } else {
            EXPECT_FALSE(bar->activeSelf());
        }
        EXPECT_EQ(t->bar.isHealthBarOn, boss);
        eng::Object::DestroyImmediate(t->gameObject());
        GameManager::tanks.clear();
    }
}

TEST_F(EnemyTankTest, DeathBurnsThePartsAndBreaksThemIntoDebris) {
    struct Row { GameManager::GameState state; bool another; float mass; };
    // The mass of 1030 needs both slow motion and no other tank left. Either condition alone gives
    // 330.
    const Row rows[] = {{GameManager::GameState::SlowMo, false, 1030},
                        {GameManager::GameState::InGame, false, 330},
                        {GameManager::GameState::SlowMo, true, 330}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mass);
        GameManager::gameState = GameManager::GameState::InGame;
        auto source = eng::Material::Create("CrashShader");
        auto crashTex = std::make_shared<eng::Texture>("crash", 4, 4);
        source->SetTexture("_CrashTex", crashTex);
        EnemyTank* t = MakeTank();
        // Assigned before the first frame, in time for the tank to make its crashMat from it.
        t->crashTankMaterial = source;
        EnemyTank* other = r.another ? MakeTank(false, "Other") : nullptr;
        world.RunFrames(1);
        ASSERT_EQ(GameManager::tanks.size(), r.another ? 2u : 1u);
        // Changed only after start-up, so the state affects the death alone.
        GameManager::gameState = r.state;
        // Emptied here so that the later count of two covers only this tank's hull and turret.
        LevelContainer::partsList.clear();
        // Both parts are fetched before the hit, because death takes them out of the tank's
        // hierarchy and a search from its root would no longer find them.
        eng::GameObject* hull = t->transform()->Find("Hull")->gameObject();
        eng::GameObject* tower = t->tower.get();
        t->Hit(2000, eng::RaycastHit{});
        ASSERT_TRUE(t->isDead);
        ASSERT_TRUE(t->crashMat);
        EXPECT_EQ(t->crashMat->shaderName, "CrashShader");
        EXPECT_EQ(t->crashMat->GetTexture("_CrashTex"), crashTex);
        EXPECT_EQ(hull->GetComponent<eng::MeshRenderer>()->sharedMaterial(), t->crashMat);
        EXPECT_EQ(tower->GetComponent<eng::MeshRenderer>()->sharedMaterial(), t->crashMat);
        for (eng::GameObject* part : {hull, tower}) {
            EXPECT_TRUE(part->CompareTag("BrknParts"));
            EXPECT_EQ(part->layer(), eng::LayerMask::NameToLayer("BrknParts"));
            EXPECT_FALSE(part->transform()->IsChildOf(t->transform()));
            ASSERT_TRUE(part->GetComponent<eng::Rigidbody>());
            EXPECT_FLOAT_EQ(part->GetComponent<eng::Rigidbody>()->mass(), r.mass);
            EXPECT_FLOAT_EQ(part->GetComponent<eng::Rigidbody>()->drag(), 0.5f);
        }
        // The hull was built without a collider, so this one was added when it broke off. The
        // turret had its own from the start.
        EXPECT_TRUE(hull->GetComponent<eng::BoxCollider>());
        EXPECT_EQ(LevelContainer::partsList.size(), 2u);
        // The shadow may be gone or merely switched off; it must not stay visible under a wreck.
        EXPECT_FALSE(t->transform()->Find("Hull Shadow") && t->transform()->Find("Hull Shadow")->gameObject()->activeSelf());
        // This reference reads null once the wreck is destroyed, which a plain pointer could not
        // tell.
        eng::Ref<eng::GameObject> wreck(t->gameObject());
        world.RunFrames(2);
        // Checked some frames after the hit, to give the removal of the collider time to take
        // effect.
        EXPECT_FALSE(t->gameObject()->GetComponent<eng::CapsuleCollider>());
        GameManager::gameState = GameManager::GameState::InGame;
        world.RunSeconds(3.2);
        if (r.another) {
            EXPECT_FALSE(wreck);  // the last kill pauses the level for the win
        }
        if (other) eng::Object::DestroyImmediate(other->gameObject());
        GameManager::tanks.clear();
        LevelContainer::partsList.clear();
    }
}

TEST_F(EnemyTankTest, SchedulerLetsOneTankFirePerSecondAndTheBossKeepsItsOwnTimer) {
    // Stretched to 30 wide and 6 high, so the lines of fire from x -3, 0 and 3 all meet it.
    Wall("Hero tank")->transform()->SetLocalScale({30, 6, 1});
    EnemyTank* a = MakeTank(false, "A");
    EnemyTank* b = MakeTank(false, "B");
    EnemyTank* boss = MakeTank(true, "Boss");
    boss->healthBoss = 3000;
    boss->fireRateBoss = 3;
    a->transform()->SetPosition({-3, 0, 0});
    b->transform()->SetPosition({3, 0, 0});
    world.RunFrames(2);
    // The alarm goes through the manager, which also sets the fire scheduler going. Calling
    // FirstShoot on each tank would leave the turns untested.
    gm->FirstPlayerShoot();
    std::vector<float> normal, bossShots;
    // The zeros match a tank that has not fired, so the first recorded value is a real shot.
    float lastA = 0, lastB = 0, lastBoss = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        world.Frame(1.0f / 60);
        // The assignment inside the call records the new time and remembers it, so a shot is
        // stored once and not again in each later frame.
        if (a->lastFire != lastA) normal.push_back(lastA = a->lastFire);
        if (b->lastFire != lastB) normal.push_back(lastB = b->lastFire);
        if (boss->lastFire != lastBoss) bossShots.push_back(lastBoss = boss->lastFire);
    }
    // The shots of both tanks go into one list. In time order, neighbouring entries show the gap
    // between any two of them, whichever tank fired.
    std::sort(normal.begin(), normal.end());
    // Without enough shots the loop over the gaps would pass without checking anything.
    ASSERT_GE(normal.size(), 4u);
    for (size_t i = 1; i < normal.size(); ++i) EXPECT_GE(normal[i] - normal[i - 1], 0.99f);
    ASSERT_GE(bossShots.size(), 2u);
    // The boss is held to its own fireRateBoss of 3 s and kept out of the normal list, since its
    // shots may fall between the others' turns.
    for (size_t i = 1; i < bossShots.size(); ++i) EXPECT_GE(bossShots[i] - bossShots[i - 1], 3.0f);
}

TEST_F(EnemyTankTest, TemplatesBuildANormalABossAndARocketPodTank) {
    struct Row { const char* path; bool boss; int health; EnemyTank::EnemyBulletTypes kind; size_t rockets; };
    const Row rows[] = {{"EnemyTanks/EnemyTank", false, 1000, EnemyTank::EnemyBulletTypes::Standart, 0},
                        {"EnemyTanks/EnemyTankBoss", true, 5000, EnemyTank::EnemyBulletTypes::TwoShoots, 0},
                        {"EnemyTanks/EnemyTankRocket", false, 1000, EnemyTank::EnemyBulletTypes::Rocket, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        auto tpl = eng::Resources::LoadTemplate(r.path);
        ASSERT_TRUE(tpl);
        eng::GameObject* go = eng::Instantiate(tpl);
        auto* t = go->GetComponent<EnemyTank>();
        ASSERT_TRUE(t);
        // Start-up needs some frames to find the parts, take the health and fill the rocket pods.
        world.RunFrames(3);
        EXPECT_EQ(t->boss, r.boss);
        EXPECT_EQ(t->health, r.health);
        EXPECT_EQ(t->enemyBulletType, r.kind);
        EXPECT_TRUE(t->tower && t->cannon && t->firePoint && t->crashMat);
        EXPECT_EQ(t->rockets.size(), r.rockets);
        eng::Object::DestroyImmediate(go);
        GameManager::tanks.clear();
    }
}

TEST_F(EnemyTankTest, EveryTemplateTheTanksAndTheirShotsCreateBuildsWithThePartsTheCodeUses) {
    enum class Kind { Effect, Bullet, Rocket, Marker, Arrow };
    struct Row { const char* path; Kind kind; };
    const Row rows[] = {
        {"Vfx/TankShoot", Kind::Effect},
        {"Vfx/Boom_effect_hit", Kind::Effect},
        {"Vfx/Boom_effect", Kind::Effect},
        {"prebaf/EnemyBulletEffects/BulletVFXStandart", Kind::Bullet},
        {"prebaf/EnemyBulletEffects/BulletVFX3Shoots", Kind::Bullet},
        {"prebaf/EnemyBulletEffects/BulletVFXFire", Kind::Bullet},
        {"prebaf/EnemyBulletEffects/BulletVFXLaser", Kind::Bullet},
        {"prebaf/EnemyBulletEffects/Missile", Kind::Rocket},
        {"UI/RedSqr", Kind::Marker},
        {"UI/Arrow", Kind::Arrow},
    };
    world.RunFrames(1);  // the fixture's hero settles first
    // Started after the hero's own start-up, so the captured lines come from the templates below.
    eng::LogCapture log;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        auto tpl = eng::Resources::LoadTemplate(r.path);
        ASSERT_TRUE(tpl);
        eng::GameObject* go = eng::Instantiate(tpl);
        ASSERT_TRUE(go);
        eng::Transform* root = go->transform();
        switch (r.kind) {
            case Kind::Effect: {
                auto* ps = go->GetComponent<eng::ParticleSystem>();
                ASSERT_TRUE(ps);
                EXPECT_TRUE(ps->main.playOnAwake);
                EXPECT_FALSE(ps->main.loop);  // one puff; the code removes the object
                break;
            }
            case Kind::Bullet: {
                // Two levels below the root, its head first, the shot line above it.
                auto* b = go->GetComponentInChildren<EnemyBullet>(true);
                ASSERT_TRUE(b);
                ASSERT_TRUE(b->transform()->parent());
                EXPECT_EQ(b->transform()->parent()->parent(), root);
                EXPECT_GT(b->transform()->childCount(), 0);
                // The shot line is looked up from the bullet towards the root, the direction in
                // which the bullet can reach it.
                auto* line = b->GetComponentInParent<Custom_Laser>();
                ASSERT_TRUE(line);
                EXPECT_TRUE(line->startPointPos);
                EXPECT_TRUE(line->GetComponent<eng::LineRenderer>());
                break;
            }
            case Kind::Rocket: {
                // Head first; the trail waits switched off until launch.
                auto* rocket = go->GetComponent<EnemyRocket>();
                ASSERT_TRUE(rocket);
                ASSERT_GT(root->childCount(), 0);
                ASSERT_TRUE(rocket->trail);
                // The first child has to be the head, so the trail must be some other child.
                EXPECT_NE(rocket->trail.get(), root->GetChild(0)->gameObject());
                EXPECT_EQ(rocket->trail->transform()->parent(), root);
                EXPECT_FALSE(rocket->trail->activeSelf());
                EXPECT_TRUE(rocket->trail->GetComponent<eng::ParticleSystem>());
                break;
            }
            case Kind::Marker: EXPECT_GT(root->childCount(), 0); break;
            case Kind::Arrow: EXPECT_TRUE(go->GetComponent<eng::CanvasGroup>()); break;
        }
        // One frame lets the new object's first update run, so a message it logs is caught as
        // well.
        world.RunFrames(1);
        eng::Object::DestroyImmediate(go);
    }
    // Any captured line fails the test, even when the parts themselves were all found.
    for (const auto& l : log.Lines()) ADD_FAILURE() << l.text;
}

TEST_F(EnemyTankTest, RocketPodTankFiresOneRocketPerAttemptAndRefillsEmptyPods) {
    auto tpl = eng::Resources::LoadTemplate("EnemyTanks/EnemyTankRocket");
    ASSERT_TRUE(tpl);
    Ground();
    Wall("Hero tank");
    auto* t = eng::Instantiate(tpl)->GetComponent<EnemyTank>();
    Arm(t);
    ASSERT_EQ(t->rockets.size(), 3u);
    // Pods whose rockets were all destroyed where they sat: the attempt fires nothing
    // and the pods refill.
    for (const auto& r : t->rockets) eng::Object::DestroyImmediate(r.get());
    t->isReadyToFire = true;
    // The attempt counts as done though nothing was launched, and lastFire stays at 0 to show that
    // no shot was made.
    EXPECT_TRUE(t->Shoot());
    EXPECT_EQ(t->lastFire, 0.0f);
    world.RunSeconds(1.2);
    ASSERT_EQ(t->rockets.size(), 3u);
    // The size alone is not enough, as the list could still hold references to the destroyed
    // rockets; each one has to be alive.
    EXPECT_TRUE(std::all_of(t->rockets.begin(), t->rockets.end(), [](const auto& r) { return bool(r); }));

    for (int k = 0; k < 3; ++k) {
        // Readiness is set by hand before each attempt, so the test need not wait for the turret
        // between launches.
        t->isReadyToFire = true;
        EXPECT_TRUE(t->Shoot());
        world.RunFrames(1);
    }
    EXPECT_TRUE(t->rockets.empty());
    const float last = t->lastFire;
    EXPECT_GT(last, 0.0f);
    t->isReadyToFire = true;
    EXPECT_TRUE(t->Shoot());  // an attempt on empty pods still ends the scheduler's turn
    // An empty pod must not look like a shot, so the time of the last real launch stays.
    EXPECT_EQ(t->lastFire, last);
    world.RunSeconds(1.2);
    EXPECT_EQ(t->rockets.size(), 3u);
}

// Effects of one kind the projectiles left under the level container.
int EffectsNamed(const LevelContainer* level, const std::string& name, Vector3* at = nullptr) {
    int n = 0;
    eng::Transform* t = level->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        eng::GameObject* c = t->GetChild(i)->gameObject();
        if (c->name() != name) continue;
        // With several matches the position of the last one is kept; with none, the caller's value
        // is left as it was.
        if (at) *at = c->transform()->position();
        ++n;
    }
    return n;
}

TEST_F(EnemyTankTest, RocketPodRocketHurtsAnExposedHeroOnceAndEndsHarmlesslyAtAMissPointInCover) {
    GameController::gameController = eng::GameObject::Create("Hub")->AddComponent<GameController>();
    GameController::gameController->hero = hc->gameObject();
    // The projectiles put their effects under this container, and EffectsNamed counts them there.
    LevelContainer::Instance = eng::GameObject::Create("Level")->AddComponent<LevelContainer>();
    Ground();
    // The two points are 4 units apart, so an effect within 2.5 of one cannot be mistaken for an
    // effect at the other.
    const Vector3 aim(0, 1, 30), miss(4, 1, 30);
    hc->targetPoints->transform()->GetChild(0)->SetPosition(aim);
    hc->missPoints->transform()->GetChild(0)->SetPosition(miss);
    Wall("Hero tank")->transform()->SetPosition(aim);
    Wall("MissPoint")->transform()->SetPosition(miss);
    auto tpl = eng::Resources::LoadTemplate("EnemyTanks/EnemyTankRocket");
    ASSERT_TRUE(tpl);
    const float power = float(gm->GetEnemyTankDamagePower());

    struct Row { bool cover; Vector3 to; float loss; int tankShoot, boom; };
    // Exposed, the hero loses the power once and a "TankShoot" effect is left. In cover nothing is
    // lost, and the rocket ends in a "Boom_effect_hit" at the miss point.
    const Row rows[] = {{false, aim, power, 1, 0}, {true, miss, 0, 0, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cover ? "in cover" : "exposed");
        hc->isInCover = r.cover;
        EnemyTank* t = eng::Instantiate(tpl)->GetComponent<EnemyTank>();
        world.RunFrames(2);
        ASSERT_EQ(t->rockets.size(), 3u);
        // Held as a reference that turns null on removal; the wait for the rocket's end below
        // depends on that.
        eng::Ref<EnemyRocket> rocket = t->rockets.front()->GetComponentInChildren<EnemyRocket>(true);
        ASSERT_TRUE(rocket);
        gm->FirstPlayerShoot();
        // No call to Shoot here: the scheduler has to pick the tank by itself, and 4 s is the
        // limit for that.
        for (int f = 0; f < 60 * 4 && !rocket->isFire; ++f) world.Frame(1.0 / 60);
        ASSERT_TRUE(rocket->isFire);  // launched by the fire scheduler
        EXPECT_EQ(t->rockets.size(), 2u);
        const double launched = eng::Time::time();
        const float health = hero->health;
        // The hero must survive a full hit, so that the loss can be compared exactly.
        ASSERT_GT(health, power);
        // Long frames, several physics steps each: a spent rocket must not strike again
        // before its removal at the end of the frame.
        while (rocket && eng::Time::time() - launched < 2) world.Frame(1.0 / 3);
        EXPECT_FALSE(rocket);
        EXPECT_LT(eng::Time::time() - launched, 1.3);  // ended at its target, long before its 3 s
        EXPECT_FLOAT_EQ(hero->health, health - r.loss);
        Vector3 at;
        // Both counts write to the same variable. One of the two kinds is expected to be absent
        // and leaves it alone, so it ends up holding the place of the effect that was made.
        EXPECT_EQ(EffectsNamed(LevelContainer::Instance, "TankShoot", &at), r.tankShoot);
        EXPECT_EQ(EffectsNamed(LevelContainer::Instance, "Boom_effect_hit", &at), r.boom);
        EXPECT_LT((at - r.to).magnitude(), 2.5f);
        eng::Object::DestroyImmediate(t->gameObject());
        GameManager::tanks.clear();
        world.RunSeconds(2.5);  // the effects run out
    }
}

TEST_F(EnemyTankTest, DiesAfterAsManyHitsAsItsHealthAllowsAndTheLastKillStartsTheWinTest) {
    struct Row { int damage; int hits; };
    // From 1000 health, 560 leaves 440 and the second hit kills. Two hits of 500 reach exactly 0,
    // which counts as dead, while two of 499 leave 2 and need a third.
    const Row rows[] = {{560, 2}, {500, 2}, {499, 3}, {1000, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.damage);
        GameManager::gameState = GameManager::GameState::InGame;
        EnemyTank* a = MakeTank(false, "A");
        EnemyTank* b = MakeTank(false, "B");
        world.RunFrames(1);
        int hits = 0;
        // The cap of 10 ends the loop if the tank never dies, so the test fails instead of
        // hanging.
        while (!a->isDead && hits < 10) {
            a->Hit(r.damage, eng::RaycastHit{});
            ++hits;
        }
        EXPECT_EQ(hits, r.hits);
        EXPECT_EQ(GameManager::gameState, GameManager::GameState::InGame);  // one tank left
        for (int k = 0; k < r.hits; ++k) b->Hit(r.damage, eng::RaycastHit{});
        EXPECT_TRUE(b->isDead);
        // The dead tanks have left the list by the time Hit returns, and the empty list is what
        // starts the win.
        EXPECT_TRUE(GameManager::tanks.empty());
        EXPECT_NE(GameManager::gameState, GameManager::GameState::InGame);
        eng::Object::DestroyImmediate(a->gameObject());
        eng::Object::DestroyImmediate(b->gameObject());
        GameManager::tanks.clear();
    }
}

TEST_F(EnemyTankTest, HeroShellsKillInAsManyShotsAsHealthOverDamageAndTheLastKillWins) {
    LevelContainer::Instance = eng::GameObject::Create("Level")->AddComponent<LevelContainer>();
    Ground();
    auto tankTpl = eng::Resources::LoadTemplate("EnemyTanks/EnemyTank");
    auto shellTpl = eng::Resources::LoadTemplate("prebaf/HeroBulletEffects/BulletVFXStandart");
    ASSERT_TRUE(tankTpl && shellTpl);
    // With three shots, 334 gives 1002 and kills, while 333.9 counts as 333 and gives 999, leaving
    // 1 health for a fourth shot.
    struct Row { float heroDamage; int shots; };
    // The shell truncates the hero damage: 333.9 takes four shots.
    const Row rows[] = {{560.9f, 2}, {500, 2}, {499, 3}, {334, 3}, {333.9f, 4}, {1000, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heroDamage);
        GameManager::gameState = GameManager::GameState::InGame;
        hero->heroBulletType = HeroTanks::HeroBulletTypes::Standart;
        hero->heroTankMaxDamage = r.heroDamage;
        const int kills = hero->killedEnemys;
        EnemyTank* t = eng::Instantiate(tankTpl)->GetComponent<EnemyTank>();
        world.RunFrames(2);
        // The expected shots all assume 1000 health from the template, so a change there is
        // reported here first.
        ASSERT_EQ(t->health, 1000);
        int shots = 0;
        while (!t->isDead && shots < 8) {
            EXPECT_EQ(GameManager::gameState, GameManager::GameState::InGame);
            // Placed and aimed as the fire control places a shell: at the camera, under the level.
            eng::GameObject* shot = eng::Instantiate(shellTpl, {0, 0.3f, -20}, eng::Quaternion::identity(),
                                                     LevelContainer::Instance->transform());
            // Found below the root, inactive objects included, because the component does not have
            // to sit on the spawned object itself.
            HeroBullet* shell = shot->GetComponentInChildren<HeroBullet>(true);
            ASSERT_TRUE(shell);
            shell->CameraDirection = {0, 0, 1};
            ++shots;
            // The first frame runs unconditionally, as isStart is read only after the shell has
            // had a chance to start. From then on, isStart turning false means that it has ended.
            for (int f = 0; f < 60 && (f == 0 || shell->isStart); ++f) world.Frame(1.0 / 60);
            EXPECT_FALSE(shell->isStart);  // struck the hull
        }
        EXPECT_EQ(shots, r.shots);
        EXPECT_TRUE(t->isDead);
        EXPECT_EQ(hero->killedEnemys, kills + 1);
        EXPECT_TRUE(GameManager::tanks.empty());
        // The kill leads to PreWin first; Win follows only once the pause has run out.
        EXPECT_EQ(GameManager::gameState, GameManager::GameState::PreWin);
        // The win pause runs its slow motion, then the level is won.
        for (int f = 0; f < 60 * 3 && GameManager::gameState == GameManager::GameState::PreWin; ++f)
            world.Frame(1.0 / 60);
        EXPECT_EQ(GameManager::gameState, GameManager::GameState::Win);
        eng::Object::DestroyImmediate(t->gameObject());
    }
}

TEST_F(EnemyTankTest, IdleWalkTurnsBackAtItsRPoint) {
    auto* route = eng::GameObject::Create("Route");
    // The points lie at z 4, 8 and 12. The R in the middle name is what turns the tank back before
    // the third.
    const char* names[] = {"P0", "P1R", "P2"};
    for (int k = 0; k < 3; ++k)
        eng::GameObject::Create(names[k], route->transform())->transform()->SetPosition({0, 0, 4.0f * float(k + 1)});
    EnemyTank* t = MakeTank();
    t->idleLogic = EnemyTank::TankIdleLogic::IdleWayPoints;
    t->waypointsContainer = route;
    t->noPhisicsFirstPoint = true;
    t->tankMaxSpeed = 4;
    std::vector<int> visits;
    int last = 0;
    for (int f = 0; f < 60 * 30 && visits.size() < 4; ++f) {
        world.Frame(1.0f / 60);
        // Only changes are stored, so the starting index 0 is missing and the first entry is 1.
        if (t->navPointId != last) visits.push_back(last = t->navPointId);
    }
    EXPECT_EQ(visits, (std::vector<int>{1, 0, 1, 0}));
    // The turning point is at z 8, so 9 leaves one unit of slack and is still well short of 12.
    EXPECT_LT(t->transform()->position().z, 9.0f);  // P2 is never reached
}

TEST_F(EnemyTankTest, ABurstStopsWhenTheTankDies) {
    Wall("Hero tank");
    EnemyTank* t = MakeTank(false, "Burst");
    t->enemyBulletType = EnemyTank::EnemyBulletTypes::TwoShoots;
    EnemyTank* other = MakeTank(false, "Other");
    // A second tank, out of the line of fire, keeps the list from running empty, so the kill does
    // not start the win and change the timing.
    other->transform()->SetPosition({10, 0, 0});
    Arm(t);
    ASSERT_TRUE(t->Shoot());
    const float first = t->lastFire;
    // Rounds are 0.2 s apart, so at 0.25 s the second has been fired and the third, due at 0.4 s,
    // has not.
    world.RunSeconds(0.25);
    EXPECT_GT(t->lastFire, first);  // second round
    const float second = t->lastFire;
    t->Hit(5000, eng::RaycastHit{});
    // This runs to about 0.55 s, past the moment when the third round would have come.
    world.RunSeconds(0.3);
    EXPECT_EQ(t->lastFire, second);
}

// A route of points straight ahead of the origin, named as given, `gap` units apart.
eng::GameObject* Route(const char* name, std::vector<const char*> points, float gap, float x = 0) {
    auto* route = eng::GameObject::Create(name);
    // The first point is one gap ahead, not at the origin: a gap of 10 puts the points at z 10 and
    // 20.
    for (size_t k = 0; k < points.size(); ++k)
        eng::GameObject::Create(points[k], route->transform())->transform()->SetPosition({x, 0, gap * float(k + 1)});
    return route;
}

TEST_F(EnemyTankTest, BrakingStartsAboutThreeUnitsFromAWaitPoint) {
    EnemyTank* t = MakeTank();
    t->idleLogic = EnemyTank::TankIdleLogic::IdleWayPoints;
    // The W in "P0W" makes the first point, at z 10, a waiting point, and the tank has to brake
    // for it.
    t->waypointsContainer = Route("Route", {"P0W", "P1"}, 10);
    t->noPhisicsFirstPoint = true;
    t->tankMaxSpeed = 2;
    float brakeAt = -1, last = -1;
    for (int f = 0; f < 60 * 10 && brakeAt < 0; ++f) {
        world.Frame(1.0f / 60);
        // Frames in other states are skipped, so a change of speed outside the walk is not taken
        // for braking.
        if (t->tankState != EnemyTank::TankStates::IdleMoving) continue;
        // The first frame with a lower speed than the one before marks the start of braking,
        // measured back from the point at z 10.
        if (last >= 0 && t->tankSpeed < last) brakeAt = 10 - t->transform()->position().z;
        last = t->tankSpeed;
    }
    // At the top speed of 2 a frame covers about 0.03 units, so the tolerance of 0.1 allows for
    // some three frames.
    EXPECT_NEAR(brakeAt, 3.16f, 0.1f);
}

TEST_F(EnemyTankTest, InSlowMotionTheWalkSteersWithoutAdvancing) {
    EnemyTank* t = MakeTank();
    t->idleLogic = EnemyTank::TankIdleLogic::IdleWayPoints;
    // The point at x 6, z 10 lies about 31 degrees off the bow, which gives the tank something to
    // steer towards.
    t->waypointsContainer = Route("Route", {"P0"}, 10, 6);  // ahead and to the side
    t->noPhisicsFirstPoint = true;
    for (int f = 0; f < 60 * 5 && t->tankState != EnemyTank::TankStates::IdleMoving; ++f) world.Frame(1.0f / 60);
    ASSERT_EQ(t->tankState, EnemyTank::TankStates::IdleMoving);
    // Set only once the tank is walking, so that slow motion interrupts a movement already under
    // way.
    GameManager::gameState = GameManager::GameState::SlowMo;
    const Vector3 at = t->transform()->position();
    const Vector3 facing = t->transform()->forward();
    world.RunSeconds(0.5);
    // The position has to be exactly the same; even a slow creep would fail.
    EXPECT_EQ(t->transform()->position(), at);
    EXPECT_GT(Vector3::Angle(facing, t->transform()->forward()), 1.0f);
    GameManager::gameState = GameManager::GameState::InGame;
    world.RunSeconds(0.5);
    EXPECT_NE(t->transform()->position(), at);
}

TEST_F(EnemyTankTest, AlarmDuringTheIdleWalkSendsTheTankToAttackPointZero) {
    EnemyTank* t = MakeTank();
    t->idleLogic = EnemyTank::TankIdleLogic::IdleWayPoints;
    t->waypointsContainer = Route("Idle", {"P0", "P1", "P2"}, 3);
    t->atackLogic = EnemyTank::TankAtackLogic::AtackWayPoints;
    // The attack route has two points, 5 units to the side, so the idle index 2 would lie outside
    // it. That is why the alarm has to start again from 0.
    t->atackWaypointsContainer = Route("Attack", {"A0", "A1"}, 4, -5);
    t->waitTime = 0;
    t->waitOnPointTime = 0;
    t->noPhisicsFirstPoint = true;
    t->tankMaxSpeed = 4;
    // Both conditions are needed: the index must be 2 and the tank must be driving, so that the
    // alarm interrupts a movement and not a wait.
    for (int f = 0; f < 60 * 10 && !(t->navPointId == 2 && t->tankState == EnemyTank::TankStates::IdleMoving); ++f)
        world.Frame(1.0f / 60);
    ASSERT_EQ(t->navPointId, 2);  // on its way to idle point 2
    ASSERT_EQ(t->tankState, EnemyTank::TankStates::IdleMoving);
    t->FirstShoot();
    EXPECT_EQ(t->tankState, EnemyTank::TankStates::Action);
    EXPECT_EQ(t->navPointId, 0);
    const Vector3 a0 = t->atackWaypointsContainer->transform()->GetChild(0)->position();
    float nearest = 1e9f;
    for (int f = 0; f < 60 * 10 && t->navPointId == 0; ++f) {
        world.Frame(1.0f / 60);
        Vector3 d = t->transform()->position() - a0;
        // Height is left out, so only the distance along the ground counts.
        d.y = 0;
        nearest = std::min(nearest, d.magnitude());
    }
    // The index may go on to 1 only after the tank has come within one unit of the first attack
    // point.
    EXPECT_LE(nearest, 1.0f);
    EXPECT_EQ(t->navPointId, 1);
}

TEST_F(EnemyTankTest, ContinueAfterAStopLeavesTheEngineSilent) {
    auto* audio = eng::GameObject::Create("Audio")->AddComponent<AudioManager>();
    AudioManager::Sounds engine;
    engine.soundID = AudioManager::SoundTypes::TankEngine;
    // The sound list is filled before the tank is built, so the tank can find its engine sound
    // when it starts up.
    engine.audioClips = {eng::AudioClip::Create("engine", 5.0f)};
    audio->soundsList.push_back(engine);
    EnemyTank* t = MakeTank();
    Arm(t);
    ASSERT_TRUE(t->engineSound);
    EXPECT_TRUE(t->engineSound->isPlaying());
    t->StopShoot();
    EXPECT_FALSE(t->engineSound->isPlaying());
    t->ContinueShoot();
    // A full second gives a delayed restart of the sound time to show itself.
    world.RunSeconds(1.0);
    EXPECT_FALSE(t->stopShoot);
    EXPECT_FALSE(t->engineSound->isPlaying());
}

TEST_F(EnemyTankTest, FlashRunsOncePerWindowAndAKillLeavesItOn) {
    struct Row { const char* what; int second; bool kill; };
    // Two hits of 100 and 300 leave the tank at 600 and alive; the 5000 in the second row kills it
    // inside the flash.
    for (const Row& r : {Row{"second hit within the flash", 300, false}, Row{"kill within the flash", 5000, true}}) {
        SCOPED_TRACE(r.what);
        EnemyTank* t = MakeTank();
        world.RunFrames(1);
        const int flash = eng::LayerMask::NameToLayer("LightHitEffect");
        t->Hit(100, eng::RaycastHit{});
        world.RunSeconds(0.1);
        t->Hit(r.second, eng::RaycastHit{});
        // The check falls at about 0.18 s. The first flash ends at 0.15 s, whereas one restarted
        // by the second hit would last until 0.25 s, so a living tank with its flash off shows
        // that the hit did not extend it.
        world.RunSeconds(0.08);  // past the first hit's 0.15 s, within a second window
        EXPECT_EQ(t->isDead, r.kill);
        if (r.kill) {
            // The kill stops the reset, so the wreck keeps the flash layer and the flag stays set.
            EXPECT_EQ(t->gameObject()->layer(), flash);
            EXPECT_TRUE(t->isLightEffectOn);
        } else {
            EXPECT_NE(t->gameObject()->layer(), flash);
            EXPECT_FALSE(t->isLightEffectOn);
        }
        eng::Object::DestroyImmediate(t->gameObject());
        GameManager::tanks.clear();
    }
}

TEST_F(EnemyTankTest, TwoShootsFiresThreeRoundsAFifthOfASecondApart) {
    Wall("Hero tank");
    EnemyTank* t = MakeTank(false, "Burst");
    t->enemyBulletType = EnemyTank::EnemyBulletTypes::TwoShoots;
    Arm(t);
    ASSERT_TRUE(t->Shoot());
    std::vector<float> fired{t->lastFire};
    // One second is far longer than the 0.4 s burst, so a fourth round would show up in the count.
    for (int f = 0; f < 60; ++f) {
        world.Frame(1.0f / 60);
        if (t->lastFire != fired.back()) fired.push_back(t->lastFire);
    }
    ASSERT_EQ(fired.size(), 3u);
    // A shot is noticed once per frame of about 0.017 s, so 0.02 allows for one frame of
    // difference.
    EXPECT_NEAR(fired[1] - fired[0], 0.2f, 0.02f);
    EXPECT_NEAR(fired[2] - fired[1], 0.2f, 0.02f);
}

TEST(VehicleMechanicsTest, WaypointCodesAndShakeStrength) {
    using C = VehicleMechanics::NextPointType;
    EXPECT_EQ(VehicleMechanics::WaypointCode("Waypoint 3"), C::Wait);
    EXPECT_EQ(VehicleMechanics::WaypointCode("Stop 1"), C::Stop);
    // W outranks S when a name holds both. Only capitals count, which is why "point w s" is an
    // ordinary point to drive through.
    EXPECT_EQ(VehicleMechanics::WaypointCode("SW"), C::Wait);
    EXPECT_EQ(VehicleMechanics::WaypointCode("point w s"), C::Move);
    EXPECT_FLOAT_EQ(VehicleMechanics::ShakeStrength(0), 3);
    // The strength falls in a straight line from 3 at 0 to 0.5 at 100: half way it has lost half
    // of 2.5, which gives 1.75. Beyond 100 it stays at 0.5.
    EXPECT_FLOAT_EQ(VehicleMechanics::ShakeStrength(50), 1.75f);
    EXPECT_FLOAT_EQ(VehicleMechanics::ShakeStrength(100), 0.5f);
    EXPECT_FLOAT_EQ(VehicleMechanics::ShakeStrength(400), 0.5f);
}

}  // namespace
}  // namespace tg::test
