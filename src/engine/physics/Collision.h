#pragma once
// A contact pair as one side sees it, handed to OnCollisionEnter/Stay/Exit. Valid
// only during the call: keep copies of what you need, not the reference.
#include <span>

#include "engine/math/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;                    // from the other collider toward this one
    float separation = 0.0f;           // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other side's collider
    Rigidbody* rigidbody = nullptr;    // the other side's rigid body, if any
    GameObject* gameObject = nullptr;  // the other rigid body's object, else the other collider's
    // The other side's velocity minus this side's, taken before the step.
    Vector3 relativeVelocity;
    // Empty for exit calls.
    std::span<const ContactPoint> contacts;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace eng
