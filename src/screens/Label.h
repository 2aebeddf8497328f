#pragma once
// Pins an interface element to the left edge of the screen at the height of a
// world object.
#include "engine/render/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace tg {

class Label : public eng::Component {
    TG_COMPONENT(Label)
public:
    eng::Ref<eng::GameObject> labelPosWorld;
    eng::Ref<eng::RectTransform> UI_Element;
    eng::Vector3 offsetLabel;
    eng::Ref<eng::Camera> mainCamera;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace tg
