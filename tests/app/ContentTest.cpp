// The authored content: every scene of the build loads cleanly, the level list
// covers every level index with boss scenes on the boss levels (also after the
// loop back to 16), and the level scenes hold what play needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "BuildPaths.h"
#include "enemies/vehicles_naval/DestroyJeep.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "enemies/vehicles_naval/Jeep.h"
#include "enemies/vehicles_naval/Tank.h"
#include "enemies/vehicles_naval/Turret.h"
#include "enemies/vehicles_naval/Zenitka.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Assets.h"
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

TEST_F(Content, VehicleLevelsLoadCleanlyWithEveryVehicleKind) {
    struct Row { const char* scene; size_t turrets, guns, patrol, jeeps, wrecks; };
    const Row rows[] = {{"Level_Outpost", 2, 2, 1, 0, 1}, {"Level_Convoy", 1, 0, 1, 3, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scene);
        GameManager::tanks.clear();
        GameManager::jeeps.clear();
        eng::LogCapture log;
        ASSERT_EQ(Load(r.scene), 0);
        world.RunFrames(3);
        for (const auto& l : log.Lines())
            EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
        EXPECT_EQ(eng::FindObjectsOfType<Turret>().size(), r.turrets);
        EXPECT_EQ(eng::FindObjectsOfType<Zenitka>().size(), r.guns);
        EXPECT_EQ(eng::FindObjectsOfType<Tank>().size(), r.patrol);
        EXPECT_EQ(eng::FindObjectsOfType<Jeep>().size(), r.jeeps);
        EXPECT_EQ(eng::FindObjectsOfType<DestroyJeep>().size(), r.wrecks);
        EXPECT_EQ(GameManager::tanks.size(), r.turrets + r.guns + r.patrol);
        EXPECT_EQ(GameManager::jeeps.size(), r.jeeps);
        for (Turret* t : eng::FindObjectsOfType<Turret>()) {
            EXPECT_TRUE(t->animator && t->parts.column && t->parts.guns.size() == 2 && t->parts.shootPoints.size() == 2);
            EXPECT_TRUE(t->bar.healthBar && t->bar._red && t->bar._orange);
        }
        for (Zenitka* z : eng::FindObjectsOfType<Zenitka>())
            EXPECT_TRUE(z->towerY && z->towerX && z->firePoint1 && z->firePoint2 && z->soldier && z->basePlatform);
        for (Tank* t : eng::FindObjectsOfType<Tank>()) {
            EXPECT_TRUE(t->tower && t->canon && t->wheels && t->firePoint && t->navMeshAgent && t->shootEffect);
            EXPECT_EQ(t->navPoints.size(), 3u);
        }
        for (Jeep* j : eng::FindObjectsOfType<Jeep>()) EXPECT_TRUE(j->soldier && j->soldierSitting && j->bar.healthBar);
    }
    auto rise = eng::Assets::Load<eng::AnimatorController>("Animators/Turret");
    ASSERT_TRUE(rise);
    bool startAction = false;
    for (const auto& clip : rise->clips)
        for (const auto& e : clip.events) startAction |= e.function == "StartAction";
    EXPECT_TRUE(startAction);
}

// The infantry level: its soldiers register, the one on the roof stands (his roof part
// is kinematic and weightless), and 20 s of alarmed fire log nothing wrong.
TEST_F(Content, InfantryLevelRegistersItsSoldiersAndFightsCleanly) {
    eng::LogCapture log;
    ASSERT_EQ(Load("Level_Infantry"), 0);
    world.RunFrames(3);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    EXPECT_EQ(GameManager::soldiers.size(), 8u);
    EXPECT_EQ(GameManager::tanks.size(), 1u);
    eng::GameObject* roof = eng::GameObject::Find("Roof rifleman");
    ASSERT_NE(roof, nullptr);
    auto* rifleman = roof->GetComponent<Soldier>();
    EXPECT_TRUE(rifleman->inHouse);
    EXPECT_NE(rifleman->soldierState, Soldier::SoldierStates::Dead);
    GameManager::gameState = GameManager::GameState::InGame;
    log.Clear();
    GameManager::Instance->FirstPlayerShoot();
    int shots = 0;
    for (int f = 0; f < 20 * 60; ++f) {
        world.Frame(1.0 / 60);
        shots = std::max(shots, static_cast<int>(eng::FindObjectsOfType<SoldierBullet>().size()));
    }
    EXPECT_GT(shots, 0);
    EXPECT_EQ(GameManager::soldiers.size(), 8u);
    EXPECT_NE(rifleman->soldierState, Soldier::SoldierStates::Dead);
    for (const eng::LogLine& l : log.Lines())
        EXPECT_LT(l.level, eng::LogLevel::Warning) << l.text;
}

}  // namespace
}  // namespace tg
