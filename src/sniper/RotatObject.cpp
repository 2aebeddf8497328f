/*
 * Registers the axis, direction and speed that RotatObject inherits from SpinningProp.
 */
#include "sniper/RotatObject.h"

namespace tg {

TG_REGISTER_COMPONENT(RotatObject, k) {
    k.Field("axis", &RotatObject::axis);
    k.Field("directionRotation", &RotatObject::directionRotation);
    k.Field("_speedRotation", &RotatObject::_speedRotation);
}

}  // namespace tg
