#pragma once
// Spins an interface element about the screen axis.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class RotateUI : public eng::Component {
    TG_COMPONENT(RotateUI)
public:
    float rotateSpeed = 1;  // degrees per second
    bool roteteClockwise = true;
    bool rotate = true;

    void Update() override;
};

}  // namespace tg
