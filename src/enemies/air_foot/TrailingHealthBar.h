#pragma once
// A unit's trailing health bar: hidden until a hit, then the red strip shows
// the health left and the orange strip trails it; it faces the camera while shown.
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/core/Transform.h"

namespace tg {

class TrailingHealthBar {
public:
    eng::Ref<eng::GameObject> healthBar;
    eng::Ref<eng::Transform> _red;
    eng::Ref<eng::Transform> _orange;
    eng::Sequence healthSequence;
    bool isHealthBarOn = false;
    int startHealth = 0;
    bool keepShown = false;  // the trail's end leaves the bar up (a boss's)

    // At the unit's first frame; a missing bar leaves every call doing nothing.
    void Prepare(eng::GameObject* bar, int health);
    void OnDamage(int health);
    void FaceCamera();
    void Hide();
};

}  // namespace tg
