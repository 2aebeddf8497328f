#include "enemies/vehicles_naval/Turret.h"

#include "engine/core/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(Turret, k) {
    k.Method("ContinueShoot", &Turret::ContinueShoot);
}

void Turret::ContinueShoot() { stopShoot = false; }

}  // namespace tg
