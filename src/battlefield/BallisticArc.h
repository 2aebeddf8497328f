#pragma once
// The arc an enemy rocket or missile flies to its target point: it reaches the
// target at t = flightTime on its own clock, under the world's gravity.
#include "engine/math/Math.h"

namespace tg {

class BallisticArc {
public:
    eng::Vector3 start;
    eng::Vector3 velocity;
    float flightTime = 0;

    // `k` seconds of flight per unit of horizontal distance.
    static BallisticArc Compute(const eng::Vector3& from, const eng::Vector3& target, float k);
    static BallisticArc Compute(const eng::Vector3& from, const eng::Vector3& target, float k, const eng::Vector3& gravity);
    eng::Vector3 At(float t) const;
    eng::Vector3 At(float t, const eng::Vector3& gravity) const;

    // The arc clock runs this much faster than game time.
    static constexpr float kClockRate = 1.7f;
};

}  // namespace tg
