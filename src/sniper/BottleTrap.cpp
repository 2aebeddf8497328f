/*
 * Runs a burst in two steps: startEffect swaps the whole model for a particle effect and turns the
 * physics off, then calls boom for the sound and the delayed removal. The _start flag lets only
 * the first startEffect through; boom is also registered by name and has no such guard.
 */
#include "sniper/BottleTrap.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "sniper/SoundControll.h"

namespace tg {

TG_REGISTER_COMPONENT(BottleTrap, k) {
    k.Method("startEffect", &BottleTrap::startEffect);
    k.Method("boom", &BottleTrap::boom);
}

void BottleTrap::startEffect() {
    if (_start) return;
    _start = true;
    if (eng::Transform* whole = transform()->Find("visualObject")) eng::Object::Destroy(whole->gameObject());
    if (eng::Transform* effect = transform()->Find("effect")) {
        // Moved beside the bottle, the effect no longer depends on it and ends on its own 2 s
        // timer.
        effect->SetParent(transform()->parent());
        effect->SetRotation(eng::Quaternion::identity());
        if (auto* ps = effect->gameObject()->GetComponent<eng::ParticleSystem>()) ps->Play();
        eng::Object::Destroy(effect->gameObject(), 2.0f);
    }
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetKinematic(true);
    if (auto* box = GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    boom();
}

void BottleTrap::boom() {
    // The upper bound is exclusive, so the sound number is 1, 2 or 3.
    if (SoundControll* sc = SoundControll::sound)
        sc->playSound("sound/Explosions/explosion-" + std::to_string(eng::Random::Range(1, 4)), 1.0f, 0.0f, gameObject());
    eng::Object::Destroy(gameObject(), 3.0f);
}

}  // namespace tg
