#pragma once
// A jet-pack engine torn off at the trooper's death: it flies off spinning and
// bursts after a while or when it touches something.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace tg {

class JetEngine : public eng::Component {
    TG_COMPONENT(JetEngine)
public:
    bool fly = false;
    float lifeTime = 0;  // game time of its burst
    eng::Vector3 rotation;
    bool isExplosion = false;

    void Fly();
    void Explosion();
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;
};

}  // namespace tg
