#pragma once
// The ground an enemy unit test stands on: a level container, the hero with his
// controller (one target point and one miss point 1.5 up near the origin) and a
// wide ground tagged "Ground" just below 0.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/LevelContainer.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"

namespace tg::test {

struct EnemyArena {
    Hero* hero = nullptr;
    HeroController* hc = nullptr;
    eng::GameObject* ground = nullptr;

    static EnemyArena Build() {
        EnemyArena a;
        LevelContainer::Instance = eng::GameObject::Create("Level")->AddComponent<LevelContainer>();
        a.hero = eng::GameObject::Create("Hero")->AddComponent<Hero>();
        Hero::Instance = a.hero;
        a.hc = eng::GameObject::Create("HeroCtl")->AddComponent<HeroController>();
        HeroController::Instance = a.hc;
        auto* targets = eng::GameObject::Create("Targets");
        auto* misses = eng::GameObject::Create("Misses");
        eng::GameObject::Create("t", targets->transform())->transform()->SetPosition({0, 1.5f, 0});
        eng::GameObject::Create("m", misses->transform())->transform()->SetPosition({0, 1.5f, 2});
        a.hc->targetPoints = targets;
        a.hc->missPoints = misses;
        a.ground = eng::GameObject::Create("Ground");
        a.ground->SetTag("Ground");
        a.ground->transform()->SetPosition({0, -0.5f, 0});
        a.ground->AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});
        return a;
    }
};

}  // namespace tg::test
