#pragma once
// The jet-pack trooper.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/RaycastHit.h"

namespace tg {

class JetPack : public eng::Component {
    TG_COMPONENT(JetPack)
public:
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();

    int health = 100;
    float lastHitTime = -1;  // game time of the last hit taken
    // One hit per game time; armour and death come with the unit's own work.
    virtual void HitByBullet(int damage);
};

}  // namespace tg
