/*
 * The constructor stores local corners, then UpdateVerts overwrites them in place with world
 * positions, so calling it again would apply the transform a second time.
 */
#include "battlefield/Triangle.h"

namespace tg {

Triangle::Triangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector2& uv0,
                   const Vector2& uv1, const Vector2& uv2, Transform* transform)
    : pt0(p0), pt1(p1), pt2(p2), uv_pt0(uv0), uv_pt1(uv1), uv_pt2(uv2), trans(transform) {
    UpdateVerts();
}

void Triangle::UpdateVerts() {
    Transform* t = trans.get();
    if (!t) return;
    const Matrix4x4 m = t->localToWorldMatrix();
    pt0 = m.MultiplyPoint3x4(pt0);
    pt1 = m.MultiplyPoint3x4(pt1);
    pt2 = m.MultiplyPoint3x4(pt2);
}

}  // namespace tg
