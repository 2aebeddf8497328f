#include "enemies/vehicles_naval/Submarine.h"

#include "engine/core/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(Submarine, k) {
    k.Method("ContinueShoot", &Submarine::ContinueShoot);
}

void Submarine::ContinueShoot() { stopShoot = false; }

}  // namespace tg
