#include "sniper/RotatObject.h"

#include "engine/core/Transform.h"
#include "sniper/SpinStep.h"

namespace tg {

TG_REGISTER_COMPONENT(RotatObject, k) {
    k.Field("axis", &RotatObject::axis);
    k.Field("directionRotation", &RotatObject::directionRotation);
    k.Field("_speedRotation", &RotatObject::_speedRotation);
}

void RotatObject::Update() {
    speed = directionRotation == DirectionRotation::left ? _speedRotation : -_speedRotation;
    SpinStep(*transform(), static_cast<int>(axis), speed);
}

}  // namespace tg
