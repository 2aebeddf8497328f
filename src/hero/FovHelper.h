#pragma once
// Marker of the scope's zoom: only the name "FovHelper" of its object and the
// object's distance from the camera matter (OperatorController reads them).
#include "engine/render/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class FovHelper : public eng::Component {
    TG_COMPONENT(FovHelper)
public:
    float fovOut = 26;
    float fovCorrector = 2.27f;  // 0 to 10
    bool isOn = true;
    float _fovIn = 0;
    float _fovOut = 0;
    eng::Ref<eng::Camera> cameraMain;
    bool debugOn = false;
};

}  // namespace tg
