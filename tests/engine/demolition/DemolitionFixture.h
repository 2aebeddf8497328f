#pragma once
// Small scenes for the demolition and fracture tests: one world stepped 0.02 s a
// frame (one physics step each), a static ground, and blocks with a box mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng::test {

class DemolitionFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    DemolitionFixture() { Random::InitState(1234); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(kStep);
    }
    void RunSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }

    // A box mesh of `size` around `centre`, with the primitive's normals and uv.
    static std::shared_ptr<Mesh> BoxMesh(const Vector3& size,
                                         const Vector3& centre = Vector3::zero()) {
        auto m = Mesh::Cube(1.0f);
        for (Vector3& v : m->vertices) v = Vector3::Scale(v, size) + centre;
        m->RecalculateBounds();
        return m;
    }
    static GameObject* Ground() {
        GameObject* g = GameObject::Create("Ground");
        g->transform()->SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        return g;
    }
    // A drawn block with a matching box collider; no rigid body.
    static GameObject* Block(const char* name, const Vector3& position,
                             const Vector3& size = Vector3::one(), Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->sharedMesh = BoxMesh(size);
        go->AddComponent<MeshRenderer>();
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    World world;
};

}  // namespace eng::test
