#pragma once
// The laser robot.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace tg {

class Robot : public eng::Component {
    TG_COMPONENT(Robot)
public:
    int health = 100;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();
};

}  // namespace tg
