/*
 * Passes a pointer click on to onClick, unless the button is inactive, disabled or not
 * interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

TG_REGISTER_COMPONENT(Button, k) {
    k.Base("Selectable");
    k.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
