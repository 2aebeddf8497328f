/*
 * Gathers the rigid bodies under a transform and switches them through Rigidbody::SetKinematic,
 * which skips bodies already in the requested state. A null root gives an empty list, so nothing
 * is switched.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"

namespace eng {

std::vector<Rigidbody*> Ragdoll::GetRigidbodies(const Transform* root) {
    if (!root || !root->gameObject()) return {};
    return root->gameObject()->GetComponentsInChildren<Rigidbody>(true);
}

void Ragdoll::SetKinematic(const Transform* root, bool kinematic) {
    for (Rigidbody* rb : GetRigidbodies(root)) rb->SetKinematic(kinematic);
}

}  // namespace eng
