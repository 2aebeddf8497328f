#pragma once
// A billboard: every frame the object takes the rotation of its camera.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace tg {

class CameraFacingBeh : public eng::Component {
    TG_COMPONENT(CameraFacingBeh)
public:
    eng::Ref<eng::Camera> camera;

    void Start() override;
    void Update() override;
};

}  // namespace tg
