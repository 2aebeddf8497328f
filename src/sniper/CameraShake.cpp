/*
 * Shakes the camera's parent with a tween and passes vibration requests to the device when the
 * switches allow it. The shaking flag is up from the start of a tween to its end, and a Shakel
 * call made meanwhile is dropped together with its vibration.
 */
#include "sniper/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/MainValues.h"
#include "platform/Device.h"

namespace tg {

TG_REGISTER_COMPONENT(CameraShake, k) {
    k.Field("shaking", &CameraShake::shaking);
    k.Method("Vibrate", &CameraShake::Vibrate);
}

void CameraShake::Start() { shaking = false; }

void CameraShake::Shakel(bool minVibro, float duration, float strength) {
    if (shaking) return;
    eng::Transform* rig = transform()->parent();
    if (rig) {
        shaking = true;
        eng::Ref<CameraShake> self = this;
        // The tween runs on the rig and may end after this component is gone, so the callback
        // holds a reference and tests it.
        eng::Tweens::ShakePosition(rig, duration, strength, 10, 90.0f, true).OnComplete([self] {
            if (self) self->shaking = false;
        });
    }
    // Without a parent nothing shakes, but the phone still vibrates.
    Vibrate(minVibro);
}

void CameraShake::Vibrate(bool minVibro) {
    // Without the tank mode's saved state the switch counts as on.
    const bool savedOn = !MainValues::mv || MainValues::mv->IsVibroOn;
    const GameController* gc = GetComponent<GameController>();
    if (!gc) gc = GameController::gameController;
    if (!savedOn || !gc || !gc->VibroEnable()) return;
    eng::Device::Vibrate(minVibro ? eng::VibrationKind::VeryShort : eng::VibrationKind::Short);
}

}  // namespace tg
