/*
 * Recomputes a world-space rotation from the hero-to-marker offset on each Update, so while a hero
 * exists a rotation set elsewhere is overwritten.
 */
#include "battlefield/RedSqr.h"

#include "engine/core/Transform.h"
#include "hero/Hero.h"

namespace tg {

TG_REGISTER_COMPONENT(RedSqr, k) { k.Field("labelText", &RedSqr::labelText); }

void RedSqr::Update() {
    if (!Hero::Instance) return;  // no hero tank in this scene
    const eng::Vector3 away = transform()->position() - Hero::Instance->transform()->position();
    transform()->SetRotation(eng::Quaternion::LookRotation(away, eng::Vector3::up()));
}

}  // namespace tg
