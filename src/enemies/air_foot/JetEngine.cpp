/*
 * Carries a torn-off engine through a short spinning flight that ends in a burst. Fly detaches the
 * object and arms it, then FixedUpdate moves it each physics step until the deadline passes or
 * OnTriggerEnter reports a contact. Both paths end in Explosion, and the flags fly and isExplosion
 * keep the callbacks idle before the launch and after the burst.
 */
#include "enemies/air_foot/JetEngine.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/AudioManager.h"
#include "hero/ExplosionHelper.h"
#include "hero/Hero.h"

namespace tg {

TG_REGISTER_COMPONENT(JetEngine, k) {
    k.Method("Fly", &JetEngine::Fly);
    k.Method("Explosion", &JetEngine::Explosion);
}

void JetEngine::Fly() {
    transform()->SetParent(nullptr);
    fly = true;
    auto* box = GetComponent<eng::BoxCollider>();
    if (box) box->SetEnabled(true);
    auto* rb = eng::Rigidbody::GetOrAdd(gameObject());
    rb->SetUseGravity(false);
    rb->SetKinematic(true);
    rotation = eng::Vector3(eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f));
    // lifeTime is a deadline in game time, not a duration: a call at 10 s sets the burst between
    // 11.5 s and 12 s.
    lifeTime = eng::Time::time() + eng::Random::Range(1.5f, 2.0f);
    if (box) box->SetTrigger(true);
}

void JetEngine::FixedUpdate() {
    if (!fly || isExplosion) return;
    const float dt = eng::Time::fixedDeltaTime();
    eng::Transform* t = transform();
    // The move follows the engine's own up axis and the next line turns that axis, so the path
    // curves.
    t->SetPosition(t->position() + t->up() * (10 * dt));
    t->Rotate(rotation * (200 * dt));
    if (lifeTime < eng::Time::time()) Explosion();
}

void JetEngine::OnTriggerEnter(eng::Collider* other) {
    if (!other || !fly || isExplosion) return;
    if (other->gameObject()->name().find("Hit_coll") != std::string::npos) return;
    Explosion();
}

void JetEngine::Explosion() {
    if (isExplosion) return;
    // Set before the rest, since the object stays for 3 more seconds and further calls in that
    // time must not burst again.
    isExplosion = true;
    const eng::Vector3 at = transform()->position();
    if (auto tpl = eng::Resources::LoadTemplate("Vfx/Boom_effect_air")) {
        eng::GameObject* fx = eng::Instantiate(tpl, at, eng::Quaternion::identity(), nullptr);
        fx->transform()->SetLocalScale(fx->transform()->localScale() * 0.72f);
        if (AudioManager::Instance)
            if (eng::AudioSource* s =
                    AudioManager::Instance->GetAudioSourceByType(AudioManager::SoundTypes::TankExplosion, fx, true))
                s->Play();
        eng::Object::Destroy(fx, 7);
    }
    eng::Object::Destroy(gameObject(), 3);
    if (auto* mr = GetComponent<eng::MeshRenderer>()) mr->SetEnabled(false);
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
    const int damage = Hero::Instance ? static_cast<int>(Hero::Instance->heroTankMaxDamage) : 0;
    ExplosionHelper::ExplosionHit(1, at, damage);
}

}  // namespace tg
