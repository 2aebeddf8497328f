#pragma once
// The world's physics: a Bullet dynamics world kept in step with the scene.
//
// Each engine physics step (World.h) runs, after the step calls and step
// routines: pending MovePosition/MoveRotation, a sync of transforms into Bullet,
// exactly one Bullet step of the engine's step length, dynamic bodies' poses
// written back to their transforms, then contact and trigger calls.
//
// Contacts and triggers are tracked per collider pair and step: enter, stay each
// later step while touching, exit once. A pair takes part only when one side has
// a rigid body (kinematic counts) and the collision matrix lets its layers meet.
// Calls go to every component of both objects (enabled or not) and of each
// side's rigid-body object, exits first, then pairs in instance-id order. A pair
// whose collider is destroyed goes without an exit call; a disabled one exits.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/math/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btTransform;

namespace eng {

class Collider;
class Rigidbody;
struct ContactPoint;

class PhysicsWorld : public WorldService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current world's.
    static PhysicsWorld& Get();

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Brings Bullet up to date with transforms, layers and components; cheap when
    // nothing moved. Queries call it first.
    void Sync();
    // For queries and measurements made directly on Bullet.
    btDiscreteDynamicsWorld& bullet();

    void OnPhysicsStep(float dt) override;

    // The collider a Bullet hit refers to (child index for compound bodies).
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    // Flags in each broadphase proxy's filter mask (the group holds layer bits).
    static constexpr int kProxyTrigger = 1;
    static constexpr int kProxyBody = 2;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class MeshCollider;
    struct Impl;
    // One touching collider pair, a's instance id below b's.
    struct PairRecord {
        uint64_t a = 0, b = 0;
        Ref<Collider> ca, cb;
        bool trigger = false;
        size_t first = 0, count = 0;  // its contact points
    };
    static constexpr int kEnter = 0, kStay = 1, kExit = 2;

    // Colliders: registered while enabled; placed as a compound child of their
    // body, as an object of their own (static, trigger, triangle mesh of a
    // kinematic body), or nowhere (bad input).
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void PlaceCollider(Collider* c);
    void DetachCollider(Collider* c);
    void ShapeChanged(Collider* c);
    void AddOwnObject(Collider* c);
    void Wake(const btCollisionObject* o);
    // Bodies.
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void KinematicChanged(Rigidbody* rb);
    void MassChanged(Rigidbody* rb);
    void RebuildBody(Rigidbody* rb);
    void UpdateChildTransforms(Rigidbody* rb);
    void PoseBody(Rigidbody* rb);
    Rigidbody* FindOwner(const Collider* c) const;
    // The body's centre-of-mass frame in its object's frame.
    static btTransform ComFrame(const Rigidbody& rb);
    // Steps.
    void FullSync();
    void MarkMoved(uint64_t pass);
    void SyncCollider(Collider* c);
    void ApplyMoves();
    void CollectPairs();
    void DeliverEvents();
    void Deliver(const PairRecord& pair, int phase);
    void DeliverSide(const PairRecord& pair, Collider* self, Collider* other, int phase,
                     std::span<const ContactPoint> contacts);

    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
