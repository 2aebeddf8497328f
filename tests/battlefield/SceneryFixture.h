#pragma once
// Scenery in a small physics world: the game's layers and effects, a level
// container with its debris holder, a hero tank at the origin and the game's
// demolition hooks; one physics step a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "battlefield/DemolitionHooks.h"
#include "battlefield/DustParticle.h"
#include "battlefield/SceneryEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/LevelContainer.h"
#include "hero/Hero.h"
#include "hero/HeroBullet.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "support/GameFixture.h"
#include "support/HeroShell.h"

namespace tg::test {

class SceneryFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Files::SetAssetsFolder(TG_ASSETS_DIR);
        eng::Settings::Load();  // the game's layer names
        eng::Random::InitState(7);
        DustParticle::ResetStaticsForTest();
        DemolitionHooks::Install();
        eng::GameObject* heroGo = eng::GameObject::Create("Hero");
        heroGo->SetActive(false);  // stats stay as the test sets them
        hero = heroGo->AddComponent<Hero>();
        Hero::Instance = hero;
        hero->heroTankMaxDamage = 100;
        eng::GameObject* level = eng::GameObject::Create("Level");
        LevelContainer::Instance = level->AddComponent<LevelContainer>();
        parts = eng::GameObject::Create("Parts");
        LevelContainer::Instance->SetPartsContainer(parts);
        token = SceneryEvents::changed.Subscribe(
            [this](const std::string& what, const std::string& name) { news.push_back(what + " " + name); });
    }
    void TearDown() override {
        SceneryEvents::changed.Unsubscribe(token);
        DustParticle::ResetStaticsForTest();
        GameFixture::TearDown();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    static std::shared_ptr<eng::Mesh> BoxMesh(eng::Vector3 size) {
        auto m = eng::Mesh::Cube(1.0f);
        for (eng::Vector3& v : m->vertices) v = eng::Vector3::Scale(v, size);
        m->RecalculateBounds();
        return m;
    }
    // A drawn block with a matching box collider.
    static eng::GameObject* Block(const char* name, eng::Vector3 pos, eng::Vector3 size = {1, 1, 1},
                                  eng::Transform* parent = nullptr) {
        eng::GameObject* go = eng::GameObject::Create(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<eng::MeshFilter>()->sharedMesh = BoxMesh(size);
        go->AddComponent<eng::MeshRenderer>();
        go->AddComponent<eng::BoxCollider>()->SetSize(size);
        return go;
    }
    static eng::Rigidbody* Held(eng::GameObject* go) {
        auto* rb = go->AddComponent<eng::Rigidbody>();
        rb->SetKinematic(true);
        return rb;
    }
    // A hero shell flying along +z from `at`, with no splash of its own.
    HeroBullet* FireShell(eng::Vector3 at) {
        hero->explosionRadius = 0;
        return LayHeroShell(at, {0, 0, 1});
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& s : news) n += s == line;
        return n;
    }

    Hero* hero = nullptr;
    eng::GameObject* parts = nullptr;
    std::vector<std::string> news;
    eng::EventToken token = 0;
};

}  // namespace tg::test
