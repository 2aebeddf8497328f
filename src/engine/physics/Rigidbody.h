#pragma once
// A simulated (or kinematic) body. Colliders on its object and on child objects
// without a rigid body of their own make up its shape; its mass spreads over them
// by volume, which places the centre of mass unless one is set.
//
// Drag works as v <- v / (1 + drag * dt) each step (angular drag likewise).
// Dynamic bodies write their pose to the transform after each step; moving the
// transform teleports the body. MovePosition/MoveRotation land at the next step
// (a kinematic body gets the velocity of the move); until then the body, and
// queries, still see the old pose.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// World axes.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
    TG_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    // The object's rigid body, added (dynamic, with gravity) when it has none.
    static Rigidbody* GetOrAdd(GameObject* go);

    float mass() const { return mass_; }
    void SetMass(float m);  // > 0
    float drag() const { return drag_; }
    void SetDrag(float d);  // >= 0
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);  // >= 0
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);

    // Of the centre of mass, world space. Angular velocity in radians per second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // Object space (rotated with the object, not scaled).
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // The transform's pose.
    Vector3 position() const;
    Quaternion rotation() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Kinematic bodies ignore forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push of `power` at the explosion centre falling linearly to 0 at `radius`
    // (distance from the centre to the centre of mass; a radius <= 0 reaches
    // everywhere at full power), along the line from the centre lowered by
    // `upwardsModifier` to the centre of mass, applied there.
    void AddExplosionForce(float power, const Vector3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    bool CheckFinite(const Vector3& v, const char* what) const;
    void ApplyFactors();
    void ApplyGravityFlag();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool userCom_ = false;
    Vector3 userComPos_;

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsObjectTag tag_;
    PhysicsWorld* world_ = nullptr;
    std::vector<Collider*> owned_;   // every collider that belongs to this body
    std::vector<Collider*> solids_;  // the compound's children, in child order
    Vector3 comPos_;                 // centre-of-mass frame in object space
    Quaternion comRot_;
    Vector3 inertia_ = Vector3::one();  // principal, for the current mass
    bool inBullet_ = false;
    bool massDirty_ = false;
    bool posesDirty_ = false;
    bool badPose_ = false;
    size_t listIndex_ = 0;
    uint64_t stamp_ = 0;
    uint64_t syncMark_ = 0;  // the sync pass that found it under a moved transform
    int depth_ = 0;
    uint64_t seq_ = 0;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    Vector3 preStepVelocity_;
};

}  // namespace eng
