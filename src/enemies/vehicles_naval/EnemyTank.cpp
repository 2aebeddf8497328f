#include "enemies/vehicles_naval/EnemyTank.h"

#include "engine/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(EnemyTank, k) {
    k.Field("boss", &EnemyTank::boss);
    k.Field("health", &EnemyTank::health);
    k.Method("ContinueShoot", &EnemyTank::ContinueShoot);
}

void EnemyTank::ContinueShoot() { stopShoot = false; }

bool EnemyTank::Shoot() { return false; }

}  // namespace tg
