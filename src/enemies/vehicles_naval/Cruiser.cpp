#include "enemies/vehicles_naval/Cruiser.h"

#include "engine/core/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(Cruiser, k) {
    k.Method("ContinueShoot", &Cruiser::ContinueShoot);
}

void Cruiser::ContinueShoot() { stopShoot = false; }

}  // namespace tg
