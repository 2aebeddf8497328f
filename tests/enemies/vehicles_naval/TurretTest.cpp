#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/vehicles_naval/Turret.h"
#include "engine/physics/RaycastHit.h"
#include "support/VehicleFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;

class TurretTest : public VehicleFixture {
protected:
    Turret* Make(Vector3 at = {}) {
        eng::GameObject* go = Spawn("EnemyVehicles/Turret", at);
        return go ? go->GetComponent<Turret>() : nullptr;
    }
    // Up and aimed at its shot target, its first burst not yet begun.
    void Raise(Turret* t) {
        world.RunFrames(2);
        t->lastFire = 1e9f;  // no burst while it turns
        t->isAlarm = true;
        t->StartAction();
        world.RunSeconds(5);
        t->lastFire = 0;
    }
    // The muzzle each bullet left from, in order, as indexes into shootPoints.
    std::vector<int> Muzzles(const Turret* t) const {
        std::vector<int> out;
        eng::Transform* level = LevelContainer::Instance->transform();
        for (int i = 0; i < level->childCount(); ++i) {
            eng::Transform* c = level->GetChild(i);
            if (c->gameObject()->name() != "TankShoot") continue;
            for (size_t k = 0; k < t->parts.shootPoints.size(); ++k)
                if ((t->parts.shootPoints[k]->position() - c->position()).magnitude() < 0.05f) out.push_back(int(k));
        }
        return out;
    }
};

TEST_F(TurretTest, ArmourWhileDownUpAnyHitDestroysOneHitPerFrame) {
    struct Row { bool up; std::vector<int> hits; int health; bool dead; };
    const Row rows[] = {
        {false, {70}, 86, false},   {false, {4}, 100, false},        {false, {70, 70}, 86, false},  // one frame
        {false, {600}, -20, false}, {true, {1}, 100, true},           {true, {1, 1}, 100, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.hits.front()) + (r.up ? " up" : " down"));
        Turret* t = Make();
        world.RunFrames(1);
        if (r.up) t->StartAction();
        const int kills = hero->killedEnemys;
        for (int d : r.hits) t->HitByBullet(eng::RaycastHit{}, d);
        EXPECT_EQ(t->health, r.health);
        EXPECT_EQ(t->IsDead(), r.dead);
        EXPECT_EQ(hero->killedEnemys, kills + (r.dead ? 1 : 0));
        if (!r.up) {
            EXPECT_TRUE(t->bar.isHealthBarOn);
        }
        world.RunFrames(1);
        t->HitByBullet(eng::RaycastHit{}, 600);  // a later frame
        EXPECT_EQ(t->IsDead(), r.dead);
        eng::Object::DestroyImmediate(t->gameObject());
        GameManager::tanks.clear();
    }
}

TEST_F(TurretTest, DestructionBreaksAllButTheBaseAndSinksTheColumn) {
    Turret* t = Make();
    world.RunFrames(1);
    t->StartAction();
    eng::Transform* body = t->parts.column->parent();
    const float before = body->position().y;
    LevelContainer::partsList.clear();
    t->HitByBullet(eng::RaycastHit{}, 1);
    ASSERT_TRUE(t->IsDead());
    EXPECT_TRUE(GameManager::tanks.empty());
    EXPECT_NE(GameManager::gameState, GameManager::GameState::InGame);  // the last kill starts the win test
    EXPECT_EQ(LevelContainer::partsList.size(), 3u);        // the column shell and the two barrels
    EXPECT_EQ(LevelContainer::lastAddForce.size(), 3u);
    EXPECT_TRUE(t->transform()->Find("Base"));              // the base stays
    world.RunSeconds(0.5);
    EXPECT_NEAR(body->position().y, before - 1, 0.01f);
    EXPECT_TRUE(t->gameObject());                           // the turret's object stays
    EXPECT_FALSE(t->animator->enabled());
}

TEST_F(TurretTest, BurstsTakeTheMuzzlesInTurnAndPauseAfterwards) {
    hc->isInCover = true;  // open air counts as a miss point: every shot leaves
    struct Row { size_t muzzles; std::vector<int> first, second; };
    const Row rows[] = {{2, {0, 1, 0}, {1, 0, 1}}, {3, {0, 1, 2}, {0, 1, 2}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.muzzles);
        Turret* t = Make();
        if (r.muzzles == 3) {
            eng::Transform* gun = t->parts.guns.front().get();
            auto* third = eng::GameObject::Create("Muzzle 3", gun);
            third->transform()->SetLocalPosition({-1.9f, 0.3f, 0});
            t->parts.shootPoints.emplace_back(third->transform());
        }
        Raise(t);
        world.RunSeconds(1.6);  // one burst of three, 0.5 s apart
        EXPECT_EQ(Muzzles(t), r.first);
        EXPECT_EQ(t->turretState, Turret::TurretStates::Action);
        const float pause = t->lastFire - eng::Time::time();
        EXPECT_GT(pause, 0.5f);  // fireDelay 1 s after the burst's end
        world.RunSeconds(0.4);
        EXPECT_EQ(Muzzles(t).size(), 3u);  // aimed, yet still waiting
        world.RunSeconds(1.8);
        EXPECT_EQ(Muzzles(t), r.second);  // the first burst's flashes are gone after their 2 s
        eng::Object::DestroyImmediate(t->gameObject());
        GameManager::tanks.clear();
        for (int i = LevelContainer::Instance->transform()->childCount() - 1; i >= 0; --i)
            eng::Object::DestroyImmediate(LevelContainer::Instance->transform()->GetChild(i)->gameObject());
    }
}

TEST_F(TurretTest, RisesOnTheAlarmThroughItsClipAndThenFires) {
    Turret* t = Make({0, -1.8f, 0});
    world.RunFrames(2);
    gm->FirstPlayerShoot();
    EXPECT_EQ(t->turretState, Turret::TurretStates::Idle);
    world.RunSeconds(0.6);  // the random alarm delay is at most 0.5 s
    EXPECT_TRUE(t->isAlarm);
    EXPECT_EQ(t->turretState, Turret::TurretStates::Idle);  // rising, still armoured
    world.RunSeconds(1.2);
    EXPECT_NE(t->turretState, Turret::TurretStates::Idle);
    EXPECT_NEAR(t->transform()->position().y, 0, 0.1f);
    EXPECT_FALSE(t->animator->enabled());
}

TEST_F(TurretTest, HeroShellsNeverDestroyItDownAndDestroyItUpInOneHit) {
    Turret* t = Make({0, 0, 20});
    world.RunFrames(2);
    hero->heroTankMaxDamage = 500;
    for (int shot = 0; shot < 3; ++shot) ASSERT_TRUE(FireShell({0, 0.9f, 0}, {0, 0, 1}));
    EXPECT_FALSE(t->IsDead());
    EXPECT_EQ(t->health, 100 - 3 * 100);  // a fifth of 500 each, the splash in the same step counted once
    t->StartAction();
    ASSERT_TRUE(FireShell({0, 0.9f, 0}, {0, 0, 1}));
    EXPECT_TRUE(t->IsDead());
    EXPECT_TRUE(GameManager::tanks.empty());
}

}  // namespace
}  // namespace tg::test
