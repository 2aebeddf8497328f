/*
 * Keeps a UI element at the screen height of a world object, working in LateUpdate so that the
 * frame's ordinary updates come first.
 */
#include "screens/Label.h"

#include "engine/core/Transform.h"

namespace tg {

TG_REGISTER_COMPONENT(Label, k) {
    k.Field("labelPosWorld", &Label::labelPosWorld);
    k.Field("UI_Element", &Label::UI_Element);
    k.Field("offsetLabel", &Label::offsetLabel);
}

void Label::Start() { mainCamera = eng::Camera::main(); }

void Label::LateUpdate() {
    if (!UI_Element || !labelPosWorld || !mainCamera) return;
    const eng::Vector3 v = mainCamera->WorldToViewportPoint(labelPosWorld->transform()->position());
    // Only the height follows the object; x stays at 2% of the viewport width.
    const eng::Vector3 s = mainCamera->ViewportToScreenPoint(eng::Vector3(0.02f, v.y, v.z));
    const eng::Vector3 target = s + offsetLabel;
    eng::Transform* t = UI_Element->gameObject()->transform();
    // Skips moves shorter than 0.00001 units.
    if ((t->position() - target).sqrMagnitude() < 1e-10f) return;
    t->SetPosition(target);
}

}  // namespace tg
