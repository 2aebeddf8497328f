/*
 * Keeps a Bullet world in step with the scene's Transforms, Colliders and Rigidbodies, and turns
 * Bullet's contacts into enter, stay and exit calls. A solid collider under a Rigidbody becomes a
 * child of that body's compound shape, while triggers, triangle meshes and colliders without a
 * body get a collision object of their own. Edits mostly set dirty flags or leave newer stamps,
 * which Sync and FullSync compare and settle. OnPhysicsStep fixes the order: pending moves, sync,
 * simulation, poses back to Transforms, pair collection, event delivery. The phase of each event
 * comes from comparing this step's pairs with the last step's, both sorted by collider id.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng {
namespace {

// Our pair filter reads layers from the proxy's group and these flags from its
// mask (Bullet's own group/mask test is replaced by the filter).
constexpr int kTriggerFlag = PhysicsWorld::kProxyTrigger;
constexpr int kBodyFlag = PhysicsWorld::kProxyBody;
constexpr float kFriction = 0.6f;
const Vector3 kDefaultGravity(0.0f, -9.81f, 0.0f);

// The cast is unchecked, so an object put in this world must carry a PhysicsObjectTag, or null, as
// its user pointer.
const PhysicsObjectTag* TagOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsObjectTag*>(o->getUserPointer()) : nullptr;
}

// Layers outside 0..31 count as Default.
int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }
// The unsigned 1 keeps the shift defined for layer 31. A layer of 40 becomes index 0 and so bit 1.
uint32_t LayerBit(int layer) { return 1u << LayerIndex(layer); }

std::string Describe(const Component* c) {
    return std::string(c->KindName()) + " on '" + (c->gameObject() ? c->gameObject()->name() : std::string("?")) +
           "'";
}

// Both a and b are sets of layers, because a compound body carries the bits of all its solids. The
// loop takes the lowest set bit of a and then clears it: a = 0b101 tests layer 0, then layer 2. It
// stops at zero, before __builtin_ctz would be undefined.
bool LayersMeet(const uint32_t* collide, uint32_t a, uint32_t b) {
    while (a) {
        int l = __builtin_ctz(a);
        if (collide[l] & b) return true;
        a &= a - 1;
    }
    return false;
}

// Decides which proxies may form a broadphase pair. For a compound this is a coarse test, since
// one matching layer lets the whole body through; CollectPairs repeats the layer test for the two
// colliders that really touch.
class PairFilter : public btOverlapFilterCallback {
public:
    // Borrowed from Impl::collide, so edits to the matrix show here at once. Pairs already cached
    // are not tested again until their objects are re-added.
    const uint32_t* collide = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // At least one side must belong to a Rigidbody, so a static collider never pairs with
        // another static one or with a trigger that has no body.
        if (!((p0->m_collisionFilterMask | p1->m_collisionFilterMask) & kBodyFlag)) return false;
        if (!LayersMeet(collide, uint32_t(p0->m_collisionFilterGroup), uint32_t(p1->m_collisionFilterGroup)))
            return false;
        const PhysicsObjectTag* t0 = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsObjectTag* t1 = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // A body and the triggers or meshes it owns share the same tag body, and must not touch
        // each other.
        return !(t0 && t1 && t0->body && t0->body == t1->body);
    }
};

// Applies our drag after the solver and before positions integrate, so a step is
// v <- (v + a dt) / (1 + drag dt), x <- x + v dt.
class StepWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar dt) override {
        // Multiplying by the linear or angular factor removes speed along an axis whose factor is
        // 0. Dividing by 1 + drag * dt slows without reversing for drag of zero or more: v = 10,
        // drag = 1 and dt = 0.02 give 10 / 1.02, about 9.8.
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (b->isStaticOrKinematicObject() || !b->isActive()) continue;
            const PhysicsObjectTag* tag = TagOf(b);
            if (!tag || !tag->body) continue;
            const Rigidbody* rb = tag->body;
            b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor() / (1.0f + rb->drag() * dt));
            b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor() /
                                  (1.0f + rb->angularDrag() * dt));
        }
        // Must come after the loop, so positions move with the damped velocity.
        btDiscreteDynamicsWorld::integrateTransforms(dt);
    }
};

// Wakes dynamic bodies whose boxes overlap a region (a static collider moved or
// went away under them).
struct WakeCallback : btBroadphaseAabbCallback {
    // upcast gives null for objects that are not rigid bodies, so plain collision objects in the
    // region are passed over.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* b = btRigidBody::upcast(o); b && !b->isStaticOrKinematicObject()) b->activate(true);
        return true;
    }
};

// RebuildBody uses the result only as a share of the total, so the volumes need to be right
// relative to each other. A unit box gives 1 and a sphere of radius 0.5 about 0.52.
float ShapeVolume(const btCollisionShape* s) {
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape*>(s)->getRadius();
            return 4.0f / 3.0f * Mathf::PI * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(s);
            float r = c->getRadius();
            // A cylinder plus one full sphere for the two caps; Bullet's half height leaves the
            // caps out.
            return Mathf::PI * r * r * (2.0f * c->getHalfHeight()) + 4.0f / 3.0f * Mathf::PI * r * r * r;
        }
        // Other shapes, such as hulls, count as their bounding box, which is at least as large as
        // the shape itself.
        default: {
            btTransform id;
            id.setIdentity();
            btVector3 mn, mx;
            s->getAabb(id, mn, mx);
            btVector3 e = mx - mn;
            return e.x() * e.y() * e.z();
        }
    }
}

}  // namespace

// Members are destroyed in reverse order, so the world goes before the solver, broadphase,
// dispatcher and configuration it points to. Keep them declared ahead of it.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StepWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    // Bit b of collide[a] is set when layers a and b may touch. The table is kept symmetric,
    // because the filter reads the row of whichever proxy Bullet passes first.
    uint32_t collide[32];

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;  // parents before children after a sort
    uint64_t nextSeq = 1;
    // Asks the next sync to visit all colliders and bodies instead of just those under moved
    // transforms.
    bool dirty = true;
    bool orderDirty = false;
    uint64_t syncedStamp = ~uint64_t(0);
    uint64_t syncedLayers = ~uint64_t(0);
    // The number of the current pass. A syncMark_ equal to it means "seen in this pass", so marks
    // need no clearing between passes.
    uint64_t syncPass = 0;
    std::vector<Transform*> moved, walk;
    std::vector<Collider*> affected;

    // One contact point before grouping. a is the smaller instance id, so a pair has one key
    // whichever way round Bullet reports it.
    struct RawPoint {
        uint64_t a, b;
        Collider* ca;
        Collider* cb;
        ContactPoint cp;  // as side a sees it
    };
    std::vector<RawPoint> raw;
    std::vector<PairRecord> prev, cur;  // sorted by (a, b)
    // points holds the contacts of all current pairs back to back, and a PairRecord finds its part
    // by first and count. flipped is scratch space for one pair as seen from side b.
    std::vector<ContactPoint> points, flipped;
    std::vector<Ref<Component>> receivers;
    std::vector<size_t> exitIdx;
    std::vector<uint8_t> stayFlags;
    std::vector<uint8_t> activeScratch;
};

// ---------------------------------------------------------------- setup

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    std::fill(std::begin(m.collide), std::end(m.collide), ~0u);
    m.filter.collide = m.collide;
    // The filter has to be in place before anything is added, as pairs are tested when they are
    // created.
    m.broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&m.filter);
    m.world.setGravity(ToBt(kDefaultGravity));
    // Bullet then refreshes the boxes of active objects only, so code here that moves an object
    // calls updateSingleAabb itself.
    m.world.setForceUpdateAllAabbs(false);
    for (const auto& [a, b] : Settings::Get().ignoredLayerPairs) {
        int la = Settings::Get().LayerIndex(a), lb = Settings::Get().LayerIndex(b);
        // A misspelt layer name costs only its own pair; the remaining pairs still apply.
        if (la < 0 || lb < 0) {
            Log::Warning("physics: ignored layer pair \"" + a + "\" / \"" + b + "\" names an unknown layer");
            continue;
        }
        m.collide[la] &= ~(1u << lb);
        m.collide[lb] &= ~(1u << la);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The world does not own the components, so it clears their pointers back to it. Colliders go
    // first, because detaching one works through its owner_ and that body's compound.
    Impl& m = *impl_;
    for (Collider* c : std::vector<Collider*>(m.colliders)) {
        DetachCollider(c);
        c->world_ = nullptr;
        c->owner_ = nullptr;
    }
    for (Rigidbody* rb : m.bodies) {
        if (rb->inBullet_) m.world.removeRigidBody(rb->body_.get());
        rb->inBullet_ = false;
        rb->world_ = nullptr;
        rb->owned_.clear();
        rb->solids_.clear();
    }
}

PhysicsWorld& PhysicsWorld::Get() { return World::Current().Service<PhysicsWorld>(); }

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return impl_->world; }

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) {
    // A gravity that is not finite would spread into velocities and then positions, so the old
    // value stays.
    if (!AllFinite(g)) {
        Log::Warning("physics: gravity " + g.ToString() + " is not a number; kept");
        return;
    }
    impl_->world.setGravity(ToBt(g));
    // Sleeping bodies are not simulated, so without this wake a resting body would not react to
    // the new gravity.
    for (Rigidbody* rb : impl_->bodies)
        if (!rb->kinematic_ && rb->useGravity_) rb->body_->activate(true);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer outside 0..31 reports false here, while LayerIndex treats such a layer on a collider
    // as 0.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !(impl_->collide[a] & (1u << b));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("physics: IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                     ") names a layer outside 0..31");
        return;
    }
    Impl& m = *impl_;
    // Without a change there is nothing to refresh, which spares the costly re-adding below.
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        m.collide[a] &= ~(1u << b);
        m.collide[b] &= ~(1u << a);
    } else {
        m.collide[a] |= 1u << b;
        m.collide[b] |= 1u << a;
    }
    // Re-adding refreshes the broadphase pairs of everything on the two layers.
    const uint32_t bits = (1u << a) | (1u << b);
    for (Collider* c : m.colliders) {
        // Child colliders have no proxy of their own; the loop over bodies covers them.
        if (c->placement_ != Collider::Placement::Own || !c->inBullet_) continue;
        btBroadphaseProxy* p = c->object_->getBroadphaseHandle();
        if (!(uint32_t(p->m_collisionFilterGroup) & bits)) continue;
        // Read before the removal, which destroys the proxy that holds these values.
        int group = p->m_collisionFilterGroup, mask = p->m_collisionFilterMask;
        m.world.removeCollisionObject(c->object_.get());
        m.world.addCollisionObject(c->object_.get(), group, mask);
    }
    for (Rigidbody* rb : m.bodies) {
        if (!rb->inBullet_) continue;
        btBroadphaseProxy* p = rb->body_->getBroadphaseHandle();
        // A body's group is the union of its solids' layers, so one solid on either layer is
        // enough to refresh the whole body.
        if (!(uint32_t(p->m_collisionFilterGroup) & bits)) continue;
        int group = p->m_collisionFilterGroup, mask = p->m_collisionFilterMask;
        m.world.removeRigidBody(rb->body_.get());
        m.world.addRigidBody(rb->body_.get(), group, mask);
    }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    const PhysicsObjectTag* tag = TagOf(object);
    if (!tag) return nullptr;
    // An object made for one collider names it directly. For a compound, the child index picks
    // from solids_, which is why that list must keep the same order as the compound's children. An
    // index out of range, such as -1, falls back to the first solid.
    if (tag->collider) return tag->collider;
    const Rigidbody* rb = tag->body;
    if (!rb || rb->solids_.empty()) return nullptr;
    if (childIndex >= 0 && size_t(childIndex) < rb->solids_.size()) return rb->solids_[size_t(childIndex)];
    return rb->solids_.front();
}

// ---------------------------------------------------------------- bodies

namespace {

// Pose of a compound child in its owner's frame (rotated, not scaled), from the
// local poses between them, so a body moving does not change it.
void ChainPose(const Collider* c, const Transform* ownerT, Vector3 center, Vector3& pos, Quaternion& rot) {
    // Example without rotation: centre (1, 0, 0) on a child at (0, 2, 0) with scale 2 gives p =
    // (2, 2, 0), and an owner scale of 3 then gives pos = (6, 6, 0).
    Vector3 p = center;
    Quaternion q = Quaternion::identity();
    // Each turn carries the pose one level up, into the parent's space. For a collider on the
    // owner's own object the loop does not run, and just the owner's scale applies.
    for (const Transform* t = c->transform(); t && t != ownerT; t = t->parent()) {
        p = t->localRotation() * Vector3::Scale(t->localScale(), p) + t->localPosition();
        q = t->localRotation() * q;
    }
    // The body's frame holds position and rotation alone, so the owner's scale has to go into the
    // child's position here.
    pos = Vector3::Scale(ownerT->lossyScale(), p);
    rot = q;
}

// q and -q are the same rotation but count as different here, which costs no more than one extra
// refresh of the child transforms.
bool SamePose(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    return p0 == p1 && q0.x == q1.x && q0.y == q1.y && q0.z == q1.z && q0.w == q1.w;
}


}  // namespace

// Bullet puts a body's origin at its centre of mass. The Transform's pose times this frame gives
// Bullet's pose, and Bullet's pose times its inverse gives the Transform's.
btTransform PhysicsWorld::ComFrame(const Rigidbody& rb) { return ToBt(rb.comPos_, rb.comRot_); }

// Finds the nearest Rigidbody on the collider's object or above it. The world_ test makes timing
// matter: AddBody sets world_ before calling this, and RemoveBody clears it first so that the
// leaving body is skipped.
Rigidbody* PhysicsWorld::FindOwner(const Collider* c) const {
    for (const GameObject* go = c->gameObject(); go; go = go->ParentObject())
        for (const auto& comp : go->components())
            if (auto* rb = KindIndex::Cast<Rigidbody>(comp.get()); rb && rb->world_ == this) return rb;
    return nullptr;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    Impl& m = *impl_;
    rb->world_ = this;
    rb->listIndex_ = m.bodies.size();
    rb->seq_ = m.nextSeq++;
    m.bodies.push_back(rb);
    m.orderDirty = true;
    m.dirty = true;
    rb->depth_ = 0;
    // A root counts 0 and its grandchild 2. FullSync sorts by this to put parents before children.
    for (Transform* t = rb->transform()->parent(); t; t = t->parent()) ++rb->depth_;
    rb->ApplyGravityFlag();
    // Colliders below that now belong to this body move over.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>()) {
        // Colliders not registered yet are left alone; AddCollider finds their owner later.
        if (c->world_ != this) continue;
        Rigidbody* owner = FindOwner(c);
        // A collider under a nearer Rigidbody keeps that one, as does any whose owner is already
        // right.
        if (owner == c->owner_) continue;
        DetachCollider(c);
        c->owner_ = owner;
        PlaceCollider(c);
    }
    // Comes last because it ends in RebuildBody, which works from the solids placed above and adds
    // the body to Bullet.
    KinematicChanged(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    Impl& m = *impl_;
    if (rb->inBullet_) m.world.removeRigidBody(rb->body_.get());
    rb->inBullet_ = false;
    size_t i = rb->listIndex_;
    if (i < m.bodies.size() && m.bodies[i] == rb) {
        // The last body fills the hole, so removal needs no shifting: [A, B, C] without A becomes
        // [C, B]. That breaks the parent-first order, hence orderDirty.
        m.bodies[i] = m.bodies.back();
        m.bodies[i]->listIndex_ = i;
        m.bodies.pop_back();
        m.orderDirty = true;
    }
    rb->world_ = nullptr;
    // A copy, because DetachCollider erases from owned_ while the loop runs.
    std::vector<Collider*> owned = rb->owned_;
    for (Collider* c : owned) {
        DetachCollider(c);
        // With world_ already null, this finds the next body further up, or null, in which case
        // the collider becomes static.
        c->owner_ = FindOwner(c);
        PlaceCollider(c);
    }
    rb->owned_.clear();
    rb->solids_.clear();
    m.dirty = true;
}

void PhysicsWorld::KinematicChanged(Rigidbody* rb) {
    Impl& m = *impl_;
    // The body leaves Bullet before its mass and flags change. PoseBody, at the end of
    // RebuildBody, adds it back with the new state.
    if (rb->inBullet_) m.world.removeRigidBody(rb->body_.get());
    rb->inBullet_ = false;
    btRigidBody* b = rb->body_.get();
    if (rb->kinematic_) {
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The forced form is needed because Bullet's plain setActivationState does not leave
        // DISABLE_DEACTIVATION, the state a kinematic body was in.
        b->forceActivationState(ACTIVE_TAG);
        b->setDeactivationTime(0);
    }
    // Mesh colliders switch between triangle mesh and hull.
    std::vector<Collider*> owned = rb->owned_;
    for (Collider* c : owned) {
        // Colliders without a shape are tried again too, since one that failed in the old mode may
        // build in the new one.
        if (c->placement_ == Collider::Placement::None || c->WantsTriangleMesh(!rb->kinematic_) != c->concave_) {
            DetachCollider(c);
            c->owner_ = rb;
            PlaceCollider(c);
        }
    }
    RebuildBody(rb);
}

// Only marks the body, so several collider changes cost one rebuild in the next FullSync.
// RemoveBody clears world_ first, so the detach calls it makes stop at the test below.
void PhysicsWorld::MassChanged(Rigidbody* rb) {
    if (rb->world_ != this) return;
    rb->massDirty_ = true;
    impl_->dirty = true;
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    rb->massDirty_ = false;
    rb->posesDirty_ = false;
    // Mass spreads over the solids by volume: centre of mass and principal axes.
    const float mass = rb->mass_;
    const size_t n = rb->solids_.size();
    Vector3 com = Vector3::zero();
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    // The inertia of a unit cube of this mass, m * (1 + 1) / 12, for a body without solids. Mass 6
    // gives 1 on each axis.
    btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);
    if (n > 0) {
        std::vector<float> weight(n);
        std::vector<btVector3> centre(n);
        std::vector<btTransform> local(n);
        float total = 0;
        for (size_t i = 0; i < n; ++i) {
            const Collider* c = rb->solids_[i];
            local[i] = ToBt(c->localPos_, c->localRot_);
            btVector3 mn, mx;
            c->shape_->getAabb(local[i], mn, mx);
            // The middle of the shape's box in the owner's frame stands for the shape's centre of
            // mass.
            centre[i] = (mn + mx) * 0.5f;
            weight[i] = std::max(0.0f, ShapeVolume(c->shape_.get()));
            total += weight[i];
        }
        btVector3 sum(0, 0, 0);
        for (size_t i = 0; i < n; ++i) {
            // Volumes become fractions of the whole, or equal shares when no shape has volume.
            // Volumes 1 and 3 with centres at x = 0 and x = 4 give weights 0.25 and 0.75, and a
            // centre of mass at x = 3.
            weight[i] = total > 0 ? weight[i] / total : 1.0f / float(n);
            sum += centre[i] * weight[i];
        }
        com = FromBt(sum);
        btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (size_t i = 0; i < n; ++i) {
            const float mi = mass * weight[i];
            btVector3 li(0, 0, 0);
            rb->solids_[i]->shape_->calculateLocalInertia(mi, li);
            const btMatrix3x3& r = local[i].getBasis();
            // Turns the shape's diagonal inertia from its own axes to the owner's, as R * I * R
            // transposed.
            btMatrix3x3 j = r.scaled(li) * r.transpose();
            btVector3 d = centre[i] - sum;
            const float d2 = d.length2();
            // Parallel axis theorem: moves the inertia from the shape's centre to the common
            // centre of mass. With mi = 2 and d = (3, 0, 0) it adds 18 to yy and zz and nothing to
            // xx.
            for (int a = 0; a < 3; ++a)
                for (int k = 0; k < 3; ++k) j[a][k] += mi * ((a == k ? d2 : 0.0f) - d[a] * d[k]);
            tensor[0] += j[0];
            tensor[1] += j[1];
            tensor[2] += j[2];
        }
        // Bullet takes only a diagonal inertia. This leaves the principal moments on the diagonal
        // and their axes in basis, which becomes the rotation of the centre-of-mass frame.
        tensor.diagonalize(basis, btScalar(0.00001), 20);
        inertia.setValue(tensor[0][0], tensor[1][1], tensor[2][2]);
    }
    // Bullet reads a zero moment as one that cannot turn, so each axis keeps at least a tiny
    // value: 2e-6 for mass 2.
    const float floor = 1e-6f * std::max(mass, 1e-6f);
    inertia.setValue(std::max(inertia.x(), floor), std::max(inertia.y(), floor), std::max(inertia.z(), floor));
    btQuaternion q;
    basis.getRotation(q);
    rb->comRot_ = FromBt(q).normalized();
    // A centre set by the user replaces the computed position, while the axes still come from the
    // solids.
    rb->comPos_ = rb->userCom_ ? rb->userComPos_ : com;
    rb->inertia_ = FromBt(inertia);
    // Needs the new comPos_ and comRot_, as children are stored relative to that frame.
    UpdateChildTransforms(rb);

    btRigidBody* b = rb->body_.get();
    if (rb->kinematic_) {
        // Bullet marks a body of zero mass as static, so the next statement clears that flag and
        // sets the kinematic one.
        b->setMassProps(0, btVector3(0, 0, 0));
        b->setCollisionFlags((b->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        b->setMassProps(mass, inertia);
        b->setCollisionFlags(b->getCollisionFlags() &
                             ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    }
    b->updateInertiaTensor();
    rb->ApplyFactors();
    // Even with an unmoved Transform, a new centre of mass shifts the origin of Bullet's body, so
    // it has to be posed again.
    PoseBody(rb);
}

void PhysicsWorld::UpdateChildTransforms(Rigidbody* rb) {
    rb->posesDirty_ = false;
    // Children are given relative to the centre of mass: with it at (0, 1, 0) and no rotation, a
    // solid at (0, 3, 0) becomes a child at (0, 2, 0).
    btTransform inv = ComFrame(*rb).inverse();
    btCompoundShape* cs = rb->compound_.get();
    for (size_t i = 0; i < rb->solids_.size(); ++i) {
        const Collider* c = rb->solids_[i];
        // The false puts off recomputing the compound's box, which is done once after the loop.
        cs->updateChildTransform(int(i), inv * ToBt(c->localPos_, c->localRot_), false);
    }
    cs->recalculateLocalAabb();
    uint32_t group = 0;
    for (const Collider* c : rb->solids_) group |= LayerBit(c->layer_);
    if (rb->inBullet_) {
        btBroadphaseProxy* p = rb->body_->getBroadphaseHandle();
        // The group belongs to the proxy and the pairs were made under it, so a new set of layers
        // takes a removal and a re-add.
        if (uint32_t(p->m_collisionFilterGroup) != group) {
            impl_->world.removeRigidBody(rb->body_.get());
            impl_->world.addRigidBody(rb->body_.get(), int(group), kBodyFlag);
        } else {
            impl_->world.updateSingleAabb(rb->body_.get());
        }
    }
}

void PhysicsWorld::PoseBody(Rigidbody* rb) {
    Impl& m = *impl_;
    Transform* t = rb->transform();
    // Noted before the check for bad numbers, so a bad pose is not tried again until the Transform
    // changes.
    rb->stamp_ = t->worldStamp();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    btRigidBody* b = rb->body_.get();
    if (!AllFinite(p) || !AllFinite(q)) {
        // badPose_ limits the warning to one until a good pose has been seen.
        if (!rb->badPose_)
            Log::Warning("physics: " + Describe(rb) + " has a position or rotation that is not a number; left out");
        rb->badPose_ = true;
        if (rb->inBullet_) m.world.removeRigidBody(b);
        rb->inBullet_ = false;
        return;
    }
    rb->badPose_ = false;
    btTransform w = ToBt(p, q) * ComFrame(*rb);
    b->setWorldTransform(w);
    // With both poses equal, Bullet sees a teleport and not a movement, so a kinematic body gains
    // no velocity from it.
    b->setInterpolationWorldTransform(w);
    if (!rb->kinematic_) b->activate(true);
    if (!rb->inBullet_) {
        uint32_t group = 0;
        for (const Collider* c : rb->solids_) group |= LayerBit(c->layer_);
        // A body without solids has group 0, which no layer test can match, so it forms no pairs.
        m.world.addRigidBody(b, int(group), kBodyFlag);
        rb->inBullet_ = true;
        if (!rb->kinematic_) b->activate(true);
    } else {
        m.world.updateSingleAabb(b);
    }
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider* c) {
    Impl& m = *impl_;
    c->world_ = this;
    c->listIndex_ = m.colliders.size();
    m.colliders.push_back(c);
    // Stamp and layer are noted as of this placement, so the next SyncCollider finds nothing to do
    // unless one changes again.
    c->stamp_ = c->transform()->worldStamp();
    c->layer_ = c->gameObject()->layer();
    c->owner_ = FindOwner(c);
    PlaceCollider(c);
    m.dirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    Impl& m = *impl_;
    // Detaching needs owner_ to reach the compound, so it comes before the pointers are cleared.
    DetachCollider(c);
    size_t i = c->listIndex_;
    if (i < m.colliders.size() && m.colliders[i] == c) {
        m.colliders[i] = m.colliders.back();
        m.colliders[i]->listIndex_ = i;
        m.colliders.pop_back();
    }
    c->world_ = nullptr;
    c->owner_ = nullptr;
    m.dirty = true;
}

// Expects a detached collider whose owner_ is already set. Ends in one of three states: None when
// no shape could be built, Child inside the owner's compound, or Own with a separate collision
// object.
void PhysicsWorld::PlaceCollider(Collider* c) {
    Rigidbody* o = c->owner_;
    if (o) o->owned_.push_back(c);
    c->tag_ = PhysicsObjectTag{c, o};
    c->placement_ = Collider::Placement::None;
    // The argument is true under a dynamic body. A collider that then declines a triangle mesh is
    // built convex.
    const bool concave = c->WantsTriangleMesh(o && !o->kinematic_);
    const Collider::WorldPose wp = c->worldPose();
    // Scale is built into the shape, so SyncCollider compares with this value to know when to
    // build it again.
    c->builtScale_ = wp.scale;
    std::string why;
    std::unique_ptr<btCollisionShape> shape;
    if (!AllFinite(wp.center) || !AllFinite(wp.rotation) || !AllFinite(wp.scale))
        why = "has a position, rotation or scale that is not a number";
    else
        shape = c->BuildShape(wp.scale, !concave, why);
    if (!shape) {
        // The same failure is logged once, and again only after the reason changes. The collider
        // stays in owned_ with placement None, so a later move or a kinematic change retries it.
        if (!why.empty() && why != c->lastError_) Log::Warning("physics: " + Describe(c) + " " + why + "; left out");
        c->lastError_ = why;
        return;
    }
    c->lastError_.clear();
    c->shape_ = std::move(shape);
    c->concave_ = concave;
    c->shape_->setUserPointer(c);
    if (o && !c->isTrigger_ && !concave) {
        c->placement_ = Collider::Placement::Child;
        ChainPose(c, o->transform(), c->localCenter(), c->localPos_, c->localRot_);
        // Appended to solids_ and to the compound together, so an index means the same child in
        // both.
        o->solids_.push_back(c);
        btTransform inv = ComFrame(*o).inverse();
        o->compound_->addChildShape(inv * ToBt(c->localPos_, c->localRot_), c->shape_.get());
        o->body_->activate(true);
        // The current centre-of-mass frame serves for now; the rebuild this asks for works out a
        // new one and moves the children to suit.
        MassChanged(o);
        return;
    }
    c->placement_ = Collider::Placement::Own;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c->shape_.get());
    // Bullet keeps this address, so tag_ must stay in place inside the collider for as long as the
    // object exists.
    obj->setUserPointer(&c->tag_);
    obj->setFriction(kFriction);
    int flags = obj->getCollisionFlags();
    // With an owner the object follows a moving body and is kinematic; without one it is static.
    flags |= o ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Bullet skips pairs in which both sides are inactive. An object that follows a body therefore
    // stays active, while a static one counts as asleep.
    obj->forceActivationState(o ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    obj->setWorldTransform(ToBt(wp.center, wp.rotation));
    c->object_ = std::move(obj);
    c->inBullet_ = false;
    AddOwnObject(c);
}

void PhysicsWorld::AddOwnObject(Collider* c) {
    Impl& m = *impl_;
    // Not a Bullet collision mask: these are the flags PairFilter reads.
    const int mask = (c->isTrigger_ ? kTriggerFlag : 0) | (c->owner_ ? kBodyFlag : 0);
    m.world.addCollisionObject(c->object_.get(), int(LayerBit(c->layer_)), mask);
    c->inBullet_ = true;
    // A static solid may appear where bodies are asleep, and they have to wake to notice it.
    if (!c->isTrigger_ && !c->owner_) Wake(c->object_.get());
}

// Uses the box stored in the proxy, so a call before the box is updated reaches the old place and
// a call after it the new one.
void PhysicsWorld::Wake(const btCollisionObject* o) {
    if (!o->getBroadphaseHandle()) return;
    WakeCallback cb;
    impl_->broadphase.aabbTest(o->getBroadphaseHandle()->m_aabbMin, o->getBroadphaseHandle()->m_aabbMax, cb);
}

// Undoes PlaceCollider but leaves owner_ as it was, so callers set a new owner, if any, between
// the two calls.
void PhysicsWorld::DetachCollider(Collider* c) {
    Impl& m = *impl_;
    Rigidbody* o = c->owner_;
    if (c->placement_ == Collider::Placement::Own) {
        if (c->inBullet_) {
            // Must come before the removal, which destroys the proxy holding the box.
            if (!c->isTrigger_) Wake(c->object_.get());
            m.world.removeCollisionObject(c->object_.get());
        }
        c->inBullet_ = false;
        c->object_.reset();
    } else if (c->placement_ == Collider::Placement::Child && o) {
        auto it = std::find(o->solids_.begin(), o->solids_.end(), c);
        if (it != o->solids_.end()) {
            // Bullet swaps the last child into the hole; the list mirrors it.
            size_t i = size_t(it - o->solids_.begin());
            o->compound_->removeChildShapeByIndex(int(i));
            o->solids_[i] = o->solids_.back();
            o->solids_.pop_back();
        }
        o->body_->activate(true);
        MassChanged(o);
    }
    if (o) o->owned_.erase(std::remove(o->owned_.begin(), o->owned_.end(), c), o->owned_.end());
    // Freed last, because the collision object or compound pointed to this shape until now.
    c->shape_.reset();
    c->placement_ = Collider::Placement::None;
}

// Rebuilds the collider under the same owner. The dirty flag makes the next Sync run even when no
// Transform has moved.
void PhysicsWorld::ShapeChanged(Collider* c) {
    DetachCollider(c);
    PlaceCollider(c);
    impl_->dirty = true;
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Sync() {
    Impl& m = *impl_;
    // The quick way out for repeated calls: no pending change and no Transform moved since the
    // last pass.
    if (!m.dirty && Transform::globalStamp() == m.syncedStamp) return;
    FullSync();
}

void PhysicsWorld::FullSync() {
    Impl& m = *impl_;
    // Only what lies under a moved transform can be out of date, unless colliders
    // came or went, a layer changed, or the moved list is not whole.
    const bool whole = Transform::TakeMoved(this, m.moved);
    const bool all = m.dirty || !whole || GameObject::layerStamp() != m.syncedLayers;
    // Cleared before the work, so a change requested during the pass stays pending for the next
    // one.
    m.dirty = false;
    m.syncedLayers = GameObject::layerStamp();
    const uint64_t pass = ++m.syncPass;
    if (all) {
        // Colliders come before bodies, because syncing them sets the massDirty_ and posesDirty_
        // flags that the body loop settles.
        for (size_t i = 0; i < m.colliders.size(); ++i) SyncCollider(m.colliders[i]);
    } else {
        MarkMoved(pass);
        for (Collider* c : m.affected) SyncCollider(c);
    }
    if (m.orderDirty) {
        std::sort(m.bodies.begin(), m.bodies.end(), [](const Rigidbody* a, const Rigidbody* b) {
            // At equal depth the order of adding decides, so the result does not depend on the
            // swaps made by removals.
            return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->seq_ < b->seq_;
        });
        for (size_t i = 0; i < m.bodies.size(); ++i) m.bodies[i]->listIndex_ = i;
        m.orderDirty = false;
    }
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        Rigidbody* rb = m.bodies[i];
        if (rb->massDirty_) {
            // The rebuild also refreshes the children and the pose, so the checks below are not
            // needed.
            RebuildBody(rb);
            continue;
        }
        if (rb->posesDirty_) UpdateChildTransforms(rb);
        if (!all && rb->syncMark_ != pass) continue;
        Transform* t = rb->transform();
        if (t->worldStamp() != rb->stamp_) {
            // Reparenting also moves a Transform, so this is where a changed depth is noticed.
            int depth = 0;
            for (Transform* p = t->parent(); p; p = p->parent()) ++depth;
            if (depth != rb->depth_) {
                rb->depth_ = depth;
                m.orderDirty = true;
            }
            PoseBody(rb);
        }
    }
    m.syncedStamp = Transform::globalStamp();
}

// Marks the listed colliders and bodies under the moved transforms; the colliders
// go to `affected` in list order, the order a whole pass syncs them in.
void PhysicsWorld::MarkMoved(uint64_t pass) {
    Impl& m = *impl_;
    m.affected.clear();
    for (Transform* root : m.moved) {
        if (!root) continue;
        // An explicit stack walks the whole subtree, since everything below a moved transform
        // moves with it.
        m.walk.assign(1, root);
        while (!m.walk.empty()) {
            Transform* t = m.walk.back();
            m.walk.pop_back();
            m.walk.insert(m.walk.end(), t->children().begin(), t->children().end());
            const GameObject* go = t->gameObject();
            if (!go) continue;
            for (const auto& comp : go->components()) {
                if (auto* c = KindIndex::Cast<Collider>(comp.get())) {
                    // The mark keeps a collider from being listed twice when one moved transform
                    // lies under another. The index test leaves out colliders not registered in
                    // this world.
                    if (c->syncMark_ != pass && c->listIndex_ < m.colliders.size() && m.colliders[c->listIndex_] == c) {
                        c->syncMark_ = pass;
                        m.affected.push_back(c);
                    }
                } else if (auto* rb = KindIndex::Cast<Rigidbody>(comp.get())) {
                    if (rb->listIndex_ < m.bodies.size() && m.bodies[rb->listIndex_] == rb) rb->syncMark_ = pass;
                }
            }
        }
    }
    std::sort(m.affected.begin(), m.affected.end(),
              [](const Collider* a, const Collider* b) { return a->listIndex_ < b->listIndex_; });
}

void PhysicsWorld::SyncCollider(Collider* c) {
    Impl& m = *impl_;
    const uint64_t st = c->transform()->worldStamp();
    const int layer = c->gameObject()->layer();
    if (st == c->stamp_ && layer == c->layer_) return;
    const bool moved = st != c->stamp_;
    const bool relayered = layer != c->layer_;
    c->stamp_ = st;
    c->layer_ = layer;
    if (moved) {
        Rigidbody* o = FindOwner(c);
        Collider::WorldPose wp = c->worldPose();
        // The shape is built again when the owner or scale changed. A collider that had no shape
        // is tried again as well.
        if (o != c->owner_ || !(wp.scale == c->builtScale_) || c->placement_ == Collider::Placement::None) {
            DetachCollider(c);
            c->owner_ = o;
            PlaceCollider(c);
            return;
        }
        if (c->placement_ == Collider::Placement::Own) {
            btCollisionObject* obj = c->object_.get();
            if (!AllFinite(wp.center) || !AllFinite(wp.rotation)) {
                if (!c->badPose_)
                    Log::Warning("physics: " + Describe(c) + " has a position or rotation that is not a number; left out");
                c->badPose_ = true;
                if (c->inBullet_) m.world.removeCollisionObject(obj);
                c->inBullet_ = false;
                return;
            }
            c->badPose_ = false;
            const bool wakes = !c->isTrigger_ && !c->owner_;
            // Wakes bodies around the old place, such as those resting on it; the call after the
            // box update does the same for the new place.
            if (c->inBullet_ && wakes) Wake(obj);
            obj->setWorldTransform(ToBt(wp.center, wp.rotation));
            if (!c->inBullet_) {
                AddOwnObject(c);
                return;
            }
            m.world.updateSingleAabb(obj);
            if (wakes) Wake(obj);
        } else if (c->placement_ == Collider::Placement::Child) {
            Vector3 p;
            Quaternion q;
            // The chain covers only the levels between collider and owner, so moving the body
            // alone gives the same pose and marks nothing.
            ChainPose(c, c->owner_->transform(), c->localCenter(), p, q);
            if (!AllFinite(p) || !AllFinite(q)) {
                if (!c->badPose_)
                    Log::Warning("physics: " + Describe(c) + " has a position or rotation that is not a number; left out");
                c->badPose_ = true;
                // Leaves placement None, so the next move of the Transform goes through
                // PlaceCollider again.
                DetachCollider(c);
                return;
            }
            c->badPose_ = false;
            if (!SamePose(p, q, c->localPos_, c->localRot_)) {
                c->localPos_ = p;
                c->localRot_ = q;
                c->owner_->posesDirty_ = true;
            }
        }
    }
    if (relayered) {
        if (c->placement_ == Collider::Placement::Own && c->inBullet_) {
            // The proxy's group is fixed when it is added, so a new layer needs a re-add.
            m.world.removeCollisionObject(c->object_.get());
            c->inBullet_ = false;
            AddOwnObject(c);
        } else if (c->placement_ == Collider::Placement::Child) {
            // UpdateChildTransforms also recomputes the body's group from its solids' layers.
            c->owner_->posesDirty_ = true;
        }
    }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::ApplyMoves() {
    Impl& m = *impl_;
    for (Rigidbody* rb : m.bodies) {
        if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
        Transform* t = rb->transform();
        // A teleport made earlier this step comes first, so the move starts there.
        if (rb->inBullet_ && !rb->massDirty_ && t->worldStamp() != rb->stamp_) PoseBody(rb);
        // When just one half was requested, the other keeps the Transform's present value.
        const Vector3 p = rb->hasMovePosition_ ? rb->movePosition_ : t->position();
        const Quaternion q = rb->hasMoveRotation_ ? rb->moveRotation_ : t->rotation();
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        t->SetPositionAndRotation(p, q);
        if (!rb->inBullet_ || rb->massDirty_) continue;  // the sync places it
        btRigidBody* b = rb->body_.get();
        btTransform w = ToBt(p, q) * ComFrame(*rb);
        b->setWorldTransform(w);
        if (!rb->kinematic_) {
            // Kinematic bodies keep the old pose as the step's start, which gives
            // them the velocity of the move.
            b->setInterpolationWorldTransform(w);
            b->activate(true);
        }
        m.world.updateSingleAabb(b);
        // Tells FullSync this pose is already applied. Otherwise PoseBody would run and reset the
        // start pose, and a kinematic body would lose the velocity of its move.
        rb->stamp_ = t->worldStamp();
    }
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    Impl& m = *impl_;
    ApplyMoves();
    FullSync();
    std::vector<uint8_t>& wasActive = m.activeScratch;
    wasActive.assign(m.bodies.size(), 0);
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        Rigidbody* rb = m.bodies[i];
        // Taken before the solver changes it, so collision events can report the speed at impact
        // and not the speed after the bounce.
        rb->preStepVelocity_ = FromBt(rb->body_->getLinearVelocity());
        wasActive[i] = rb->inBullet_ && rb->body_->isActive();
    }
    // With 0 substeps Bullet advances by exactly dt once, without splitting or saving up time.
    m.world.stepSimulation(dt, 0);
    // Parents first, so a child's pose is written after its parent moved it.
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        Rigidbody* rb = m.bodies[i];
        if (!rb->inBullet_) continue;
        if (rb->kinematic_) {
            // Bullet derives a kinematic body's velocity from its move during the step, so it is
            // known only now.
            rb->preStepVelocity_ = FromBt(rb->body_->getLinearVelocity());
            continue;
        }
        // A body asleep both before and after has not moved, and writing its Transform would only
        // raise stamps. One that fell asleep in this step is still written.
        if (!wasActive[i] && !rb->body_->isActive()) continue;
        btTransform w = rb->body_->getWorldTransform() * ComFrame(*rb).inverse();
        Transform* t = rb->transform();
        t->SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()).normalized());
        // Keeps the next sync from taking this write for a move made by game code.
        rb->stamp_ = t->worldStamp();
    }
    // Bullet computed the boxes before integrating; queries until the next step
    // need them where the bodies are now.
    m.world.updateAabbs();
    CollectPairs();
    // Delivery comes last, so handlers see poses and boxes as they are after the step.
    DeliverEvents();
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::CollectPairs() {
    Impl& m = *impl_;
    m.raw.clear();
    m.cur.clear();
    m.points.clear();
    const int nm = m.dispatcher.getNumManifolds();
    for (int i = 0; i < nm; ++i) {
        const btPersistentManifold* mf = m.dispatcher.getManifoldByIndexInternal(i);
        const int np = mf->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = mf->getBody0();
        const btCollisionObject* o1 = mf->getBody1();
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = mf->getContactPoint(j);
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // A body with solids on layers 3 and 5 passes the pair filter if either may touch the
            // other side, so points of the forbidden solid are dropped here.
            if (!(m.collide[LayerIndex(c0->layer_)] & LayerBit(c1->layer_))) continue;
            Impl::RawPoint r;
            r.cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            r.cp.separation = pt.getDistance();
            const Vector3 n = FromBt(pt.m_normalWorldOnB);  // points from B toward A
            const uint64_t id0 = c0->instanceId(), id1 = c1->instanceId();
            // The smaller id becomes side a: for 12 against 7, the collider with 7 is a and the
            // normal is turned over, so it points toward a in both cases.
            if (id0 < id1) {
                r.a = id0, r.b = id1, r.ca = c0, r.cb = c1;
                r.cp.normal = n;
            } else {
                r.a = id1, r.b = id0, r.ca = c1, r.cb = c0;
                r.cp.normal = -n;
            }
            r.cp.thisCollider = r.ca;
            r.cp.otherCollider = r.cb;
            m.raw.push_back(r);
        }
    }
    // Brings the points of a pair together, even from several manifolds. The stable sort keeps
    // them in the order they were collected.
    std::stable_sort(m.raw.begin(), m.raw.end(), [](const Impl::RawPoint& x, const Impl::RawPoint& y) {
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    });
    auto wasTouching = [&](uint64_t a, uint64_t b) {
        // Binary search works because prev was built in the same (a, b) order.
        auto it = std::lower_bound(m.prev.begin(), m.prev.end(), std::make_pair(a, b),
                                   [](const PairRecord& p, const std::pair<uint64_t, uint64_t>& k) {
                                       return p.a != k.first ? p.a < k.first : p.b < k.second;
                                   });
        return it != m.prev.end() && it->a == a && it->b == b;
    };
    for (size_t s = 0; s < m.raw.size();) {
        size_t e = s;
        bool overlapping = false;
        while (e < m.raw.size() && m.raw[e].a == m.raw[s].a && m.raw[e].b == m.raw[s].b) {
            overlapping |= m.raw[e].cp.separation <= 0.0f;
            ++e;
        }
        // Touching starts at overlap and lasts while Bullet keeps the contact.
        if (overlapping || wasTouching(m.raw[s].a, m.raw[s].b)) {
            PairRecord p;
            p.a = m.raw[s].a;
            p.b = m.raw[s].b;
            p.ca = m.raw[s].ca;
            p.cb = m.raw[s].cb;
            p.trigger = m.raw[s].ca->isTrigger_ || m.raw[s].cb->isTrigger_;
            // An index and not a pointer, because points may still grow and move in memory.
            p.first = m.points.size();
            for (size_t k = s; k < e; ++k) m.points.push_back(m.raw[k].cp);
            p.count = e - s;
            m.cur.push_back(std::move(p));
        }
        s = e;
    }
}

namespace {
// Asked right before each call, because an earlier handler may have destroyed the component or
// switched its object off.
bool Receives(const Component* c) {
    if (!c || (c->engineFlags & Component::kDestroyCalled) || !(c->engineFlags & Component::kAwoken)) return false;
    return c->gameObject() && c->gameObject()->activeInHierarchy() && !KindIndex::Cast<const Transform>(c);
}
}  // namespace

void PhysicsWorld::DeliverEvents() {
    Impl& m = *impl_;
    m.stayFlags.assign(m.cur.size(), 0);
    m.exitIdx.clear();
    size_t i = 0, j = 0;
    // Walks both sorted lists side by side. With prev (1,2), (1,5) and cur (1,5), (3,4), the pair
    // (1,2) exits, (1,5) stays and (3,4) enters.
    while (i < m.prev.size() || j < m.cur.size()) {
        const bool prevFirst =
            j == m.cur.size() ||
            (i < m.prev.size() && (m.prev[i].a != m.cur[j].a ? m.prev[i].a < m.cur[j].a : m.prev[i].b < m.cur[j].b));
        if (prevFirst) {
            m.exitIdx.push_back(i++);
        } else if (i < m.prev.size() && m.prev[i].a == m.cur[j].a && m.prev[i].b == m.cur[j].b) {
            m.stayFlags[j++] = 1;
            ++i;
        } else {
            ++j;
        }
    }
    // This step's pairs become the reference for the next one. Calls may run any
    // game code but never a step, so both lists stay put while they run.
    std::swap(m.prev, m.cur);
    // After the swap cur holds the last step's pairs, which the exit indices refer to, and prev
    // holds this step's, which match stayFlags.
    for (size_t k : m.exitIdx) Deliver(m.cur[k], kExit);
    for (size_t k = 0; k < m.prev.size(); ++k) Deliver(m.prev[k], m.stayFlags[k] ? kStay : kEnter);
}

void PhysicsWorld::Deliver(const PairRecord& pair, int phase) {
    Impl& m = *impl_;
    Collider* a = pair.ca.get();
    Collider* b = pair.cb.get();
    // If either collider has been destroyed, the pair gets no event, not even an exit.
    if (!a || !b) return;
    std::span<const ContactPoint> forA, forB;
    // An exiting pair's first and count refer to the last step's points, which CollectPairs has
    // already cleared, so it gets no contacts; neither do triggers.
    if (!pair.trigger && phase != kExit) {
        forA = std::span<const ContactPoint>(m.points.data() + pair.first, pair.count);
        m.flipped.assign(forA.begin(), forA.end());
        for (ContactPoint& cp : m.flipped) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
        forB = m.flipped;
    }
    DeliverSide(pair, a, b, phase, forA);
    // Checked again, because handlers on the first side may have destroyed either collider.
    if (pair.ca && pair.cb) DeliverSide(pair, b, a, phase, forB);
}

void PhysicsWorld::DeliverSide(const PairRecord& pair, Collider* self, Collider* other, int phase,
                               std::span<const ContactPoint> contacts) {
    Impl& m = *impl_;
    GameObject* objects[2] = {self->gameObject(), nullptr};
    // The body's object hears about contacts of its child colliders too. When both are the same
    // object it is listed once, so it is not told twice.
    if (Rigidbody* rb = self->owner_; rb && rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
    for (GameObject* go : objects) {
        if (!go) continue;
        m.receivers.clear();
        // A copy of the list, because a handler may add or remove components while the calls run.
        for (const auto& comp : go->components()) m.receivers.push_back(comp.get());
        for (size_t i = 0; i < m.receivers.size(); ++i) {
            if (!pair.ca || !pair.cb) return;  // a side went away during a call
            Component* c = m.receivers[i].get();
            if (!Receives(c)) continue;
            if (pair.trigger) {
                if (phase == kEnter) c->OnTriggerEnter(other);
                else if (phase == kStay) c->OnTriggerStay(other);
                else c->OnTriggerExit(other);
                continue;
            }
            Collision col;
            col.collider = other;
            col.rigidbody = other->owner_;
            col.gameObject = other->owner_ ? other->owner_->gameObject() : other->gameObject();
            // A collider without a body counts as standing still. For a self that falls at (0, -5,
            // 0) onto a static floor, the relative velocity is (0, 5, 0).
            const Vector3 vSelf = self->owner_ ? self->owner_->preStepVelocity_ : Vector3::zero();
            const Vector3 vOther = other->owner_ ? other->owner_->preStepVelocity_ : Vector3::zero();
            col.relativeVelocity = vOther - vSelf;
            // A view into points or flipped, both of which are reused, so the contacts hold good
            // only during the call.
            col.contacts = contacts;
            if (phase == kEnter) c->OnCollisionEnter(col);
            else if (phase == kStay) c->OnCollisionStay(col);
            else c->OnCollisionExit(col);
        }
    }
}

}  // namespace eng
