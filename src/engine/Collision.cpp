/*
 * Reaches a collision's transform through its gameObject, giving null without one.
 */
#include "engine/Collision.h"

#include "engine/GameObject.h"

namespace eng {

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

}  // namespace eng
