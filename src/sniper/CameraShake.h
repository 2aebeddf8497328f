#pragma once
// Shakes the first-person camera rig and vibrates the phone, on the main camera.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class CameraShake : public eng::Component {
    TG_COMPONENT(CameraShake)
public:
    bool shaking = false;

    void Start() override;
    void Shakel(bool minVibro, float duration, float strength);
    // Both the saved vibration switch and the level's own must be on.
    void Vibrate(bool minVibro);
    void ShakeHouseFall(float, float) {}
};

}  // namespace tg
