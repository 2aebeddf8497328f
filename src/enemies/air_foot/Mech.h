#pragma once
// The walking mech.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class Mech : public eng::Component {
    TG_COMPONENT(Mech)
public:
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();
};

}  // namespace tg
