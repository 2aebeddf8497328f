#pragma once
// A proximity mine: when the watched object comes near it destroys every
// destructible object around it and goes.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace tg {

class SenseBomb : public eng::Component {
    TG_COMPONENT(SenseBomb)
public:
    eng::Ref<eng::GameObject> tankToCheck;
    float senseDistance = 3;
    float radius = 3;
    float power = 5;
    bool isBoom = false;

    void Boom();
    void Update() override;
};

}  // namespace tg
