#include "enemies/air_foot/JetPack.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace tg {

TG_REGISTER_COMPONENT(JetPack, k) {
    k.Method("ContinueShoot", &JetPack::ContinueShoot);
}

void JetPack::ContinueShoot() { stopShoot = false; }

void JetPack::HitByBullet(int damage) {
    float now = eng::Time::time();
    if (now == lastHitTime) return;
    lastHitTime = now;
    health -= damage;
}

}  // namespace tg
