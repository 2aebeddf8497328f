/*
 * Passes a click on a list entry, with its index, to the drop-down that owns it.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"

namespace eng {

TG_REGISTER_COMPONENT(DropdownItem, k) {
    k.Field("index", &DropdownItem::index);
}

void DropdownItem::OnPointerClick(PointerEventData&) {
    if (Dropdown* d = owner.get()) d->ChooseOption(index);
}

}  // namespace eng
