#pragma once
// Switches a person's rig of rigid bodies between animated (kinematic) and physical.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class RagdollController : public eng::Component {
    TG_COMPONENT(RagdollController)
public:
    void Start() override { DisablePhysics(); }
    // The animator stops and every body falls freely.
    void EnablePhysics();
    // Every body kinematic again; the animator is left as it is.
    void DisablePhysics();
};

}  // namespace tg
