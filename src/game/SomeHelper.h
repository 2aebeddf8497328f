#pragma once
// The trailing health bar that enemy units and destructible objects share: a red
// strip for the current health and an orange strip that trails it after each hit.
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/core/Transform.h"

namespace tg {

class SomeHelper {
public:
    // Shows the bar with the red strip at health / startHealth and lets the orange
    // strip close in on it over 2 s of game time, after which the bar hides and
    // isHealthBarOn clears. A running trail in healthSequence is cancelled and the new
    // one stored there. The trail is bound to healthBar: it stops when the bar object
    // goes, so isHealthBarOn must live as long as the bar (the unit that owns both).
    // Returns true, for the caller's flag. With hideAtEnd false the bar stays shown.
    static bool UpdateHealthBar(eng::Transform* _orange, eng::Transform* _red, int health, int startHealth,
                                eng::GameObject* healthBar, eng::Sequence& healthSequence, bool& isHealthBarOn,
                                bool hideAtEnd = true);

    static constexpr float kTrailSeconds = 2.0f;
    static constexpr float kTrailStep = 0.05f;  // share of the gap closed per update
};

}  // namespace tg
