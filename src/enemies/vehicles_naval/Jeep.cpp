#include "enemies/vehicles_naval/Jeep.h"

#include "engine/core/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(Jeep, k) {
    k.Field("shootAtPoints", &Jeep::shootAtPoints);
    k.Method("ContinueShoot", &Jeep::ContinueShoot);
}

void Jeep::ContinueShoot() { stopShoot = false; }

}  // namespace tg
