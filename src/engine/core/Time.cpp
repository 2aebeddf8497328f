/*
 * Clamps values before they reach the current world's clock; the negated comparisons also catch
 * NaN, which fails every ordering test.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

void Time::SetFixedDeltaTime(float dt) {
    if (!(dt >= kMinFixedDeltaTime)) dt = kMinFixedDeltaTime;
    World::Current().clock().fixedDeltaTime = dt;
}

void Time::SetTimeScale(float s) {
    if (!(s >= 0)) s = 0;
    World::Current().clock().timeScale = s;
}

}  // namespace eng
