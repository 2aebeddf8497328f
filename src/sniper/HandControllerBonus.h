#pragma once
// The first-person hands of the sniper bonus levels, on the main camera: the two
// hand animators under the camera's parent ("L_hand", "R_hand").
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class CameraControllFps;

class HandControllerBonus : public eng::Component {
    TG_COMPONENT(HandControllerBonus)
public:
    void Awake() override;

    void startAnimShotMain();
    void startAnimShotLeft();
    // Both hands stop firing.
    void StopShoting();
    void reload();
    void dead();
    // The left hand's shot ended: both stop unless a target is still on the ray.
    void chechShotAgeen();
    void rezuraktion();

    eng::Animator* LeftHand() const { return _leftHand.get(); }
    eng::Animator* RightHand() const { return _rightHand.get(); }

private:
    eng::Ref<eng::Animator> _leftHand;
    eng::Ref<eng::Animator> _rightHand;
    eng::Ref<CameraControllFps> _camContr;
};

}  // namespace tg
