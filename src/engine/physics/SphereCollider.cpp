/*
 * Provides a sphere as a Collider shape. The setters store their value unchecked and call
 * ShapeChanged() only on a real change; validation waits for BuildShape, which returns either a
 * Bullet sphere or null with the reason in why. The sphere is built around its own origin, and the
 * base class learns the offset from localCenter().
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cstdio>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
std::string Number(float v) {
    char buf[32];
    // %g keeps tiny values legible: 1e-9 prints as 1e-09, where std::to_string would show
    // 0.000000.
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
}  // namespace

TG_REGISTER_COMPONENT(SphereCollider, k) {
    k.FieldFn("radius", [](SphereCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        float v = 0;
        if (!FieldCodec<float>::Read(j, v, ctx)) return false;
        c.SetRadius(v);
        return true;
    });
    k.FieldFn("center", [](SphereCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        Vector3 v;
        if (!FieldCodec<Vector3>::Read(j, v, ctx)) return false;
        c.SetCenter(v);
        return true;
    });
    k.FieldFn("isTrigger", [](SphereCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        bool v = false;
        if (!FieldCodec<bool>::Read(j, v, ctx)) return false;
        c.SetTrigger(v);
        return true;
    });
}

namespace {
// Absolute values make a mirrored object work: a scale of (-3, 1, 2) gives 3.
float MaxAbs(const Vector3& s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

void SphereCollider::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, bool, std::string& why) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(radius_ > 0) || !std::isfinite(radius_)) {
        why = "has a radius " + Number(radius_) + " that is not positive";
        return nullptr;
    }
    if (!AllFinite(center_)) {
        why = "has a centre that is not a number";
        return nullptr;
    }
    const float r = radius_ * MaxAbs(scale);
    // Only a scale that vanishes on all axes ends here: (0, 2, 0) with radius 0.5 still gives a
    // sphere of radius 1.
    if (!(r > 0)) {
        why = "is scaled to nothing by " + scale.ToString();
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
    const WorldPose wp = worldPose();
    const float r = radius_ * MaxAbs(wp.scale);
    const Vector3 d = position - wp.center;
    const float len = d.magnitude();
    if (len <= r) return position;
    // Pulls an outside point back along its line to the centre. With r = 1 and a point 4 away, d
    // is scaled by 1/4; points inside or on the surface were returned unchanged above.
    return wp.center + d * (r / len);
}

}  // namespace eng
