#pragma once
// A level for walking enemy units: game manager, level container, the hero with
// one target, miss and helicopter point, flat ground tagged "Ground", the hero
// exposed; route circuits built in code and frames run until something holds.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/WaypointCircuit.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameController.h"
#include "hero/HeroBullet.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "support/EnemyArena.h"
#include "support/GameFixture.h"
#include "support/HeroShell.h"

namespace tg::test {

class WalkerFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameController::ResetStaticsForTest();
        eng::Random::InitState(7);
        eng::Physics::SetGravity({0, -9.81f, 0});
        gm = MakeGameManager();
        const EnemyArena arena = EnemyArena::Build();
        hero = arena.hero;
        hc = arena.hc;
        auto* heli = eng::GameObject::Create("Heli targets");
        eng::GameObject::Create("p", heli->transform())->transform()->SetPosition({0, 1.5f, 0});
        hc->targetForHelicopter = heli->transform();
    }
    // After the test's own set-up: one frame, then the level in play with the hero exposed.
    void StartLevel() {
        world.RunFrames(1);
        GameManager::gameState = GameManager::GameState::InGame;
        hc->isInCover = false;
    }
    void TearDown() override {
        GameController::ResetStaticsForTest();
        GameFixture::TearDown();
    }

    // A closed route through points named and placed as given.
    static WaypointCircuit* Circuit(const std::vector<std::pair<std::string, eng::Vector3>>& points) {
        auto* go = eng::GameObject::Create("Circuit");
        go->SetActive(false);
        auto* c = go->AddComponent<WaypointCircuit>();
        for (const auto& [name, at] : points) {
            auto* wp = eng::GameObject::Create(name, go->transform());
            wp->transform()->SetPosition(at);
            c->waypointList.items.push_back(wp->transform());
        }
        go->SetActive(true);
        return c;
    }
    // A standard hero shell as the fire control makes one (root, holder, projectile),
    // flying from `at` along `dir` with the hero's full damage; the game's layers loaded.
    HeroBullet* FireShell(eng::Vector3 at, eng::Vector3 dir, float damage) {
        eng::Settings::Load();
        hero->heroTankMaxDamage = damage;
        hero->heroBulletType = HeroTanks::HeroBulletTypes::Standart;
        return LayHeroShell(at, dir);
    }
    void Frames(int n) { world.RunFrames(n, 1.0 / 60); }
    // Frames until `done` holds, at most `seconds`; the game time they took.
    float RunUntil(const std::function<bool()>& done, float seconds) {
        const float start = eng::Time::time();
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        return eng::Time::time() - start;
    }

    GameManager* gm = nullptr;
    Hero* hero = nullptr;
    HeroController* hc = nullptr;
};

}  // namespace tg::test
