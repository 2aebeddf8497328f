#pragma once
// One mesh triangle as the raycast database keeps it: corners in world space,
// their texture coordinates, and the transform it came from. The corners are
// converted once at construction; later moves of the object are not followed.
#include "engine/math/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tg {

using namespace eng;

class Triangle {
public:
    Triangle() = default;
    // Corners in trans's local space (world space when trans is null).
    Triangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector2& uv0,
             const Vector2& uv1, const Vector2& uv2, Transform* transform);

    // Local corners to world space through trans.
    void UpdateVerts();

    Vector3 pt0, pt1, pt2;
    Vector2 uv_pt0, uv_pt1, uv_pt2;
    Ref<Transform> trans;
};

}  // namespace tg
