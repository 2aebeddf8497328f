/*
 * Moves the rocket in a straight line and sweeps each physics step for a strike, which it handles
 * once. Whoever creates it must set shootDirection and isShootInTank, since neither is worked out
 * here. After a strike only this component is removed; the shot's objects stay until the timer set
 * in Start runs out.
 */
#include "battlefield/HelicopterRocket.h"

#include "battlefield/EnemyImpact.h"
#include "battlefield/EnemyShot.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Time.h"
#include "hero/HeroController.h"

namespace tg {

using eng::Vector3;

TG_REGISTER_COMPONENT(HelicopterRocket, k) {
    k.Field("speed", &HelicopterRocket::speed);
    k.Field("startPoint", &HelicopterRocket::startPoint);
}

void HelicopterRocket::Start() {
    _rb = GetComponent<eng::Rigidbody>();
    eng::Object::Destroy(EnemyShot::RootOf(shotRoot, gameObject()), kLifetime);
}

void HelicopterRocket::FixedUpdate() {
    // Removal waits for the end of the frame, so a further physics step could otherwise strike
    // again.
    if (isHit) return;
    const float dt = eng::Time::fixedDeltaTime();
    const Vector3 from = transform()->position();
    // shootDirection is used as it stands, so it should have length 1 for speed to hold. At 80 and
    // a step of 0.02 s the rocket covers 1.6 units, the same distance the cast below checks.
    const Vector3 next = from + shootDirection * speed * dt;
    if (_rb && _rb->isKinematic()) _rb->MovePosition(next);
    else transform()->SetPosition(next);
    eng::RaycastHit hit;
    if (!eng::Physics::SphereCast(from, 0.2f, shootDirection, hit, speed * dt, EnemyImpact::ShotMask())) return;
    isHit = true;
    transform()->SetPosition(hit.point);
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
    EnemyImpact::Effect(EnemyImpact::kTankShoot, hit.point, eng::Quaternion::Euler(shootDirection));
    EnemyImpact::Effect(EnemyImpact::kBoomHit, hit.point, eng::Quaternion::FromToRotation(Vector3::up(), hit.normal));
    if (isShootInTank) {
        if (HeroController* hc = EnemyImpact::Hero())
            hc->RocketDamage(EnemyImpact::EnemyDamage(), enemy ? enemy->transform() : nullptr);
        EnemyImpact::HeroHitShake();
        EnemyImpact::Sound(AudioManager::SoundTypes::HeroHitImpact2);
    } else {
        EnemyImpact::OtherHitShake();
    }
    EnemyImpact::Sound(AudioManager::SoundTypes::HeroWallRocketImpact);
    eng::Object::Destroy(this);
}

}  // namespace tg
