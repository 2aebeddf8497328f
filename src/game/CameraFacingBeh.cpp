/*
 * Start falls back to the main camera when none is set; without any camera, Update leaves the
 * rotation alone.
 */
#include "game/CameraFacingBeh.h"

#include "engine/core/Transform.h"

namespace tg {

TG_REGISTER_COMPONENT(CameraFacingBeh, k) { k.Field("camera", &CameraFacingBeh::camera); }

void CameraFacingBeh::Start() {
    if (!camera) camera = eng::Camera::main();
}

void CameraFacingBeh::Update() {
    if (camera) transform()->SetRotation(camera->transform()->rotation());
}

}  // namespace tg
