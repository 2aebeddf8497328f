/*
 * Kills people on touch and drops the body by turning off its kinematic state. FixedUpdate watches
 * the height and ends the killing near the ground.
 */
#include "sniper/KillEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sniper/PersonOf.h"

namespace tg {

TG_REGISTER_COMPONENT(KillEnemy, k) {
    k.Field("colliderTrigger", &KillEnemy::colliderTrigger);
    k.Field("_offColliderDistance", &KillEnemy::_offColliderDistance);
}

void KillEnemy::Start() { _rb = GetComponent<eng::Rigidbody>(); }

void KillEnemy::OnTriggerEnter(eng::Collider* other) {
    if (_start || !other || !other->gameObject()->CompareTag("human")) return;
    if (Human* person = PersonOf(other)) person->addDamageExplosuv(false);
    if (_rb && _rb->isKinematic()) _rb->SetKinematic(false);
}

void KillEnemy::FixedUpdate() {
    // With the default limit of 1.5, a world height of 1.4 sets _start, which stops both this
    // check and later kills.
    if (_start || transform()->position().y >= _offColliderDistance) return;
    _start = true;
    if (colliderTrigger) eng::Object::Destroy(colliderTrigger.get());
}

}  // namespace tg
