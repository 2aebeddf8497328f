/*
 * Turns a configured size and centre into a Bullet box and answers closest-point queries for it.
 * JSON fields go through the setters, which report real changes with ShapeChanged(). BuildShape
 * and ClosestPoint derive the same scaled half extents, so both describe the same box.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/core/Transform.h"

namespace eng {

TG_REGISTER_COMPONENT(BoxCollider, k) {
    k.FieldFn("size", [](BoxCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        Vector3 v;
        // Reading into a local leaves the collider unchanged when decoding fails.
        if (!FieldCodec<Vector3>::Read(j, v, ctx)) return false;
        c.SetSize(v);
        return true;
    });
    k.FieldFn("center", [](BoxCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        Vector3 v;
        if (!FieldCodec<Vector3>::Read(j, v, ctx)) return false;
        c.SetCenter(v);
        return true;
    });
    k.FieldFn("isTrigger", [](BoxCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        bool v = false;
        if (!FieldCodec<bool>::Read(j, v, ctx)) return false;
        c.SetTrigger(v);
        return true;
    });
}

void BoxCollider::SetSize(const Vector3& s) {
    // Setting an equal size returns early and skips ShapeChanged().
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool, std::string& why) {
    // The negated test also rejects NaN, for which each comparison is false; AllFinite adds
    // infinities.
    if (!(size_.x > 0 && size_.y > 0 && size_.z > 0) || !AllFinite(size_)) {
        why = "has a size " + size_.ToString() + " that is not positive";
        return nullptr;
    }
    if (!AllFinite(center_)) {
        why = "has a centre that is not a number";
        return nullptr;
    }
    // fabs accepts mirroring scales: size 2 with scale -3 gives half extent 3.
    const Vector3 half(std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                       std::fabs(size_.z * scale.z) * 0.5f);
    const float smallest = std::min({half.x, half.y, half.z});
    if (!(smallest > 0)) {
        why = "is scaled to nothing by " + scale.ToString();
        return nullptr;
    }
    // btBoxShape takes half extents and is centred on its origin, so center_ is not part of the
    // shape.
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.2f * smallest));
    return box;
}

Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
    const WorldPose wp = worldPose();
    const Vector3 half(std::fabs(size_.x * wp.scale.x) * 0.5f, std::fabs(size_.y * wp.scale.y) * 0.5f,
                       std::fabs(size_.z * wp.scale.z) * 0.5f);
    // Subtract the centre before undoing the rotation. Scale stays in, because half already
    // includes it.
    Vector3 local = Quaternion::Inverse(wp.rotation) * (position - wp.center);
    // Clamping leaves inside points where they are and moves outside ones to the surface.
    local = Vector3(Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y),
                    Mathf::Clamp(local.z, -half.z, half.z));
    return wp.center + wp.rotation * local;
}

}  // namespace eng
