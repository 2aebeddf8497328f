#pragma once
// What a ray or sphere cast met. A record with no collider and only a point is a
// legal value: blasts and splashes pass such records to the code they hit.
#include "engine/math/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;  // may be null

    // The collider's object; null without a collider.
    GameObject* gameObject() const;
    Transform* transform() const;
    // The rigid body the collider belongs to (its own or the nearest above it).
    Rigidbody* rigidbody() const;
    // The rigid body's object when there is one, else the collider's.
    GameObject* hitObject() const;
};

}  // namespace eng
