#pragma once
// The infantry soldier.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace tg {

class Soldier : public eng::Component {
    TG_COMPONENT(Soldier)
public:
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();
};

}  // namespace tg
