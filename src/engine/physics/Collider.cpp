/*
 * Links a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it, and parameter changes ask for a rebuild. While world_ is null those change calls do nothing.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Transform.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->ShapeChanged(this);
}

// Call this before touching data the shape points into, and EndShapeChange afterwards.
void Collider::BeginShapeChange() {
    if (world_) world_->DetachCollider(this);
}

void Collider::EndShapeChange() {
    if (world_) world_->ShapeChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Sync comes first so that owner_ is read after pending changes have been taken in.
    if (!world_) return nullptr;
    world_->Sync();
    return owner_;
}

Collider::WorldPose Collider::worldPose() const {
    const Transform* t = transform();
    return WorldPose{t->TransformPoint(localCenter()), t->rotation(), t->lossyScale()};
}

Bounds Collider::bounds() const {
    if (world_) world_->Sync();
    if (!world_ || !shape_) return Bounds(transform()->position(), Vector3::zero());
    const WorldPose wp = worldPose();
    btVector3 mn, mx;
    // The box is computed from the current transform, and Bullet includes the shape's collision
    // margin in it.
    shape_->getAabb(ToBt(wp.center, wp.rotation), mn, mx);
    Bounds b;
    b.SetMinMax(FromBt(mn), FromBt(mx));
    return b;
}

}  // namespace eng
