/*
 * Checks the tag before climbing the parents, so null and untagged shapes give null.
 */
#include "sniper/PersonOf.h"

#include "engine/core/GameObject.h"

namespace tg {

Human* PersonOf(const eng::Collider* shape) {
    if (!shape || !shape->gameObject()->CompareTag("human")) return nullptr;
    return shape->gameObject()->GetComponentInParent<Human>(true);
}

}  // namespace tg
