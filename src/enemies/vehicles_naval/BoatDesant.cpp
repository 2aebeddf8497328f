#include "enemies/vehicles_naval/BoatDesant.h"

#include "engine/core/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(BoatDesant, k) {
    k.Method("ContinueShoot", &BoatDesant::ContinueShoot);
}

void BoatDesant::ContinueShoot() { stopShoot = false; }

}  // namespace tg
