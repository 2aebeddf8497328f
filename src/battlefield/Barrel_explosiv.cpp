#include "battlefield/Barrel_explosiv.h"

namespace tg {

TG_REGISTER_COMPONENT(Barrel_explosiv, k) { k.Method("startExolosiv", &Barrel_explosiv::startExolosiv); }

void Barrel_explosiv::startExolosiv() { ++ignitions; }

}  // namespace tg
