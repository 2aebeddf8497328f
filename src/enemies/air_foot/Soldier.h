#pragma once
// The infantry soldier.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "hero/IExplosion.h"

namespace tg {

class Soldier : public eng::Component, public IExplosion {
    TG_COMPONENT(Soldier)
public:
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();
    // Killed at once with the vehicle that carries him.
    void KillSoldier();

    int health = 100;
    bool isOnJeep = false;     // a jeep's gunner: hero shells stop at him
    float timeOfDeath = -1;    // game time of death; blasts leave a fresh body alone
    float lastHitTime = -1;    // game time of the last hit taken

    // One hit per game time; a jeep's gunner ignores hits. Death and ragdoll come
    // with the soldier's own work.
    void HitByBullet(const eng::RaycastHit& hit, int damage) override;
};

}  // namespace tg
