#pragma once
// The anti-aircraft gun.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class Zenitka : public eng::Component {
    TG_COMPONENT(Zenitka)
public:
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();
};

}  // namespace tg
