#include "enemies/air_foot/Mech.h"

#include "engine/core/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(Mech, k) {
    k.Method("ContinueShoot", &Mech::ContinueShoot);
}

void Mech::ContinueShoot() { stopShoot = false; }

}  // namespace tg
