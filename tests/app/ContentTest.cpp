// The authored content: every scene of the build loads cleanly, the level list
// covers every level index with boss scenes on the boss levels (also after the
// loop back to 16), and the level scenes hold what play needs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BuildPaths.h"
#include "battlefield/Barrel_explosiv.h"
#include "battlefield/DemolitionHooks.h"
#include "battlefield/DestructibleObject.h"
#include "battlefield/DustParticle.h"
#include "battlefield/House.h"
#include "battlefield/SenseBomb.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/scene/SceneManager.h"
#include "game/GameManager.h"
#include "game/LevelList.h"
#include "hero/HeroController.h"
#include "platform/Log.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

class Content : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LevelList::ResetStaticsForTest();
        eng::Files::SetAssetsFolder(TG_ASSETS_DIR);
        eng::Settings::Load();
    }
    void TearDown() override {
        LevelList::ResetStaticsForTest();
        GameFixture::TearDown();
    }
    int Load(const std::string& scene) {
        return eng::SceneManager::LoadSceneFile(eng::Files::AssetsFolder() / "scenes" / (scene + ".json"));
    }
};

TEST_F(Content, LevelListMapsEveryLevelIndexAndPutsBossScenesOnBossLevels) {
    ASSERT_EQ(Load("Boot"), 0);
    ASSERT_TRUE(LevelList::Instance);
    const auto& list = LevelList::Instance->scenesList;
    ASSERT_EQ(list.size(), 70u);
    EXPECT_EQ(list[0].Id, 0);
    const int scenes = eng::SceneManager::sceneCountInBuildSettings();
    std::set<int> used;
    for (size_t i = 1; i < list.size(); ++i) {
        ASSERT_GT(list[i].Id, 0) << i;
        ASSERT_LT(list[i].Id, scenes) << i;
        used.insert(list[i].Id);
    }
    EXPECT_GE(used.size(), 4u);
    // Global levels past 69 loop over indexes 16..69; the boss cadence survives the loop.
    auto indexFor = [](int global) { return global <= 69 ? global : 16 + (global - 70) % 54; };
    for (int global = 1; global <= 140; ++global) {
        const bool boss = global == 8 || global == 15 || (global >= 24 && (global - 24) % 9 == 0);
        const std::string& name = list[static_cast<size_t>(indexFor(global))].name;
        EXPECT_EQ(name == "Level_Boss", boss) << "global level " << global << ": " << name;
    }
}

TEST_F(Content, LevelScenesLoadCleanlyWithTheHeroCoverAndEnemyTanks) {
    std::set<EnemyTank::EnemyBulletTypes> kinds;
    bool boss = false, idleRoute = false, attackRoute = false;
    for (const char* scene : {"Level_1", "Level_2", "Level_3", "Level_Boss"}) {
        SCOPED_TRACE(scene);
        eng::LogCapture log;
        ASSERT_EQ(Load(scene), 0);
        world.RunFrames(3);
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        ASSERT_TRUE(HeroController::Instance);
        EXPECT_GT(HeroController::Instance->targetPoints->transform()->childCount(), 0);
        EXPECT_GT(HeroController::Instance->missPoints->transform()->childCount(), 0);
        EXPECT_NE(eng::GameObject::FindWithTag("Hero tank"), nullptr);
        EXPECT_NE(eng::GameObject::FindWithTag("MissPoint"), nullptr);
        EXPECT_GE(GameManager::tanks.size(), 2u);
        for (EnemyTank* t : eng::FindObjectsOfType<EnemyTank>()) {
            kinds.insert(t->enemyBulletType);
            boss |= t->boss;
            idleRoute |= t->idleLogic == EnemyTank::TankIdleLogic::IdleWayPoints && t->waypointsContainer;
            attackRoute |= t->atackLogic == EnemyTank::TankAtackLogic::AtackWayPoints && t->atackWaypointsContainer;
        }
    }
    EXPECT_TRUE(boss);
    EXPECT_TRUE(idleRoute);
    EXPECT_TRUE(attackRoute);
    EXPECT_TRUE(kinds.count(EnemyTank::EnemyBulletTypes::Rocket));
    EXPECT_TRUE(kinds.count(EnemyTank::EnemyBulletTypes::Standart));
}

// Houses and walls stand by the tanks of every level; barrels lie by a tank in
// the first and the boss level (a pair of them 2 apart); the second level's wall
// and bunker are linked, its mine watches the rocket tank; the tower has a partner.
TEST_F(Content, LevelScenesCarryTheirScenery) {
    for (const char* scene : {"Level_1", "Level_2", "Level_3", "Level_Boss"}) {
        SCOPED_TRACE(scene);
        eng::LogCapture log;
        ASSERT_EQ(Load(scene), 0);
        world.RunFrames(3);
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        const auto houses = eng::FindObjectsOfType<House>();
        ASSERT_FALSE(houses.empty());
        for (House* h : houses) EXPECT_EQ(h->partsList.size(), 2u);  // both windows watch their walls
        for (eng::DemolitionRigid* r : eng::FindObjectsOfType<eng::DemolitionRigid>())
            EXPECT_TRUE(DemolitionHooks::DataOf(r).house) << r->gameObject()->name();
        EXPECT_TRUE(DustParticle::Instance);
        EXPECT_TRUE(CamShake::InstanceHouse);
        EXPECT_FALSE(eng::FindObjectsOfType<DestructibleObject>().empty());

        const auto barrels = eng::FindObjectsOfType<Barrel_explosiv>();
        const bool barrelLevel = std::string(scene) == "Level_1" || std::string(scene) == "Level_Boss";
        if (barrelLevel) {
            ASSERT_EQ(barrels.size(), 2u);
            EXPECT_NEAR(eng::Vector3::Distance(barrels[0]->transform()->position(), barrels[1]->transform()->position()),
                        2.0f, 1e-4f);
            for (Barrel_explosiv* b : barrels) {
                EXPECT_TRUE(b->gameObject()->CompareTag("explosiv"));
                float nearest = 1e9f;
                for (EnemyTank* t : eng::FindObjectsOfType<EnemyTank>())
                    nearest = std::min(nearest, eng::Vector3::Distance(t->transform()->position(), b->transform()->position()));
                EXPECT_LE(nearest, 3.0f);
            }
        }
        if (std::string(scene) == "Level_2") {
            auto* wall = eng::GameObject::Find("Wall")->GetComponent<DestructibleObject>();
            auto* bunker = eng::GameObject::Find("Bunker")->GetComponent<DestructibleObject>();
            ASSERT_TRUE(wall && bunker);
            ASSERT_EQ(wall->parts.size(), 1u);
            EXPECT_FALSE(wall->parts[0].waitOtherParts);
            ASSERT_EQ(bunker->parts.size(), 2u);
            EXPECT_TRUE(bunker->parts[0].waitOtherParts && bunker->parts[1].waitOtherParts);
            EXPECT_EQ(bunker->ObjectDestroyed.SubscriberCount(), 1);
            auto* mine = eng::FindObjectsOfType<SenseBomb>().at(0);
            EXPECT_EQ(mine->tankToCheck.get(), eng::GameObject::Find("Rocket tank"));
        }
        if (std::string(scene) == "Level_3") {
            auto* tower = eng::GameObject::Find("Tower")->GetComponent<DestructibleObject>();
            ASSERT_TRUE(tower);
            EXPECT_TRUE(tower->isTower);
            EXPECT_EQ(tower->ObjectDestroyed.SubscriberCount(), 1);
        }
    }
}

}  // namespace
}  // namespace tg
