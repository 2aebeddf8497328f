#pragma once
// One frame of a spinning prop: the rotation times `degrees` about local axis 0, 1 or 2.
#include "engine/core/Transform.h"

namespace tg {

inline void SpinStep(eng::Transform& t, int axis, float degrees) {
    const eng::Vector3 around = axis == 0 ? eng::Vector3(1, 0, 0) : axis == 2 ? eng::Vector3(0, 0, 1) : eng::Vector3(0, 1, 0);
    t.SetLocalRotation(t.localRotation() * eng::Quaternion::AngleAxis(degrees, around));
}

}  // namespace tg
