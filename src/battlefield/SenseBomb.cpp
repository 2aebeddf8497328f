/*
 * Blows up once, either when Update finds the watched object closer than senseDistance or when
 * Boom is called directly.
 */
#include "battlefield/SenseBomb.h"

#include <vector>

#include "battlefield/DestructibleObject.h"
#include "battlefield/SceneryEvents.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace tg {

TG_REGISTER_COMPONENT(SenseBomb, k) {
    k.Field("tankToCheck", &SenseBomb::tankToCheck);
    k.Field("senseDistance", &SenseBomb::senseDistance);
    k.Field("radius", &SenseBomb::radius);
    k.Field("power", &SenseBomb::power);
    k.Method("Boom", &SenseBomb::Boom);
}

void SenseBomb::Update() {
    eng::GameObject* tank = tankToCheck.get();
    if (!tank) return;
    if (eng::Vector3::Distance(tank->transform()->position(), transform()->position()) < senseDistance) Boom();
}

void SenseBomb::Boom() {
    if (isBoom) return;
    // Set before the hits, so a Boom reached again through them stops at the check above.
    isBoom = true;
    SceneryEvents::Report("blast", gameObject()->name());
    // Held as Refs and tested before use, since one hit may remove a collider later in the list.
    std::vector<eng::Ref<eng::Collider>> cols;
    for (eng::Collider* c : eng::Physics::OverlapSphere(transform()->position(), radius)) cols.emplace_back(c);
    for (const auto& ref : cols) {
        eng::Collider* c = ref.get();
        if (!c) continue;
        // An object with several colliders in range can be hit once for each.
        if (auto* d = c->gameObject()->GetComponentInParent<DestructibleObject>()) d->HitObject(1000, true, power);
    }
    eng::Object::Destroy(gameObject());
}

}  // namespace tg
