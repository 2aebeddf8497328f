/*
 * Once armed, any contact, person or not, starts the destroyTime countdown to removal; people
 * touched in the meantime still take the kill.
 */
#include "sniper/KillBoxCollider.h"

#include "engine/core/GameObject.h"
#include "sniper/PersonOf.h"

namespace tg {

TG_REGISTER_COMPONENT(KillBoxCollider, k) {
    k.Field("destroyTime", &KillBoxCollider::destroyTime);
    k.Method("activation", &KillBoxCollider::activation);
}

void KillBoxCollider::Touch(eng::Collider* other) {
    if (!_start) return;
    if (Human* person = PersonOf(other)) person->addDamageExplosuv(false);
    eng::Object::Destroy(gameObject(), destroyTime);
}

}  // namespace tg
