#pragma once
// A prop that spins about one of its own axes, a fixed angle per frame.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class RotatObject : public eng::Component {
    TG_COMPONENT(RotatObject)
public:
    enum class Axis { x = 0, y = 1, z = 2 };
    enum class DirectionRotation { right = 0, left = 1 };

    Axis axis = Axis::y;
    DirectionRotation directionRotation = DirectionRotation::right;
    float _speedRotation = 20.0f;  // degrees per frame
    float speed = 0.0f;

    void Update() override;
};

}  // namespace tg
