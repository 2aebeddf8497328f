#pragma once
// One entry of an open drop-down list: a tap on it picks its option. It takes the press itself,
// so the drop-down above it does not.
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Dropdown;

class DropdownItem : public Component, public IPointerDownHandler, public IPointerClickHandler {
    TG_COMPONENT(DropdownItem)
public:
    Ref<Dropdown> owner;
    int index = 0;

    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
