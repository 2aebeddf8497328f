/*
 * Springs a trap in one pass: the trigger child is destroyed, the visual parts are handed to
 * physics, then the kill volume and the safe area are activated. The pieces are found by child
 * name, and a missing one is skipped without stopping the rest.
 */
#include "sniper/TrapsActivation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "sniper/KillBoxCollider.h"
#include "sniper/SaveArea.h"

namespace tg {

TG_REGISTER_COMPONENT(TrapsActivation, k) { k.Method("activateTrap", &TrapsActivation::activateTrap); }

void TrapsActivation::activateTrap() {
    // A second shot at a fired trap finds nothing to do.
    if (_fired) return;
    // Set before the work starts, so a call arriving while the steps below run also returns early.
    _fired = true;
    if (eng::Transform* trigger = transform()->Find("trigger")) eng::Object::Destroy(trigger->gameObject());
    // Bodies are reached through their colliders, so a part that has a rigidbody but no collider
    // on the same object stays kinematic.
    if (eng::Transform* parts = transform()->Find("visualObject"))
        for (eng::Collider* shape : parts->gameObject()->GetComponentsInChildren<eng::Collider>(true))
            if (auto* rb = shape->gameObject()->GetComponent<eng::Rigidbody>()) rb->SetKinematic(false);
    if (eng::Transform* box = transform()->Find("killBox"))
        if (auto* kill = box->gameObject()->GetComponent<KillBoxCollider>()) kill->activation();
    if (eng::Transform* area = transform()->Find("saveArea"))
        if (auto* save = area->gameObject()->GetComponent<SaveArea>()) save->activation();
}

}  // namespace tg
