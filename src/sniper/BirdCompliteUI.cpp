/*
 * Forwards the end of the bird's animation to the prize window, which Awake looks up once.
 */
#include "sniper/BirdCompliteUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sniper/VictoryUI.h"

namespace tg {

TG_REGISTER_COMPONENT(BirdCompliteUI, k) { k.Method("birComplite", &BirdCompliteUI::birComplite); }

void BirdCompliteUI::Awake() {
    // Climbs two levels, then searches for the window by name; a missing level leaves _victUI null
    // and birComplite does nothing.
    eng::Transform* up = transform()->parent();
    up = up ? up->parent() : nullptr;
    if (eng::Transform* window = up ? up->Find("VICTORY_window") : nullptr)
        _victUI = window->gameObject()->GetComponent<VictoryUI>();
}

void BirdCompliteUI::birComplite() {
    if (_victUI) _victUI->hideFillBox();
}

}  // namespace tg
