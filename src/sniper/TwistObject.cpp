/*
 * Exposes the spin axis, direction and speed to scene files under these names.
 */
#include "sniper/TwistObject.h"

namespace tg {

TG_REGISTER_COMPONENT(TwistObject, k) {
    k.Field("axis", &TwistObject::axis);
    k.Field("directionRotation", &TwistObject::directionRotation);
    k.Field("_speedRotation", &TwistObject::_speedRotation);
}

}  // namespace tg
