/*
 * Forwards two animation events to the VictoryUI on its parent, which Awake looks up once; with no
 * parent or no such component, both calls do nothing.
 */
#include "sniper/FillBoxUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sniper/VictoryUI.h"

namespace tg {

TG_REGISTER_COMPONENT(FillBoxUI, k) {
    k.Method("FilledAnimEnd", &FillBoxUI::FilledAnimEnd);
    k.Method("ExplosivAnimEnd", &FillBoxUI::ExplosivAnimEnd);
}

void FillBoxUI::Awake() {
    if (eng::Transform* up = transform()->parent()) _victUI = up->gameObject()->GetComponent<VictoryUI>();
}

void FillBoxUI::FilledAnimEnd() {
    if (_victUI) _victUI->FilledAnimEnd();
}

void FillBoxUI::ExplosivAnimEnd() {
    if (_victUI) _victUI->ExplosivAnimEnd();
}

}  // namespace tg
