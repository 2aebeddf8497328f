/*
 * Derives a hit's objects from its collider pointer alone, so a record without one answers null to
 * all four calls. hitObject() makes a hit on a child collider count for the object that carries
 * the body.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

GameObject* RaycastHit::hitObject() const {
    if (Rigidbody* rb = rigidbody()) return rb->gameObject();
    return gameObject();
}

}  // namespace eng
