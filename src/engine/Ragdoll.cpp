/*
 * Finds the rigidbodies beneath a transform and switches them all between kinematic and simulated;
 * a null root gives an empty list, so nothing changes.
 */
#include "engine/Ragdoll.h"

#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

namespace eng {

std::vector<Rigidbody*> Ragdoll::GetRigidbodies(const Transform* root) {
    if (!root || !root->gameObject()) return {};
    return root->gameObject()->GetComponentsInChildren<Rigidbody>(true);
}

void Ragdoll::SetKinematic(const Transform* root, bool kinematic) {
    for (Rigidbody* rb : GetRigidbodies(root)) rb->SetKinematic(kinematic);
}

}  // namespace eng
