#pragma once
// What the two spinning props share: a fixed angle per frame about one of their own axes.
#include "engine/core/Component.h"

namespace tg {

class SpinningProp : public eng::Component {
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
