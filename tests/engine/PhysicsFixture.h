/*
 * Gives physics tests a base class to derive from: they place shapes with the static builders and
 * then move time on with Step, which runs whole frames on the fixture's world.
 */
#pragma once
// Small scenes for the physics tests: one world, steps of 0.02 s (one physics
// step per frame), and builders for the usual shapes.
#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace eng::test {

class PhysicsFixture : public ::testing::Test {
protected:
    // Matches one physics step, so Step(50) simulates one second.
    static constexpr double kStep = 0.02;
    World world;

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(kStep);
    }
    // Attaches a collider and no Rigidbody; a test that needs one adds it to the returned object.
    // The same holds for Ball.
    static GameObject* Box(const char* name, const Vector3& pos, const Vector3& size = Vector3::one(),
                           Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    static GameObject* Ball(const char* name, const Vector3& pos, float radius = 0.5f, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return go;
    }
};

}  // namespace eng::test
