#pragma once
// The on-screen fire button: its press starts the aim. It never becomes the selected
// interface object, or the release that fires would be taken as a touch on the interface.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace tg {

class ButtonToShotUI : public eng::Component, public eng::IPointerDownHandler {
    TG_COMPONENT(ButtonToShotUI)
public:
    void Awake() override;
    void OnPointerDown(eng::PointerEventData& e) override;
};

}  // namespace tg
