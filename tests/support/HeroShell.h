#pragma once
// A hero shell laid out as the fire control lays one out: root at `at`, holder,
// the shell with a kinematic body and its visible first child, flying along `dir`.
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "hero/HeroBullet.h"

namespace tg::test {

inline HeroBullet* LayHeroShell(eng::Vector3 at, eng::Vector3 dir) {
    eng::GameObject* root = eng::GameObject::Create("Shot");
    root->transform()->SetPosition(at);
    eng::GameObject* holder = eng::GameObject::Create("Holder", root->transform());
    eng::GameObject* go = eng::GameObject::Create("Bullet", holder->transform());
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    eng::GameObject::Create("Body", go->transform());
    auto* b = go->AddComponent<HeroBullet>();
    b->CameraDirection = dir;
    return b;
}

}  // namespace tg::test
