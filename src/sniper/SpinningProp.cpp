#include "sniper/SpinningProp.h"

#include "engine/core/Transform.h"

namespace tg {

// Per frame, not per second, as the props were tuned.
void SpinningProp::Update() {
    speed = directionRotation == DirectionRotation::left ? _speedRotation : -_speedRotation;
    const eng::Vector3 around =
        axis == Axis::x ? eng::Vector3(1, 0, 0) : axis == Axis::z ? eng::Vector3(0, 0, 1) : eng::Vector3(0, 1, 0);
    transform()->SetLocalRotation(transform()->localRotation() * eng::Quaternion::AngleAxis(speed, around));
}

}  // namespace tg
