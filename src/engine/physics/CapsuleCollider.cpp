/*
 * Turns a radius, height, axis and centre into a Bullet capsule and answers nearest-point queries
 * against the same capsule. Scene fields load through the setters, which store a value only when
 * it differs and then call ShapeChanged so the Bullet side is rebuilt. BuildShape checks the
 * stored values and reports bad ones through its reason string. It and ClosestPoint both size the
 * capsule with ScaledSize, so the simulated shape and the computed answer agree.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cstdio>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/core/Transform.h"
#include "platform/Log.h"

namespace eng {

namespace {
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
}  // namespace

TG_REGISTER_COMPONENT(CapsuleCollider, k) {
    k.FieldFn("radius", [](CapsuleCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        float v = 0;
        if (!FieldCodec<float>::Read(j, v, ctx)) return false;
        c.SetRadius(v);
        return true;
    });
    k.FieldFn("height", [](CapsuleCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        float v = 0;
        if (!FieldCodec<float>::Read(j, v, ctx)) return false;
        c.SetHeight(v);
        return true;
    });
    k.FieldFn("direction", [](CapsuleCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        int v = 0;
        if (!FieldCodec<int>::Read(j, v, ctx)) return false;
        c.SetDirection(v);
        return true;
    });
    k.FieldFn("center", [](CapsuleCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        Vector3 v;
        if (!FieldCodec<Vector3>::Read(j, v, ctx)) return false;
        c.SetCenter(v);
        return true;
    });
    k.FieldFn("isTrigger", [](CapsuleCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        bool v = false;
        if (!FieldCodec<bool>::Read(j, v, ctx)) return false;
        c.SetTrigger(v);
        return true;
    });
}

// A radius that is zero, negative or NaN is stored as given; BuildShape is where it gets refused.
void CapsuleCollider::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (h == height_) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Refused here, before it is stored, because direction_ indexes a three-element array in
    // ScaledSize and a vector component in ClosestPoint.
    if (axis < 0 || axis > 2) {
        Log::Warning("physics: CapsuleCollider on '" + gameObject()->name() + "' direction " + std::to_string(axis) +
                     " is not 0, 1 or 2; kept " + std::to_string(direction_));
        return;
    }
    if (axis == direction_) return;
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

// The larger of the two cross-axis scales sets the radius. With radius 0.5, height 2, direction 1
// and scale (2, 3, 1), across is 2, the radius becomes 1 and halfSegment is 2 * 3 * 0.5 - 1 = 2,
// so the capsule is 6 long tip to tip. A height shorter than two radii gives halfSegment 0, a
// sphere.
void CapsuleCollider::ScaledSize(const Vector3& scale, float& radius, float& halfSegment) const {
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const float along = s[direction_];
    const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    radius = radius_ * across;
    halfSegment = std::max(0.0f, height_ * along * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, bool, std::string& why) {
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too.
    if (!(radius_ > 0) || !std::isfinite(radius_)) {
        why = "has a radius " + Number(radius_) + " that is not positive";
        return nullptr;
    }
    if (!(height_ >= 0) || !std::isfinite(height_)) {
        why = "has a height " + Number(height_) + " that is negative";
        return nullptr;
    }
    if (!AllFinite(center_)) {
        why = "has a centre that is not a number";
        return nullptr;
    }
    float r, half;
    ScaledSize(scale, r, half);
    // Reached when both cross-axis scales are zero; a zero scale along the axis alone still leaves
    // a sphere.
    if (!(r > 0)) {
        why = "is scaled to nothing by " + scale.ToString();
        return nullptr;
    }
    // Bullet's capsule height is the distance between the cap centres, hence twice the half
    // segment and not the full length.
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2.0f * half);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2.0f * half);
        default: return std::make_unique<btCapsuleShape>(r, 2.0f * half);
    }
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
    const WorldPose wp = worldPose();
    float r, half;
    ScaledSize(wp.scale, r, half);
    Vector3 axis = Vector3::zero();
    axis[direction_] = 1.0f;
    axis = wp.rotation * axis;
    // Nearest point on the core segment, as a signed distance from the centre. With half 2, a
    // position 5 along the axis clamps to 2, the centre of the end cap.
    const float t = Mathf::Clamp(Vector3::Dot(position - wp.center, axis), -half, half);
    const Vector3 onSegment = wp.center + axis * t;
    const Vector3 d = position - onSegment;
    const float len = d.magnitude();
    if (len <= r) return position;
    return onSegment + d * (r / len);
}

}  // namespace eng
