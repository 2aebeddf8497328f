#include "enemies/air_foot/JetPack.h"

#include "engine/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(JetPack, k) {
    k.Method("ContinueShoot", &JetPack::ContinueShoot);
}

void JetPack::ContinueShoot() { stopShoot = false; }

}  // namespace tg
