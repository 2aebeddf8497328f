#include "enemies/air_foot/Soldier.h"

#include "engine/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(Soldier, k) {
    k.Method("ContinueShoot", &Soldier::ContinueShoot);
}

void Soldier::ContinueShoot() { stopShoot = false; }

}  // namespace tg
