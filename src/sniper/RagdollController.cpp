/*
 * Hands the rig below this object over to physics and back.
 */
#include "sniper/RagdollController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Ragdoll.h"

namespace tg {

TG_REGISTER_COMPONENT(RagdollController, k) {
    k.Method("EnablePhysics", &RagdollController::EnablePhysics);
    k.Method("DisablePhysics", &RagdollController::DisablePhysics);
}

void RagdollController::EnablePhysics() {
    // The animator goes off before the bodies are freed; left running, it would keep posing bones
    // that physics now moves.
    if (auto* anim = GetComponent<eng::Animator>()) anim->SetEnabled(false);
    eng::Ragdoll::SetKinematic(transform(), false);
}

void RagdollController::DisablePhysics() { eng::Ragdoll::SetKinematic(transform(), true); }

}  // namespace tg
