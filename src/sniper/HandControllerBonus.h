#pragma once
// The first-person hands of the sniper bonus levels, on the main camera: the two
// hand animators under the camera's parent ("L_hand", "R_hand").
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class HandControllerBonus : public eng::Component {
    TG_COMPONENT(HandControllerBonus)
public:
    void Awake() override;

    // Both hands stop firing.
    void StopShoting();

private:
    eng::Ref<eng::Animator> _leftHand;
    eng::Ref<eng::Animator> _rightHand;
};

}  // namespace tg
