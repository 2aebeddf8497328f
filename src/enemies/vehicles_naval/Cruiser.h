#pragma once
// The cruiser.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class Cruiser : public eng::Component {
    TG_COMPONENT(Cruiser)
public:
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();
};

}  // namespace tg
