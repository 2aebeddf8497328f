#include "enemies/air_foot/Aircraft.h"

#include "engine/core/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(Aircraft, k) {
    k.Method("ContinueShoot", &Aircraft::ContinueShoot);
}

void Aircraft::ContinueShoot() { stopShoot = false; }

}  // namespace tg
