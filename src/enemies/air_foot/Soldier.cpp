#include "enemies/air_foot/Soldier.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace tg {

TG_REGISTER_COMPONENT(Soldier, k) {
    k.Method("ContinueShoot", &Soldier::ContinueShoot);
}

void Soldier::ContinueShoot() { stopShoot = false; }

void Soldier::KillSoldier() {
    if (health <= 0) return;
    health = 0;
    timeOfDeath = eng::Time::time();
}

void Soldier::HitByBullet(const eng::RaycastHit& /*hit*/, int damage) {
    if (isOnJeep || health <= 0) return;
    float now = eng::Time::time();
    if (now == lastHitTime) return;
    lastHitTime = now;
    health -= damage;
    if (health <= 0) timeOfDeath = now;
}

}  // namespace tg
