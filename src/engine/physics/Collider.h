#pragma once
// Base of the collider kinds. A collider belongs to the nearest rigid body on its
// object or above it (compound bodies); without one it is static. The Bullet side
// is built on enable, rebuilt when a parameter changes and removed on disable;
// moves of the transform reach Bullet before the next query or step.
//
// Bad input (a zero or negative size, a zero radius, an empty mesh, a NaN
// position) is refused with a log line naming the object; such a collider stays
// out of Bullet until the input is good again.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class PhysicsWorld;
class Rigidbody;
class Collider;

// What Bullet's user pointer refers to on every object the physics world adds.
struct PhysicsObjectTag {
    Collider* collider = nullptr;  // the collider owning the object, null for a body
    Rigidbody* body = nullptr;     // the body the object is or belongs to
};

class Collider : public Component {
    TG_COMPONENT(Collider)
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);

    // Null for a static collider, a disabled one, or one on an inactive object.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; a zero box at the object's position while
    // the collider is not in the physics world.
    Bounds bounds() const;
    // The point of the collider nearest `position` (the position itself inside).
    virtual Vector3 ClosestPoint(const Vector3& position) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // World pose of the shape's centre and the world scale the shape is built with.
    struct WorldPose {
        Vector3 center;
        Quaternion rotation;
        Vector3 scale;
    };
    WorldPose worldPose() const;
    // The shape's centre in the object's local space.
    virtual Vector3 localCenter() const { return Vector3::zero(); }
    // The Bullet shape for a world scale; null with `why` set for bad input.
    // `asConvex` asks mesh colliders for their hull.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool asConvex,
                                                         std::string& why) = 0;
    // Mesh colliders stay triangle meshes unless convex or on a moving body.
    virtual bool WantsTriangleMesh(bool onDynamicBody) const {
        (void)onDynamicBody;
        return false;
    }
    // A parameter changed: rebuild the Bullet side.
    void ShapeChanged();
    // Around changes to data the built shape points into: takes the Bullet side
    // down, then builds it again.
    void BeginShapeChange();
    void EndShapeChange();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    enum class Placement : uint8_t { None, Own, Child };

    PhysicsWorld* world_ = nullptr;
    Rigidbody* owner_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static colliders, triggers, meshes of kinematic bodies
    PhysicsObjectTag tag_;
    Placement placement_ = Placement::None;
    bool isTrigger_ = false;
    bool inBullet_ = false;  // object_ is in the Bullet world
    bool concave_ = false;   // shape_ is a triangle mesh
    bool badPose_ = false;
    std::string lastError_;  // bad input reported once until it changes
    size_t listIndex_ = 0;
    uint64_t stamp_ = 0;     // transform world stamp last synced
    uint64_t syncMark_ = 0;  // the sync pass that found it under a moved transform
    int layer_ = 0;          // layer last synced
    Vector3 builtScale_;
    Vector3 localPos_;       // pose in the owner's frame (children of a compound)
    Quaternion localRot_;
};

}  // namespace eng
