#include "enemies/air_foot/Robot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace tg {

TG_REGISTER_COMPONENT(Robot, k) {
    k.Field("health", &Robot::health);
    k.Method("ContinueShoot", &Robot::ContinueShoot);
}

void Robot::ContinueShoot() { stopShoot = false; }

void Robot::HitByBullet(const eng::RaycastHit& /*hit*/, int damage) {
    float now = eng::Time::time();
    if (now == lastHitTime) return;
    lastHitTime = now;
    health -= damage;
}

}  // namespace tg
