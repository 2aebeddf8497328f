/*
 * Flies a missile by setting its position in each physics step. Fire starts the clocks and, when
 * there is no climb, computes the arc; otherwise FixedUpdate does so when the climb ends. Each
 * step moves the missile, casts a sphere ahead and turns it along its motion. A strike, a deep
 * fall or the lifetime set in Fire ends the flight.
 */
#include "battlefield/SubmarineMissile.h"

#include "battlefield/EnemyImpact.h"
#include "battlefield/EnemyShot.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Time.h"
#include "game/LevelContainer.h"
#include "hero/HeroController.h"

namespace tg {

using eng::Vector3;

TG_REGISTER_COMPONENT(SubmarineMissile, k) {
    k.Field("trail", &SubmarineMissile::trail);
    k.Field("damage", &SubmarineMissile::damage);
    k.Field("fastMissle", &SubmarineMissile::fastMissle);
    k.Field("isMovigUp", &SubmarineMissile::isMovigUp);
}

namespace {
constexpr float kClimbSpeed = 15;
constexpr float kClimbHeight = 5;
constexpr float kArmDelay = 0.2f;
}  // namespace

eng::GameObject* SubmarineMissile::Root() const { return EnemyShot::RootOf(shotRoot, gameObject()); }

void SubmarineMissile::Start() {
    _rb = GetComponent<eng::Rigidbody>();
    oldRocketPos = transform()->position();
}

void SubmarineMissile::Fire() {
    oldRocketPos = transform()->position();
    transform()->SetParent(LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr, true);
    if (trail) trail->SetActive(true);
    isFire = true;
    eng::Object::Destroy(Root(), kLifetime);
    // The first step without a climb reads the arc at once, so it must exist by then.
    if (!isMovigUp) CalcRocket();
    missileShootTime = eng::Time::time();
    startPoint = movingUpPos = transform()->position();
}

void SubmarineMissile::CalcRocket() {
    startShootPoint = transform()->position();
    // Without a target the arc ends where it starts.
    const Vector3 to = target ? target->transform()->position() : startShootPoint;
    arc_ = BallisticArc::Compute(startShootPoint, to, fastMissle ? 0.02f : 0.05f);
    rocketDirection = arc_.velocity;
    startTime = 0;
}

void SubmarineMissile::FixedUpdate() {
    if (!isFire || isHit || exploded_) return;
    const float dt = eng::Time::fixedDeltaTime();
    if (trail && !trail->activeSelf()) trail->SetActive(true);
    // This point keeps rising after the climb, as the starting side of the blend onto the arc.
    movingUpPos += Vector3::up() * (kClimbSpeed * dt);
    bool climbing = false;
    if (isMovigUp) {
        // Measured from height 0: the arc start is still the zero vector here.
        if (movingUpPos.y - startShootPoint.y > kClimbHeight) {
            // The arc starts from the position set in the previous step, and this same step
            // already moves along it.
            isMovigUp = false;
            CalcRocket();
        } else {
            transform()->SetPosition(movingUpPos);
            climbing = true;
        }
    }
    if (!climbing) {
        startTime += dt * BallisticArc::kClockRate;
        movingToHit = arc_.At(startTime);
        // At slerp 0 this is the rising point, at 0.5 halfway, at 1 the arc itself. slerp grows by
        // dt, so the change takes one second.
        transform()->SetPosition(movingUpPos + (movingToHit - movingUpPos) * eng::Mathf::Clamp01(slerp));
        slerp = eng::Mathf::Min(slerp + dt, 1.0f);
    }
    const Vector3 pos = transform()->position();
    shootDirection = pos - oldRocketPos;
    const float len = shootDirection.magnitude();
    eng::RaycastHit hit;
    // The cast starts at the new position and reaches one step's length further. The delay keeps
    // it off for the first 0.2 seconds after Fire, and the length test prevents a division by
    // zero.
    if (!isMovigUp && eng::Time::time() - missileShootTime > kArmDelay && len > 0 &&
        eng::Physics::SphereCast(pos, 0.3f, shootDirection / len, hit, len, EnemyImpact::ShotMask())) {
        isHit = true;
        if (transform()->childCount() > 1) transform()->GetChild(1)->gameObject()->SetActive(false);
        EnemyImpact::Effect(EnemyImpact::kTankShoot, hit.point, eng::Quaternion::Euler(shootDirection));
        EnemyImpact::Effect(EnemyImpact::kBoomHit, hit.point, eng::Quaternion::FromToRotation(Vector3::up(), hit.normal));
        if (EnemyImpact::HeroInCover()) {
            EnemyImpact::OtherHitShake();
        } else {
            // A damage of 0 means none was set, so the general enemy value is used.
            if (damage == 0) damage = float(EnemyImpact::EnemyDamage());
            if (HeroController* hc = EnemyImpact::Hero())
                hc->RocketDamage(eng::Mathf::TruncToInt(damage), enemy ? enemy->transform() : nullptr);
            EnemyImpact::HeroHitShake();
            EnemyImpact::Sound(AudioManager::SoundTypes::HeroHitImpact2);
        }
        EnemyImpact::Sound(AudioManager::SoundTypes::HeroWallRocketImpact);
        // Only this component is removed; the root object stays until the timed removal from Fire.
        eng::Object::Destroy(this);
        return;
    }
    oldRocketPos = pos;
    // A step shorter than 0.00001 units gives no usable direction, so the last rotation stays.
    if (shootDirection.sqrMagnitude() >= 1e-10f) transform()->SetRotation(eng::Quaternion::LookRotation(shootDirection, Vector3::up()));
    if (pos.y < startPoint.y - 10) DestroyRocket(pos);
}

void SubmarineMissile::DestroyRocket(const Vector3& point) {
    if (exploded_) return;
    exploded_ = true;
    EnemyImpact::OtherHitShake();
    EnemyImpact::Effect(EnemyImpact::kBoomHit, point, eng::Quaternion::identity());
    eng::Object::Destroy(Root());
}

}  // namespace tg
