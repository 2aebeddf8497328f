#include "enemies/air_foot/Robot.h"

#include "engine/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(Robot, k) {
    k.Field("health", &Robot::health);
    k.Method("ContinueShoot", &Robot::ContinueShoot);
}

void Robot::ContinueShoot() { stopShoot = false; }

}  // namespace tg
