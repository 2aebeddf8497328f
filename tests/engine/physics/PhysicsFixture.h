/*
 * Drives a World by hand for the tests: Step runs whole frames, and the static builders make an
 * object, place it and give it one collider. The builders take no world, so the object lands in
 * whichever World is current, and a test may open a second World in a scope and fill it with the
 * same calls. Size and radius go to the collider, while the transform's scale is left alone.
 */
#pragma once
// Small scenes for the physics tests: one world, steps of 0.02 s (one physics
// step per frame), and builders for the usual shapes.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng::test {

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;
    World world;

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(kStep);
    }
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
