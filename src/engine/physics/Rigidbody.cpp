/*
 * Wraps one btRigidBody and keeps the component's own settings in step with it. Setters check
 * their input, store it, then push it to Bullet or tell the PhysicsWorld in world_; while world_
 * is null, only the stored values and the Bullet object change. Mass properties are rebuilt
 * lazily: code that needs the centre of mass or the inertia first calls RebuildBody when
 * massDirty_ is set. Velocities live only in the Bullet body, and forces go straight to it, while
 * move targets wait in fields for the world's step.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Transform.h"
#include "platform/Log.h"

namespace eng {

namespace {
// Wraps a setter as a field reader, so loaded values pass the same checks and reach Bullet the
// same way as values set from code. An unreadable value returns false before the setter runs and
// leaves the body as it was.
template <class T, class Set> auto Setter(Set set) {
    return [set](Rigidbody& rb, const nlohmann::json& j, FieldContext& ctx) {
        T v{};
        if (!FieldCodec<T>::Read(j, v, ctx)) return false;
        (rb.*set)(v);
        // True means the value could be read, not that it was taken: a mass of -1 is logged and
        // refused by SetMass, yet still ends here.
        return true;
    };
}
const Vector3 kDefaultGravity(0.0f, -9.81f, 0.0f);
}  // namespace

TG_REGISTER_COMPONENT(Rigidbody, k) {
    k.FieldFn("mass", Setter<float>(&Rigidbody::SetMass));
    k.FieldFn("drag", Setter<float>(&Rigidbody::SetDrag));
    k.FieldFn("angularDrag", Setter<float>(&Rigidbody::SetAngularDrag));
    k.FieldFn("isKinematic", Setter<bool>(&Rigidbody::SetKinematic));
    k.FieldFn("useGravity", Setter<bool>(&Rigidbody::SetUseGravity));
    k.FieldFn("constraints", [](Rigidbody& rb, const nlohmann::json& j, FieldContext& ctx) {
        int v = 0;
        if (!FieldCodec<int>::Read(j, v, ctx)) return false;
        // Bits outside FreezeAll (126) are dropped, so 113 becomes 112, which is FreezeRotation.
        rb.SetConstraints(static_cast<RigidbodyConstraints>(v & static_cast<int>(RigidbodyConstraints::FreezeAll)));
        return true;
    });
    k.FieldFn("centerOfMass", Setter<Vector3>(&Rigidbody::SetCenterOfMass));
}

Rigidbody::Rigidbody() {
    // The body below holds a bare pointer to this shape. compound_ is declared before body_, so it
    // is destroyed after it; keep that order.
    compound_ = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), ToBt(inertia_ * (mass_ / 6.0f)));
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    info.m_linearDamping = 0.0f;  // drag is ours (PhysicsWorld)
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    body_ = std::make_unique<btRigidBody>(info);
    // Stores the same inertia the body was just built with: 1/6 per axis at mass 1, that of a
    // solid unit cube. SetMass scales from this value, so the two must agree.
    inertia_ = inertia_ * (mass_ / 6.0f);
    tag_ = PhysicsObjectTag{nullptr, this};
    // Bullet keeps only the address, so the tag has to be a member that stays in place as long as
    // the body is in use.
    body_->setUserPointer(&tag_);
}

Rigidbody::~Rigidbody() {
    // Members are destroyed after this body runs, so the world is told to drop the body while
    // body_ and compound_ still exist.
    if (world_) world_->RemoveBody(this);
}

Rigidbody* Rigidbody::GetOrAdd(GameObject* go) {
    if (!go) return nullptr;
    if (Rigidbody* rb = go->GetComponent<Rigidbody>()) return rb;
    return go->AddComponent<Rigidbody>();
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

bool Rigidbody::CheckFinite(const Vector3& v, const char* what) const {
    if (AllFinite(v)) return true;
    Log::Warning(std::string("physics: Rigidbody on '") + (gameObject() ? gameObject()->name() : "?") + "': " + what +
                 " " + v.ToString() + " is not a number; ignored");
    return false;
}

namespace {
// Tells whether a setter may store v; false logs the refusal and the caller keeps its old value.
// NaN and infinity fail isfinite, and zero passes only when positive is false, so drag may be 0
// but mass may not.
bool CheckAmount(const Rigidbody& rb, float v, bool positive, const char* what) {
    if (std::isfinite(v) && (positive ? v > 0 : v >= 0)) return true;
    Log::Warning(std::string("physics: Rigidbody on '") + (rb.gameObject() ? rb.gameObject()->name() : "?") + "': " +
                 what + " " + std::to_string(v) + (positive ? " is not positive" : " is negative") + "; kept");
    return false;
}
}  // namespace

void Rigidbody::SetMass(float m) {
    if (!CheckAmount(*this, m, true, "mass") || m == mass_) return;
    // Inertia is proportional to mass for a fixed shape: going from mass 1 to 3 turns 1/6 per axis
    // into 1/2. The division relies on mass_ never being zero, which CheckAmount ensures.
    inertia_ = inertia_ * (m / mass_);
    mass_ = m;
    // A kinematic body only records the new mass and inertia, because giving Bullet a non-zero
    // mass here would make it respond to forces.
    if (!kinematic_) {
        body_->setMassProps(m, ToBt(inertia_));
        // setMassProps changes only the local inertia; this call derives the world-space tensor
        // from it, which torques use.
        body_->updateInertiaTensor();
    }
    if (world_) world_->MassChanged(this);
}

void Rigidbody::SetDrag(float d) {
    if (CheckAmount(*this, d, false, "drag")) drag_ = d;
}

void Rigidbody::SetAngularDrag(float d) {
    if (CheckAmount(*this, d, false, "angular drag")) angularDrag_ = d;
}

void Rigidbody::SetKinematic(bool on) {
    if (on == kinematic_) return;
    // The flag is stored before the world is told, so KinematicChanged already sees the new state.
    // Without a world, only the flag changes.
    kinematic_ = on;
    if (world_) world_->KinematicChanged(this);
}

void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    ApplyGravityFlag();
}

void Rigidbody::ApplyGravityFlag() {
    int flags = body_->getFlags();
    if (useGravity_) {
        // Bullet hands its world gravity to bodies that lack this flag, so the flag and the body's
        // own gravity vector have to change together.
        body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(world_ ? world_->gravity() : kDefaultGravity));
    } else {
        body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    // A sleeping body would not react to the change until something touched it. activate(true)
    // forces the state even on kinematic bodies, hence the check.
    if (!kinematic_) body_->activate(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    ApplyFactors();
    if (!kinematic_) body_->activate(true);
}

void Rigidbody::ApplyFactors() {
    using RC = RigidbodyConstraints;
    // A frozen axis gets factor 0 and a free one 1: FreezePosition (14 = 2 + 4 + 8) gives a linear
    // factor of (0, 0, 0) and leaves rotation free.
    auto f = [&](RC flag) { return HasConstraint(constraints_, flag) ? 0.0f : 1.0f; };
    const btVector3 lin(f(RC::FreezePositionX), f(RC::FreezePositionY), f(RC::FreezePositionZ));
    const btVector3 ang(f(RC::FreezeRotationX), f(RC::FreezeRotationY), f(RC::FreezeRotationZ));
    body_->setLinearFactor(lin);
    body_->setAngularFactor(ang);
    // The factors only scale later forces and impulses, so motion already present on a frozen axis
    // has to be removed here or the body would keep drifting along it.
    body_->setLinearVelocity(body_->getLinearVelocity() * lin);
    body_->setAngularVelocity(body_->getAngularVelocity() * ang);
}

Vector3 Rigidbody::velocity() const { return FromBt(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!CheckFinite(v, "velocity")) return;
    // Bullet does not apply the factor to a velocity set directly. With FreezePositionY, (1, 2, 3)
    // is stored as (1, 0, 3).
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    // Setting zero does not wake a sleeping body, so code may stop a body every frame without
    // keeping it awake.
    if (!kinematic_ && v != Vector3::zero()) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!CheckFinite(w, "angular velocity")) return;
    body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
    if (!kinematic_ && w != Vector3::zero()) body_->activate(true);
}

Vector3 Rigidbody::centerOfMass() const {
    // Collider or mass changes may still be pending, so the getter settles them first; the
    // const_cast is there because this rebuild alters the body behind a const call.
    if (world_ && massDirty_) world_->RebuildBody(const_cast<Rigidbody*>(this));
    return comPos_;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    if (!CheckFinite(local, "centre of mass")) return;
    userCom_ = true;
    userComPos_ = local;
    if (world_) world_->MassChanged(this);
    else comPos_ = local;
}

void Rigidbody::ResetCenterOfMass() {
    userCom_ = false;
    if (world_) world_->MassChanged(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Vector3 local = centerOfMass();
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Rigidbody::position() const { return transform()->position(); }

Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

bool Rigidbody::IsSleeping() const {
    // The activation state counts only while the body is in Bullet's world; kinematic bodies never
    // report sleep.
    return !kinematic_ && inBullet_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (kinematic_) return;
    // Velocities are cleared first, so a later wake-up does not resume the old motion.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!kinematic_) body_->activate(true);
}

// Only records the target for the next step; a second call before then replaces the first.
void Rigidbody::MovePosition(const Vector3& p) {
    if (!CheckFinite(p, "move position")) return;
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!AllFinite(q)) {
        CheckFinite(Vector3(q.x, q.y, q.z), "move rotation");
        return;
    }
    hasMoveRotation_ = true;
    moveRotation_ = q.normalized();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!CheckFinite(force, "force") || kinematic_) return;
    const btVector3 f = ToBt(force);
    // Force and Acceleration add up in Bullet until the step, while Impulse and VelocityChange
    // alter the velocity at once. Bullet divides by mass, so the mass-independent modes multiply
    // by it first: an acceleration of 3 on mass 2 is applied as force 6.
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
    }
    body_->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!CheckFinite(force, "force") || !CheckFinite(position, "force position") || kinematic_) return;
    const btVector3 f = ToBt(force);
    // Bullet wants the lever arm from the centre of mass, in world axes. worldCenterOfMass() also
    // settles a pending mass rebuild before the force is applied.
    const btVector3 rel = ToBt(position - worldCenterOfMass());
    switch (mode) {
        case ForceMode::Force: body_->applyForce(f, rel); break;
        case ForceMode::Acceleration: body_->applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: body_->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, rel); break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckFinite(torque, "torque") || kinematic_) return;
    // The Acceleration case reads the local inertia, and Bullet divides the torque by it, so
    // pending mass changes must be settled first.
    if (world_ && massDirty_) world_->RebuildBody(this);
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& r = body_->getWorldTransform().getBasis();
            // Turns the wanted angular acceleration into a torque: rotate into body axes, scale
            // each by its inertia, rotate back. For an unrotated body with inertia 2 about x, 3
            // rad/s² becomes torque 6, which Bullet divides back to 3.
            body_->applyTorque(r * ((r.transpose() * t) * body_->getLocalInertia()));
            break;
        }
        case ForceMode::VelocityChange:
            // Adds to the spin directly, without inertia, so the angular factor must be applied by
            // hand to keep frozen axes still.
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float power, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(power) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
        CheckFinite(Vector3(power, radius, upwardsModifier), "explosion power, radius or upward modifier");
        return;
    }
    if (!CheckFinite(center, "explosion centre") || kinematic_) return;
    const Vector3 com = worldCenterOfMass();
    const float distance = Vector3::Distance(center, com);
    // The edge itself is out of reach, where the falloff would be 0 anyway. With power 100 and
    // radius 10, a body 4 away gets 100 * (1 - 0.4) = 60.
    if (radius > 0 && distance >= radius) return;
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the centre tilts the push upwards without changing the falloff, which uses the true
    // centre. A blast at the origin with modifier 4 pushes a body at (3, 0, 0) along (0.6, 0.8,
    // 0).
    Vector3 dir = (com - (center - Vector3::up() * upwardsModifier)).normalized();
    // When the lowered centre coincides with the centre of mass there is no direction to take, so
    // the push goes straight up.
    if (dir == Vector3::zero()) dir = Vector3::up();
    AddForce(dir * (power * falloff), mode);
}

}  // namespace eng
