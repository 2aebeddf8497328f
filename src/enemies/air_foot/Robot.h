#pragma once
// The laser robot.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/RaycastHit.h"

namespace tg {

class Robot : public eng::Component {
    TG_COMPONENT(Robot)
public:
    int health = 100;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();

    float lastHitTime = -1;  // game time of the last hit taken
    // One hit per game time; armour and death come with the unit's own work.
    virtual void HitByBullet(const eng::RaycastHit& hit, int damage);
};

}  // namespace tg
