/*
 * Fetches the other object's transform, or null when there is no object.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

}  // namespace eng
