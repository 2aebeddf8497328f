#include "enemies/vehicles_naval/BoatMachineGun.h"

#include "engine/core/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(BoatMachineGun, k) {
    k.Method("ContinueShoot", &BoatMachineGun::ContinueShoot);
}

void BoatMachineGun::ContinueShoot() { stopShoot = false; }

}  // namespace tg
