/*
 * Flies the rocket along an arc computed once at launch and ends it on the hero tank, on a miss
 * point, below height 0 or when its lifetime runs out. Until Fire is called FixedUpdate does
 * nothing; after that each physics step reads the position from arc_ by a clock and sweeps the
 * stretch just covered. oldRocketPos carries the last position from step to step.
 */
#include "battlefield/EnemyRocket.h"

#include "battlefield/EnemyImpact.h"
#include "battlefield/EnemyShot.h"
#include "engine/render/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/core/Time.h"
#include "game/LevelContainer.h"
#include "hero/HeroController.h"

namespace tg {

using eng::Vector3;

TG_REGISTER_COMPONENT(EnemyRocket, k) { k.Field("trail", &EnemyRocket::trail); }

void EnemyRocket::Start() {
    _rb = GetComponent<eng::Rigidbody>();
    oldRocketPos = transform()->position();
}

void EnemyRocket::Fire() {
    // The position is taken afresh, since the tank may have carried the rocket along after Start.
    oldRocketPos = transform()->position();
    eng::Transform* tankParent = enemyTank ? enemyTank->transform()->parent() : nullptr;
    transform()->SetParent(tankParent, true);
    if (trail) trail->SetActive(true);
    isFire = true;
    eng::Object::Destroy(EnemyShot::RootOf(shotRoot, gameObject()), kLifetime);
    // This comes after the change of parent, so the arc starts from where the rocket is at launch.
    CalcRocket();
}

void EnemyRocket::CalcRocket() {
    startShootPoint = transform()->position();
    // The target's position is read only here, so a target that moves later is not followed. With
    // no target the arc ends where it starts.
    const Vector3 to = target ? target->transform()->position() : startShootPoint;
    arc_ = BallisticArc::Compute(startShootPoint, to, kArcFactor);
    rocketDirection = arc_.velocity;
    startTime = 0;
}

void EnemyRocket::FixedUpdate() {
    if (!isFire || exploded_) return;
    const float dt = eng::Time::fixedDeltaTime();
    startTime += dt * BallisticArc::kClockRate;
    const Vector3 pos = arc_.At(startTime);
    transform()->SetPosition(pos);
    // Points backwards, from the new position to the old one. Going from z = 0 to z = 2 gives -2
    // and a length of 2, so the cast starts at 2 and runs back to 0.
    shootDirection = oldRocketPos - pos;
    const float len = shootDirection.magnitude();
    eng::RaycastHit hit;
    // The length test comes first because a rocket that has not moved would divide by zero.
    const bool struck = len > 0 && eng::Physics::SphereCast(pos, 0.2f, shootDirection / len, hit, len, EnemyImpact::ShotMask());
    oldRocketPos = pos;
    if (struck) {
        eng::GameObject* obj = hit.gameObject();
        // A hit on the firing tank does not end the flight; the rest of this step is skipped, and
        // the next one sweeps from the updated oldRocketPos.
        if (enemyTank && obj == enemyTank.get()) return;
        if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
        if (obj && obj->CompareTag("Hero tank")) {
            EnemyImpact::Effect(EnemyImpact::kTankShoot, hit.point, eng::Quaternion::Euler(shootDirection));
            if (HeroController* hc = EnemyImpact::HubHero())
                hc->setDamage(EnemyImpact::EnemyDamage(), enemyTank ? enemyTank->transform() : nullptr, true);
            EnemyImpact::Vibrate();
            if (eng::Camera::main()) {
                EnemyImpact::HeroHitShake();
                EnemyImpact::Effect(EnemyImpact::kBoomHit, hit.point, eng::Quaternion::identity());
                EnemyImpact::Sound(AudioManager::SoundTypes::HeroWallRocketImpact);
                EnemyImpact::Sound(AudioManager::SoundTypes::HeroHitImpact2);
            }
            exploded_ = true;
            // The trail has to leave the rocket before the shot root is destroyed, or it would
            // vanish along with it.
            LeaveTrail();
            eng::Object::Destroy(EnemyShot::RootOf(shotRoot, gameObject()));
            return;
        }
        if (obj && obj->CompareTag("MissPoint")) {
            EnemyImpact::Sound(AudioManager::SoundTypes::HeroWallRocketImpact);
            DestroyRocket(hit.point);
            return;
        }
    }
    if (shootDirection.sqrMagnitude() > 0) {
        transform()->SetRotation(eng::Quaternion::LookRotation(shootDirection));
        Vector3 e = transform()->localEulerAngles();
        e.x -= 90;
        transform()->SetLocalEulerAngles(e);
    }
    if (transform()->position().y < 0) DestroyRocket(transform()->position());
}

void EnemyRocket::LeaveTrail() {
    if (!trail) return;
    trail->transform()->SetParent(LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr, true);
    trail->SetActive(true);
    eng::Object::Destroy(trail.get(), 1.0f);
}

// Ends a rocket that did not strike the hero: the weaker shake and no damage. A second call does
// nothing.
void EnemyRocket::DestroyRocket(const Vector3& point) {
    if (exploded_) return;
    exploded_ = true;
    EnemyImpact::OtherHitShake();
    EnemyImpact::Effect(EnemyImpact::kBoomHit, point, eng::Quaternion::identity());
    LeaveTrail();
    eng::Object::Destroy(EnemyShot::RootOf(shotRoot, gameObject()));
}

}  // namespace tg
