// The authored content: every scene of the build loads cleanly, the level list
// covers every level index with boss scenes on the boss levels (also after the
// loop back to 16), and the level scenes hold what play needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <set>
#include <string>

#include "BuildPaths.h"
#include "enemies/air_foot/Mech.h"
#include "enemies/air_foot/Robot.h"
#include "enemies/vehicles_naval/BoatDesant.h"
#include "enemies/vehicles_naval/BoatMachineGun.h"
#include "enemies/vehicles_naval/Cruiser.h"
#include "enemies/vehicles_naval/ShipDamage.h"
#include "enemies/vehicles_naval/Submarine.h"
#include "enemies/vehicles_naval/DestroyJeep.h"
#include "battlefield/HelicopterRocket.h"
#include "enemies/air_foot/Aircraft.h"
#include "enemies/air_foot/JetPack.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "battlefield/Barrel_explosiv.h"
#include "battlefield/DemolitionHooks.h"
#include "battlefield/DestructibleObject.h"
#include "battlefield/DustParticle.h"
#include "battlefield/House.h"
#include "battlefield/SenseBomb.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "engine/demolition/DemolitionRigid.h"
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
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "screens/Lobby.h"
#include "screens/LobbyPreview.h"
#include "screens/Shop.h"
#include "screens/UIManager.h"
#include "support/ContentFixture.h"

namespace tg {
namespace {

using Content = test::ContentFixture;

// Loads the boot scene to get at LevelList::Instance, then checks the list in three passes: ids
// against the build's scene count, the scene files on disk against the first 20 entries, and the
// boss cadence through two rounds of the list. The size is asserted first because the later passes
// index into the list directly.
TEST_F(Content, LevelListMapsEveryLevelIndexAndPutsBossScenesOnBossLevels) {
    ASSERT_EQ(Load("Boot"), 0);
    ASSERT_TRUE(LevelList::Instance);
    const auto& list = LevelList::Instance->scenesList;
    ASSERT_EQ(list.size(), 70u);
    // Entry 0 is not a level and carries build index 0, the boot scene. Levels use entries 1 to
    // 69, so a global level can index the list without an offset.
    EXPECT_EQ(list[0].Id, 0);
    const int scenes = eng::SceneManager::sceneCountInBuildSettings();
    std::set<int> used;
    for (size_t i = 1; i < list.size(); ++i) {
        // Id 0 would send a level back to the boot scene, and an id at or above the scene count
        // has no scene to load.
        ASSERT_GT(list[i].Id, 0) << i;
        ASSERT_LT(list[i].Id, scenes) << i;
        used.insert(list[i].Id);
    }
    EXPECT_GE(used.size(), 4u);
    // Every authored level scene is met within the first 20 levels of a fresh run.
    std::set<std::string> early;
    for (size_t i = 1; i <= 20; ++i) early.insert(list[i].name);
    for (const auto& file : std::filesystem::directory_iterator(eng::Files::AssetsFolder() / "scenes")) {
        const std::string name = file.path().stem().string();
        // Names are taken from the files, so a newly added Level_ scene fails here until the list
        // uses it early enough. Scenes without the prefix, such as the boot scene, are passed
        // over.
        if (name.rfind("Level_", 0) == 0) {
            EXPECT_TRUE(early.count(name)) << name << " is not met by level 20";
        }
    }
    // Global levels past 69 loop over indexes 16..69; the boss cadence survives the loop.
    auto indexFor = [](int global) { return global <= 69 ? global : 16 + (global - 70) % 54; };
    // Traced through indexFor: 69 stays 69, 70 gives 16 + 0 = 16, 123 gives 16 + 53 = 69, and 124
    // wraps to 16 again. Running to 140 thus covers the first loop in full and enters the second.
    for (int global = 1; global <= 140; ++global) {
        // Bosses come at 8, 15, 24, 33 and so on in steps of 9. The loop is 54 long, which is 6 x
        // 9, so wrapping keeps the cadence: level 78 maps to 16 + 8 = 24, and both are boss
        // levels. Changing the loop length to something that 9 does not divide would break this.
        const bool boss = global == 8 || global == 15 || (global >= 24 && (global - 24) % 9 == 0);
        const std::string& name = list[static_cast<size_t>(indexFor(global))].name;
        // Comparing two booleans checks both directions: a boss level must use the boss scene, and
        // an ordinary level must not.
        EXPECT_EQ(name == "Level_Boss", boss) << "global level " << global << ": " << name;
    }
}

// Checks the basics in each scene by itself, but gathers bullet kinds, boss and routes over all
// four. A single scene may lack a rocket tank or a route as long as another one has it.
TEST_F(Content, LevelScenesLoadCleanlyWithTheHeroCoverAndEnemyTanks) {
    std::set<EnemyTank::EnemyBulletTypes> kinds;
    bool boss = false, idleRoute = false, attackRoute = false;
    for (const char* scene : {"Level_1", "Level_2", "Level_3", "Level_Boss"}) {
        SCOPED_TRACE(scene);
        // A new capture for each scene keeps one scene's errors from being counted against the
        // next.
        eng::LogCapture log;
        ASSERT_EQ(Load(scene), 0);
        world.RunFrames(3);
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        ASSERT_TRUE(HeroController::Instance);
        // The hero's target and miss points are children of these two containers, so an empty
        // container would leave nothing to pick from.
        EXPECT_GT(HeroController::Instance->targetPoints->transform()->childCount(), 0);
        EXPECT_GT(HeroController::Instance->missPoints->transform()->childCount(), 0);
        EXPECT_NE(eng::GameObject::FindWithTag("Hero tank"), nullptr);
        EXPECT_NE(eng::GameObject::FindWithTag("MissPoint"), nullptr);
        EXPECT_GE(GameManager::tanks.size(), 2u);
        for (EnemyTank* t : eng::FindObjectsOfType<EnemyTank>()) {
            kinds.insert(t->enemyBulletType);
            boss |= t->boss;
            // A route counts only when the tank is set to follow it and its container is linked.
            // Either one alone would leave the tank without a working route.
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

// Every level scene carries the lobby, the shop and the preview platform, wired
// throughout, with the platform on its own layer that only its camera draws.
TEST_F(Content, LevelScenesWireTheLobbyShopAndPreviewPlatform) {
    const int layer = eng::LayerMask::NameToLayer(LobbyPreview::kLayer);
    // Must hold before the layer is used as a shift count below, since shifting by a negative
    // number is undefined.
    ASSERT_GE(layer, 0);
    int scenes = 0;
    // Set before the first load because the lobby and shop states checked below depend on the
    // player's record.
    MainValues::mv = std::make_unique<MainValues>();  // a first run's record
    for (const auto& file : std::filesystem::directory_iterator(eng::Files::AssetsFolder() / "scenes")) {
        const std::string name = file.path().stem().string();
        // Skips scenes such as the boot scene, which are not levels and are not expected to carry
        // this screen set.
        if (name.rfind("Level_", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++scenes;
        eng::LogCapture log;
        ASSERT_EQ(Load(name), 0);
        world.RunFrames(1);
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        UIManager* ui = UIManager::Instance.get();
        // Asserted and not merely expected, because the lines below dereference these pointers.
        ASSERT_TRUE(ui && ui->shop && ui->lobby && ui->attention && ui->shopButton);
        Lobby* lobby = ui->lobby->GetComponent<Lobby>();
        ASSERT_TRUE(lobby);
        for (const auto* b : {&lobby->rightSelectButton, &lobby->leftSelectButton, &lobby->playButton,
                              &lobby->adsButton, &lobby->healthIncrement, &lobby->damageIncrement,
                              &lobby->reloadIncrement})
            EXPECT_TRUE(*b);
        ASSERT_TRUE(lobby->tankNumber && lobby->tankNumber->transform()->parent());
        // This button starts hidden and the health upgrade starts disabled under the fresh record
        // made above. A record with progress could give other results.
        EXPECT_FALSE(lobby->adsButton->gameObject()->activeSelf());
        EXPECT_FALSE(lobby->healthIncrement->interactable());
        Shop* shop = ui->shop->GetComponent<Shop>();
        ASSERT_TRUE(shop);
        // The shop must be present but closed when the level opens, while the lobby is what the
        // player sees.
        EXPECT_FALSE(ui->shop->activeSelf());
        for (const auto* b : {&shop->rightSelectButton, &shop->leftSelectButton, &shop->backButton, &shop->adsButton,
                              &shop->moneyButton})
            EXPECT_TRUE(*b);
        EXPECT_TRUE(shop->attentionLeft && shop->attentionRight && shop->tankNumber && shop->perkContainer);
        // The label is looked up on the first child, so the order of children under the money
        // button matters: another child put before the text would fail the next check.
        ASSERT_TRUE(shop->moneyButton && shop->moneyButton->transform()->GetChild(0));
        EXPECT_TRUE(shop->moneyButton->transform()->GetChild(0)->gameObject()->GetComponent<eng::Text>());
        LobbyPreview* preview = LobbyPreview::Instance.get();
        ASSERT_TRUE(preview);
        ASSERT_TRUE(preview->tankContainer && preview->rotateContainer && preview->perkContainer &&
                    preview->lobbyCamera);
        auto* previewCam = preview->lobbyCamera->GetComponent<eng::Camera>();
        ASSERT_TRUE(previewCam);
        // Exact equality: the preview camera draws this one layer and nothing else. For a layer
        // number of 8 the mask would be 1 << 8 = 256.
        EXPECT_EQ(previewCam->cullingMask, 1 << layer);
        EXPECT_TRUE(preview->lobbyCamera->activeSelf()) << "the lobby shows the selected tank";
        ASSERT_TRUE(eng::Camera::main());
        EXPECT_NE(eng::Camera::main(), previewCam);
        // The other half of the separation: the main camera must have that bit clear, or the
        // preview platform would show up in the view of the battlefield.
        EXPECT_EQ(eng::Camera::main()->cullingMask & (1 << layer), 0);
        // Exactly one model stands on the platform. Zero would mean an empty preview, and two
        // would be drawn inside each other.
        EXPECT_EQ(preview->tankContainer->transform()->childCount(), 1);
    }
    // Without this the test would pass on a folder where no file matched, since the loop body
    // would not run at all.
    EXPECT_GE(scenes, 4);
}

TEST_F(Content, TheHarbourLoadsCleanlyWithItsBoatsWaterAndBeach) {
    // The list is static, so entries left from an earlier scene would spoil the exact size checked
    // below.
    GameManager::tanks.clear();
    eng::LogCapture log;
    ASSERT_EQ(Load("Level_Harbour"), 0);
    world.RunFrames(3);
    // Checking line by line puts the text of each logged error into the failure message, where a
    // bare count would not say what went wrong.
    for (const auto& l : log.Lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
    const auto landing = eng::FindObjectsOfType<BoatDesant>();
    const auto gunboats = eng::FindObjectsOfType<BoatMachineGun>();
    ASSERT_EQ(landing.size(), 1u);
    ASSERT_EQ(gunboats.size(), 2u);
    // The one landing boat and the two gunboats register among the tanks, which makes 3.
    EXPECT_EQ(GameManager::tanks.size(), 3u);
    EXPECT_EQ(landing[0]->parts.soldiers.size(), 3u);
    EXPECT_TRUE(landing[0]->boat.midCircuit && landing[0]->boat.circuitAtack);
    // Counts the gunboats linked to a boat to follow. Exactly one of the two has the link, so
    // neither zero nor both will do.
    int following = 0;
    for (BoatMachineGun* g : gunboats) {
        EXPECT_EQ(g->parts.gun.size(), 2u);
        EXPECT_TRUE(g->parts.shootPoint && g->parts.soldier && g->parts.soldierSitting && g->boat.bar._red);
        EXPECT_TRUE(g->boat.circuitAtack);
        // A looping boat leaves its loop for a mid route.
        if (g->boat.idleLogic == BoatMovement::BoatIdleLogic::IdleWayPoints) {
            EXPECT_TRUE(g->boat.midCircuit);
        }
        following += g->parts.followBoat.get() != nullptr;
    }
    EXPECT_EQ(following, 1);
    eng::GameObject* water = eng::GameObject::Find("Water");
    ASSERT_TRUE(water);
    // Compares by layer name and not by number, so the layers can be renumbered without touching
    // the test.
    EXPECT_EQ(water->layer(), eng::LayerMask::NameToLayer("Water"));
    EXPECT_TRUE(eng::GameObject::Find("Beach"));
}

// Checks the wiring of both ships at rest, then wakes the submarine and watches it rise. The
// static checks come first because surfacing changes the depth that they read.
TEST_F(Content, TheFleetLoadsCleanlyWithACruiserAndASubmarineReadyToFightAndSink) {
    GameManager::tanks.clear();
    eng::LogCapture log;
    ASSERT_EQ(Load("Level_Fleet"), 0);
    world.RunFrames(3);
    for (const auto& l : log.Lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
    const auto cruisers = eng::FindObjectsOfType<Cruiser>();
    ASSERT_EQ(cruisers.size(), 1u);
    Cruiser* c = cruisers[0];
    EXPECT_EQ(c->guns.size(), 2u);
    EXPECT_GE(c->rocketLauncher.size(), 2u);
    EXPECT_GE(ShipDamage::BoomPoints(c->parts.boomPoints.get()).size(), 3u);
    EXPECT_TRUE(c->parts.radar && c->sinkContainer && c->bar._red && c->circuit);
    // Looks for a capital W anywhere in a waypoint's name. The match is case-sensitive, so the
    // names in the scene file are part of what is tested here.
    bool waits = false;
    for (const auto& p : c->circuit->Waypoints()) waits |= p->gameObject()->name().find('W') != std::string::npos;
    EXPECT_TRUE(waits);
    EXPECT_EQ(eng::FindObjectsOfType<BoatMachineGun>().size(), 1u);
    const auto subs = eng::FindObjectsOfType<Submarine>();
    ASSERT_EQ(subs.size(), 1u);
    Submarine* sub = subs[0];
    EXPECT_EQ(sub->parts.gun.size(), 2u);
    EXPECT_EQ(sub->parts.hatch.size(), 4u);
    EXPECT_EQ(sub->parts.missileContainer.size(), 4u);
    EXPECT_GE(ShipDamage::BoomPoints(sub->parts.boomPoints.get()).size(), 4u);
    EXPECT_TRUE(sub->parts.bodyFront && sub->parts.bodyMid && sub->parts.bodyBack && sub->sinkContainer);
    EXPECT_GT(sub->SurfacingDepth(), Submarine::kGunDepth);  // submerged until the alarm
    // One cruiser, one gunboat and one submarine share the tank list.
    EXPECT_EQ(GameManager::tanks.size(), 3u);
    // Called directly in place of an alarm, to set the submarine going without a shot being fired.
    sub->LateStart();
    // Depth falls as the submarine rises. The loop ends as soon as it is above gun depth, or after
    // 60 x 20 = 1200 frames, which is 20 s of game time. The check after it tells these two
    // endings apart.
    for (int f = 0; f < 60 * 20 && sub->SurfacingDepth() >= Submarine::kGunDepth; ++f) world.Frame(1.0 / 60);
    EXPECT_LT(sub->SurfacingDepth(), Submarine::kGunDepth);
}

TEST_F(Content, VehicleLevelsLoadCleanlyWithEveryVehicleKind) {
    // Expected number of each vehicle kind in a scene. The wrecks have a column of their own
    // because they appear in neither of the two registers compared below.
    struct Row { const char* scene; size_t turrets, guns, patrol, jeeps, wrecks; };
    const Row rows[] = {{"Level_Outpost", 2, 2, 1, 0, 1}, {"Level_Convoy", 1, 0, 1, 3, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scene);
        // Both registers are static and are compared for exact size, so the first scene's vehicles
        // must not be carried into the second.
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
        // Turrets, guns and patrol tanks share one list, and jeeps have their own. The outpost
        // gives 2 + 2 + 1 = 5 tanks and no jeeps, the convoy 1 + 0 + 1 = 2 tanks and 3 jeeps.
        EXPECT_EQ(GameManager::tanks.size(), r.turrets + r.guns + r.patrol);
        EXPECT_EQ(GameManager::jeeps.size(), r.jeeps);
        for (Turret* t : eng::FindObjectsOfType<Turret>()) {
            // Two guns need two shoot points, so both sizes are pinned together.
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
    // The controller is read as an asset, apart from the scenes. Its clip events name their
    // function by a string, so the compiler would not notice if StartAction went missing or was
    // renamed on one side.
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
    // An exact count, repeated after the fight: a soldier lost from the list or entered twice
    // would show up.
    EXPECT_EQ(GameManager::soldiers.size(), 8u);
    EXPECT_EQ(GameManager::tanks.size(), 1u);
    eng::GameObject* roof = eng::GameObject::Find("Roof rifleman");
    ASSERT_NE(roof, nullptr);
    auto* rifleman = roof->GetComponent<Soldier>();
    EXPECT_TRUE(rifleman->inHouse);
    EXPECT_NE(rifleman->soldierState, Soldier::SoldierStates::Dead);
    // Counts entries for this one soldier, so a double registration fails as surely as a missing
    // one.
    EXPECT_EQ(std::count(GameManager::soldiers.begin(), GameManager::soldiers.end(), eng::Ref<eng::GameObject>(roof)), 1);
    // Sets the state directly instead of going through the lobby and a first press of fire. It has
    // to be in place before the alarm is raised on the next lines.
    GameManager::gameState = GameManager::GameState::InGame;
    // From here on the log covers the fight alone, which is held to a stricter rule than loading:
    // even a warning fails.
    log.Clear();
    GameManager::Instance->FirstPlayerShoot();
    int shots = 0;
    for (int f = 0; f < 20 * 60; ++f) {
        world.Frame(1.0 / 60);
        // Keeps the largest number of bullets alive in a single frame, not the total fired. It is
        // sampled in each frame because a bullet may be gone again by the end of the run.
        shots = std::max(shots, static_cast<int>(eng::FindObjectsOfType<SoldierBullet>().size()));
    }
    EXPECT_GT(shots, 0);
    // The player does not fire back in this test, so the fight must not cost the enemy anyone.
    EXPECT_EQ(GameManager::soldiers.size(), 8u);
    EXPECT_NE(rifleman->soldierState, Soldier::SoldierStates::Dead);
    for (const eng::LogLine& l : log.Lines())
        EXPECT_LT(l.level, eng::LogLevel::Warning) << l.text;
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
        // Each breakable piece has to know the house it belongs to. The piece's name is added to
        // the message because a scene holds many of them.
        for (eng::DemolitionRigid* r : eng::FindObjectsOfType<eng::DemolitionRigid>())
            EXPECT_TRUE(DemolitionHooks::DataOf(r).house) << r->gameObject()->name();
        EXPECT_TRUE(DustParticle::Instance);
        EXPECT_TRUE(CamShake::InstanceHouse);
        EXPECT_FALSE(eng::FindObjectsOfType<DestructibleObject>().empty());

        const auto barrels = eng::FindObjectsOfType<Barrel_explosiv>();
        // The names are turned into strings because comparing two char pointers with == compares
        // addresses, not text.
        const bool barrelLevel = std::string(scene) == "Level_1" || std::string(scene) == "Level_Boss";
        if (barrelLevel) {
            ASSERT_EQ(barrels.size(), 2u);
            EXPECT_NEAR(eng::Vector3::Distance(barrels[0]->transform()->position(), barrels[1]->transform()->position()),
                        2.0f, 1e-4f);
            for (Barrel_explosiv* b : barrels) {
                EXPECT_TRUE(b->gameObject()->CompareTag("explosiv"));
                // Starts far above the limit, so a scene with no tank at all fails the check
                // instead of passing it.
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
            // The wall has one part that breaks without waiting, while both parts of the bunker
            // wait for others. The subscriber count then shows that exactly one listener hears of
            // the bunker's end.
            ASSERT_EQ(wall->parts.size(), 1u);
            EXPECT_FALSE(wall->parts[0].waitOtherParts);
            ASSERT_EQ(bunker->parts.size(), 2u);
            EXPECT_TRUE(bunker->parts[0].waitOtherParts && bunker->parts[1].waitOtherParts);
            EXPECT_EQ(bunker->ObjectDestroyed.SubscriberCount(), 1);
            // With no mine in the scene, at(0) throws and fails the test, where plain indexing
            // would be undefined.
            auto* mine = eng::FindObjectsOfType<SenseBomb>().at(0);
            EXPECT_EQ(mine->tankToCheck.get(), eng::GameObject::Find("Rocket tank"));
        }
        if (std::string(scene) == "Level_3") {
            auto* tower = eng::GameObject::Find("Tower")->GetComponent<DestructibleObject>();
            ASSERT_TRUE(tower);
            EXPECT_TRUE(tower->isTower);
            // One subscriber is the link to the tower's partner. A count of two would mean that
            // the link had been made twice.
            EXPECT_EQ(tower->ObjectDestroyed.SubscriberCount(), 1);
        }
    }
}

// The mech level: two mechs and two robots register, and 30 s after an alarm shot the
// mechs have fired, the robots have charged and beamed, and nothing was logged as wrong.
TEST_F(Content, MechLevelRegistersItsMechsAndRobotsAndFightsCleanly) {
    eng::LogCapture log;
    ASSERT_EQ(Load("Level_Mech"), 0);
    world.RunFrames(3);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    EXPECT_EQ(GameManager::tanks.size(), 2u);
    EXPECT_EQ(GameManager::robot.size(), 2u);
    // Moves straight into play, because the alarm below is meant for a level in progress and not
    // for the lobby.
    GameManager::gameState = GameManager::GameState::InGame;
    log.Clear();
    GameManager::Instance->FirstPlayerShoot();
    int shots = 0;
    // The beam state comes and goes, so it is remembered once seen. Looking only after the last
    // frame could easily miss it.
    bool beamed = false;
    // 30 x 60 = 1800 frames leave time for the slow approach and charge that come before a beam.
    for (int f = 0; f < 30 * 60; ++f) {
        world.Frame(1.0 / 60);
        shots = std::max(shots, static_cast<int>(eng::FindObjectsOfType<SoldierBullet>().size()));
        for (Robot* r : eng::FindObjectsOfType<Robot>())
            beamed = beamed || r->robotState == Robot::RobotStates::ActionFire;
    }
    EXPECT_GT(shots, 0);
    EXPECT_TRUE(beamed);
    // The alarm must have reached both mechs, not just the one that fired first.
    for (Mech* m : eng::FindObjectsOfType<Mech>()) EXPECT_TRUE(m->isAlarm) << m->gameObject()->name();
}

// The air level: its five flyers register, and in 30 s after an alarm shot the drone,
// the helicopter's side gun, the combat helicopter's gun and rockets and a trooper all
// fire, with nothing wrong in the log.
TEST_F(Content, AirLevelRegistersItsFlyersAndEachFiresCleanly) {
    eng::LogCapture log;
    ASSERT_EQ(Load("Level_Air"), 0);
    world.RunFrames(3);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // The five flyers are the 3 aircraft and 2 jet pack troopers counted next.
    ASSERT_EQ(GameManager::airEnemies.size(), 5u);
    EXPECT_EQ(eng::FindObjectsOfType<Aircraft>().size(), 3u);
    EXPECT_EQ(eng::FindObjectsOfType<JetPack>().size(), 2u);
    GameManager::gameState = GameManager::GameState::InGame;
    log.Clear();
    GameManager::Instance->FirstPlayerShoot();
    // Collects shooters by the name of the object that owns each bullet, so the names in the scene
    // file are part of the test. A set is enough, since it matters who fired and not how often.
    std::set<std::string> shooters;
    bool rocket = false;
    for (int f = 0; f < 30 * 60; ++f) {
        world.Frame(1.0 / 60);
        for (SoldierBullet* b : eng::FindObjectsOfType<SoldierBullet>())
            if (b->enemySoldier) shooters.insert(b->enemySoldier->name());
        // Rockets are a separate type without a place in the bullet search above, so they get
        // their own flag.
        rocket |= !eng::FindObjectsOfType<HelicopterRocket>().empty();
    }
    for (const char* who : {"Drone", "Helicopter", "Combat helicopter"}) EXPECT_TRUE(shooters.count(who)) << who;
    // Either trooper will do; which of the two gets a shot off within the time is left open.
    EXPECT_TRUE(shooters.count("Trooper") || shooters.count("Trooper 2"));
    EXPECT_TRUE(rocket);
    for (const eng::LogLine& l : log.Lines())
        EXPECT_LT(l.level, eng::LogLevel::Warning) << l.text;
}

}  // namespace
}  // namespace tg
