#include "battlefield/DestructibleObject.h"

namespace tg {

TG_REGISTER_COMPONENT(DestructibleObject, k) { k.Field("health", &DestructibleObject::health); }

void DestructibleObject::HitObject(int damage, bool /*chain*/, float /*power*/) { health -= damage; }

}  // namespace tg
