#pragma once
// The seeded random service. Every random draw of the game goes through it, so a
// run is repeatable from its seed (logged at start).
#include <cstdint>

#include "engine/math/Math.h"

namespace eng {

struct Random {
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float uniform over the closed range [min, max].
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static uint64_t NextBits();  // raw 64 bits
};

}  // namespace eng
