#include "sniper/TwistObject.h"

#include "engine/core/Transform.h"
#include "sniper/SpinStep.h"

namespace tg {

TG_REGISTER_COMPONENT(TwistObject, k) {
    k.Field("axis", &TwistObject::axis);
    k.Field("directionRotation", &TwistObject::directionRotation);
    k.Field("_speedRotation", &TwistObject::_speedRotation);
}

void TwistObject::Update() {
    speed = directionRotation == DirectionRotation::left ? _speedRotation : -_speedRotation;
    SpinStep(*transform(), static_cast<int>(axis), speed);
}

}  // namespace tg
