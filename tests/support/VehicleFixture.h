#pragma once
// A level of one's own for the vehicle enemies: game manager in play, a hero
// with its aim and miss points 30 m down +z, a level container, and hero shells
// fired the way the fire control places them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battlefield/WaypointCircuit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Resources.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "hero/Hero.h"
#include "hero/HeroBullet.h"
#include "hero/HeroController.h"
#include "support/GameFixture.h"

namespace tg::test {

class VehicleFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Random::InitState(7);
        gm = MakeGameManager();
        GameManager::gameState = GameManager::GameState::InGame;
        hero = eng::GameObject::Create("Hero")->AddComponent<Hero>();
        Hero::Instance = hero;
        hero->health = hero->heroTankMaxHealth = 10000;
        hc = eng::GameObject::Create("HeroCtl")->AddComponent<HeroController>();
        HeroController::Instance = hc;
        hc->transform()->SetPosition({0, 1, 30});
        auto* targets = eng::GameObject::Create("Targets");
        auto* misses = eng::GameObject::Create("Misses");
        eng::GameObject::Create("t", targets->transform())->transform()->SetPosition({0, 1, 30});
        eng::GameObject::Create("m", misses->transform())->transform()->SetPosition({0, 1, 30});
        hc->targetPoints = targets;
        hc->missPoints = misses;
        hc->isInCover = false;
        LevelContainer::Instance = eng::GameObject::Create("Level")->AddComponent<LevelContainer>();
    }

    eng::GameObject* Spawn(const char* path, eng::Vector3 at = {}, eng::Quaternion rot = eng::Quaternion::identity()) {
        auto tpl = eng::Resources::LoadTemplate(path);
        EXPECT_TRUE(tpl) << path;
        return tpl ? eng::Instantiate(tpl, at, rot) : nullptr;
    }

    // A closed route through the named points (their codes matter), its corners kept sharp.
    WaypointCircuit* Route(const char* name, const std::vector<std::pair<std::string, eng::Vector3>>& points) {
        auto* route = eng::GameObject::Create(name);
        std::vector<eng::Ref<eng::Transform>> items;
        for (const auto& [n, at] : points) {
            auto* p = eng::GameObject::Create(n, route->transform());
            p->transform()->SetPosition(at);
            items.emplace_back(p->transform());
        }
        route->SetActive(false);
        auto* c = route->AddComponent<WaypointCircuit>();
        c->smoothRoute = false;
        c->waypointList.items = items;
        route->SetActive(true);
        return c;
    }

    // A hero shell from `from` along `dir`; true when it struck something.
    bool FireShell(eng::Vector3 from, eng::Vector3 dir) {
        auto tpl = eng::Resources::LoadTemplate("prebaf/HeroBulletEffects/BulletVFXStandart");
        if (!tpl) return false;
        eng::GameObject* shot = eng::Instantiate(tpl, from, eng::Quaternion::identity(), LevelContainer::Instance->transform());
        HeroBullet* shell = shot->GetComponentInChildren<HeroBullet>(true);
        if (!shell) return false;
        shell->CameraDirection = dir.normalized();
        eng::Ref<HeroBullet> ref(shell);
        for (int f = 0; f < 90 && (f == 0 || (ref && ref->isStart)); ++f) world.Frame(1.0 / 60);
        return !ref || !ref->isStart;
    }

    // A wall tagged `tag` across the line from the origin to the hero.
    eng::GameObject* Wall(const char* tag, eng::Vector3 at = {0, 1, 15}) {
        auto* wall = eng::GameObject::Create("Wall");
        wall->SetTag(tag);
        wall->transform()->SetPosition(at);
        wall->AddComponent<eng::BoxCollider>()->SetSize({6, 6, 1});
        return wall;
    }

    GameManager* gm = nullptr;
    Hero* hero = nullptr;
    HeroController* hc = nullptr;
};

}  // namespace tg::test
