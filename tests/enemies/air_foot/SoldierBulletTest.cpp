/*
 * Fires single soldier shots from the shipped templates at one target in their path and checks
 * where they stop, how much health the hero loses, which sounds play and when the shot is removed.
 * The fixture builds a small world with a hero, a level container and a shooter; its helpers place
 * a target, launch a shot and step the world in frames of 0.02 s. Enemy damage, game state and the
 * level container are static, so SetUp fills them for each test, and the GameController statics
 * are reset before and after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battlefield/EnemyShot.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "game/GameConfig.h"
#include "game/GameController.h"
#include "support/GameFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;
using Types = Soldier::SoldierTypes;

class SoldierBulletTest : public GameFixture {
protected:
    // The order matters: statics are reset before new objects are made, and the balance is stored
    // before the first frame. Game state, cover and health are set after that frame, so nothing
    // the components do at their start can replace them.
    void SetUp() override {
        GameFixture::SetUp();
        GameController::ResetStaticsForTest();
        gm = MakeGameManager();
        eng::Instantiate(eng::Resources::LoadTemplate("Audio/AudioManager"));
        LevelContainer::Instance = eng::GameObject::Create("Level")->AddComponent<LevelContainer>();
        gc = eng::GameObject::Create("Hub")->AddComponent<GameController>();
        heroCtl = eng::GameObject::Create("HeroCtl")->AddComponent<HeroController>();
        gc->hero = heroCtl->gameObject();
        hero = eng::GameObject::Create("HeroTank")->AddComponent<Hero>();
        shooter = eng::GameObject::Create("Shooter");
        MainValues::mv = std::make_unique<MainValues>();
        EnemyDamage(100);
        world.RunFrames(1);
        GameManager::gameState = GameManager::GameState::InGame;
        heroCtl->isInCover = false;
        hero->health = 1000;
    }
    void TearDown() override {
        GameController::ResetStaticsForTest();
        GameFixture::TearDown();
    }
    // Replaces the whole saved configuration with a single level, so a second call in the same
    // test leaves nothing of the first. The damage is stored as text.
    static void EnemyDamage(int d) {
        GameConfig config;
        config.levels.push_back(LevelConfig{});
        config.levels.back().enemyDamage = std::to_string(d);
        LoadSave::gameConfig = config;
    }
    // With a null tag the object keeps its default tag. The default box is 1 deep, so one placed
    // at z 10 meets a shot at about 9.5.
    eng::GameObject* Box(const char* name, const char* tag, Vector3 at, Vector3 size = {4, 4, 1}) {
        auto* go = eng::GameObject::Create(name);
        if (tag) go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::BoxCollider>()->SetSize(size);
        return go;
    }
    // A pane whose pieces wait switched off below its first child.
    eng::GameObject* Window(Vector3 at, int pieces) {
        auto* w = Box("Window", nullptr, at, {4, 4, 0.05f});
        if (pieces == 0) return w;
        auto* pane = eng::GameObject::Create("Pane", w->transform());
        for (int i = 0; i < pieces; ++i) {
            auto* p = eng::GameObject::Create("Window shard", pane->transform());
            p->transform()->SetLocalPosition({static_cast<float>(i) - 0.5f, 0, 0});
            p->AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f, 0.03f});
            p->AddComponent<eng::Rigidbody>();
            p->SetActive(false);
        }
        return w;
    }
    // A shot from its shipped template, fired along +z from `at` as a soldier fires it.
    SoldierBullet* Fire(Types kind, Vector3 at, bool exposed) {
        const bool rocket = kind == Types::RPG || kind == Types::RPGHelicopter;
        auto* b = EnemyShot::Spawn<SoldierBullet>(rocket ? Soldier::kRocketShot : Soldier::kRifleShot, at,
                                                  eng::Quaternion::identity(), LevelContainer::Instance->transform());
        EXPECT_TRUE(b);
        b->shootDirection = {0, 0, 1};
        b->enemySoldier = shooter;
        if (rocket) b->soldierType = kind;
        // True means the shot was aimed at the hero tank itself, which decides what it passes
        // through and whether it hurts.
        b->isShootInTank = exposed;
        return b;
    }
    // The impact sounds played on the hero tank, by clip.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (eng::AudioSource* s : hero->gameObject()->GetComponents<eng::AudioSource>()) {
            // Clips whose name starts with bullet_impact are folded into one word, so the rows
            // need not know which variant was played. The list is sorted to make the order of the
            // sources irrelevant; capitals sort first, so Hero_hit_2 comes before rocket.
            const std::string n = s->clip ? s->clip->name : "";
            out.push_back(n.rfind("bullet_impact", 0) == 0 ? "wall" : n == "rocket_impact" ? "rocket" : n);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    void Steps(int n) { world.RunFrames(n, 0.02); }

    GameManager* gm = nullptr;
    GameController* gc = nullptr;
    HeroController* heroCtl = nullptr;
    Hero* hero = nullptr;
    eng::GameObject* shooter = nullptr;
};

// Fired at an exposed hero it passes everything but the hero tank; fired at a hero
// in cover it stops at whatever it meets and hurts nothing; windows it shatters and flies on.
TEST_F(SoldierBulletTest, WhatStopsItWhatItDealsAndWhatItSounds) {
    struct Row {
        const char* name;
        bool exposed;
        const char* struck;  // "hero", "wall", "miss", "window", "bare window"
        Types kind;
        bool stops;
        // Health lost out of 1000 with an enemy damage of 100: a rifle shot takes 5 and a rocket
        // 15.
        float dealt;
        std::vector<std::string> sounds;
    };
    const Row rows[] = {
        {"exposed, hero, rifle", true, "hero", Types::Rifle, true, 5, {"Hero_hit_1"}},
        {"exposed, hero, rocket", true, "hero", Types::RPG, true, 15, {"Hero_hit_2", "rocket"}},
        {"exposed, hero, helicopter rocket", true, "hero", Types::RPGHelicopter, true, 15, {"Hero_hit_2", "rocket"}},
        {"exposed, wall", true, "wall", Types::Rifle, false, 0, {}},
        {"exposed, miss point", true, "miss", Types::RPG, false, 0, {}},
        {"in cover, hero", false, "hero", Types::Rifle, true, 0, {"wall"}},
        {"in cover, wall", false, "wall", Types::Rifle, true, 0, {"wall"}},
        {"in cover, miss point, rocket", false, "miss", Types::RPG, true, 0, {"rocket"}},
        {"exposed, window with pieces", true, "window", Types::Rifle, false, 0, {}},
        {"in cover, window without pieces", false, "bare window", Types::Rifle, false, 0, {}},
    };
    float x = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets its own lane 20 units further along x, so targets and shards of earlier
        // rows stay out of the shot's path.
        x += 20;
        hero->health = 1000;
        // Impact sounds stay on the tank as components, so the old ones go at once or the next row
        // would count them too.
        for (eng::AudioSource* s : hero->gameObject()->GetComponents<eng::AudioSource>()) eng::Object::DestroyImmediate(s);
        const std::string struck = r.struck;
        eng::GameObject* target = nullptr;
        if (struck == "hero") target = Box("Hull", "Hero tank", {x, 0, 10});
        if (struck == "wall") target = Box("Wall", nullptr, {x, 0, 10});
        if (struck == "miss") target = Box("Cover", "MissPoint", {x, 0, 10});
        if (struck == "window") target = Window({x, 0, 10}, 2);
        if (struck == "bare window") target = Window({x, 0, 10}, 0);
        // References rather than raw pointers, because the shot can be destroyed while the loop is
        // stepping and the check below must notice it.
        eng::Ref<SoldierBullet> b = Fire(r.kind, {x, 0, 0}, r.exposed);
        eng::Ref<eng::GameObject> root = b->shotRoot;
        for (int i = 0; i < 12 && !b->isHit; ++i) Steps(1);  // a rifle shot goes once its tracer catches up
        ASSERT_TRUE(b);
        EXPECT_EQ(b->isHit, r.stops);
        if (r.stops) {
            EXPECT_NEAR(b->transform()->position().z, 9.5f, 0.3f);
            EXPECT_FALSE(b->transform()->GetChild(0)->gameObject()->activeSelf());  // head hidden
        } else {
            // The target's far side is at 10.5 at most, so a position beyond 12 shows that the
            // shot flew through.
            EXPECT_GT(b->transform()->position().z, 12);
        }
        EXPECT_FLOAT_EQ(1000 - hero->health, r.dealt);
        EXPECT_EQ(Sounds(), r.sounds);
        if (struck == "window") {
            EXPECT_FALSE(target->activeSelf());
            EXPECT_EQ(target->transform()->GetChild(0)->childCount(), 0);  // the pieces left for the level
            // Both released pieces must be listed with the level container. The list is static and
            // is cleared after the checks, or it would carry these two into the rows that follow.
            EXPECT_EQ(LevelContainer::partsList.size(), 2u);
            for (const BrokenPart& p : LevelContainer::partsList) {
                EXPECT_TRUE(p.part->activeSelf());
                EXPECT_EQ(p.part->transform()->parent(), LevelContainer::Instance->transform());
                EXPECT_GT(p.part->GetComponent<eng::Rigidbody>()->velocity().z, 5);  // pushed along the shot
            }
            LevelContainer::partsList.clear();
        }
        if (struck == "bare window") {
            EXPECT_TRUE(target->activeSelf());
        }
        eng::Object::Destroy(target);
        eng::Object::Destroy(root.get());
        Steps(1);
    }
}

// The shares of the balance enemy damage, or the shooter's own damage, taken as they
// are: a share that comes to 1 deals 1, not the whole enemy damage.
TEST_F(SoldierBulletTest, DamageIsTheSavedShareOfTheEnemyDamageOrTheShootersOwn) {
    struct Row {
        int enemyDamage;
        Types kind;
        float ownDamage;
        float dealt;
    };
    // The fraction is dropped: 5% of 30 is 1.5 and deals 1, 5% of 10 is 0.5 and deals 0, and 15%
    // of 7 is 1.05 and deals 1. In the third row the shooter's own 70 replaces the share, while an
    // own damage of 0 leaves the share in force.
    const Row rows[] = {
        {100, Types::Rifle, 0, 5}, {100, Types::RPG, 0, 15}, {100, Types::Rifle, 70, 70},
        {30, Types::Rifle, 0, 1},  {10, Types::Rifle, 0, 0}, {7, Types::RPG, 0, 1},
    };
    float x = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.enemyDamage) + " " + std::to_string(r.ownDamage));
        x += 20;
        EnemyDamage(r.enemyDamage);
        hero->health = 1000;
        auto* hull = Box("Hull", "Hero tank", {x, 0, 10});
        SoldierBullet* b = Fire(r.kind, {x, 0, 0}, true);
        b->damage = r.ownDamage;
        Steps(12);
        EXPECT_FLOAT_EQ(1000 - hero->health, r.dealt);
        eng::Object::Destroy(hull);
    }
}

TEST_F(SoldierBulletTest, ABulletWhoseShooterIsGoneStopsInMidAir) {
    // Far enough away that the bullet is still flying when its shooter is destroyed after three
    // steps.
    Box("Hull", "Hero tank", {0, 0, 30});
    eng::Ref<SoldierBullet> b = Fire(Types::Rifle, {0, 0, 0}, true);
    eng::Ref<eng::GameObject> root = b->shotRoot;
    Steps(3);
    eng::Object::Destroy(shooter);
    Steps(1);
    // Taken one step after the destroy, when the bullet has had a frame to notice the loss; the 20
    // steps that follow must not move it.
    const float z = b->transform()->position().z;
    Steps(20);
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->transform()->position().z, z);
    EXPECT_FLOAT_EQ(hero->health, 1000);
    world.RunSeconds(3, 0.02);  // its shot is removed 3 s after its first frame
    EXPECT_FALSE(root);
}

TEST_F(SoldierBulletTest, TheTracerCatchesUpAfterAHitAndTheShotIsRemoved) {
    Box("Wall", nullptr, {0, 0, 40});
    eng::Ref<SoldierBullet> b = Fire(Types::Rifle, {0, 0, 0}, false);
    eng::Ref<eng::GameObject> root = b->shotRoot;
    ASSERT_TRUE(b->startPoint);
    eng::Transform* tracer = b->startPoint->transform();
    Steps(10);
    // In flight the tracer trails at most about 5.5 units behind.
    EXPECT_LT((b->transform()->position() - tracer->position()).magnitude(), 5.48f + 1.7f);
    EXPECT_GT(tracer->position().z, 1);
    for (int i = 0; i < 40 && root; ++i) Steps(1);
    EXPECT_FALSE(root);
    // Well under the 3 s after which a shot is removed anyway, so the removal must come from the
    // hit.
    EXPECT_LT(eng::Time::time(), 1.5f);
}

}  // namespace
}  // namespace tg::test
