#include "enemies/vehicles_naval/Zenitka.h"

#include "engine/core/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(Zenitka, k) {
    k.Method("ContinueShoot", &Zenitka::ContinueShoot);
}

void Zenitka::ContinueShoot() { stopShoot = false; }

}  // namespace tg
