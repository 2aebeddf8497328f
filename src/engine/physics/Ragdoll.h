#pragma once
// Ragdolls are the rigid bodies of a subtree switched between kinematic (posed
// by animation) and simulated together, within one call.
#include <vector>

namespace eng {

class Rigidbody;
class Transform;

class Ragdoll {
public:
    // Depth first, root first; inactive objects included.
    static std::vector<Rigidbody*> GetRigidbodies(const Transform* root);
    static void SetKinematic(const Transform* root, bool kinematic);
};

}  // namespace eng
