#pragma once
// A falling killer: every person it touches dies, and the first touch lets it fall.
// Below `_offColliderDistance` its detecting shape is removed and it kills no more.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace tg {

class KillEnemy : public eng::Component {
    TG_COMPONENT(KillEnemy)
public:
    eng::Ref<eng::Collider> colliderTrigger;
    float _offColliderDistance = 1.5f;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;

    bool Harmless() const { return _start; }

private:
    eng::Ref<eng::Rigidbody> _rb;
    bool _start = false;
};

}  // namespace tg
