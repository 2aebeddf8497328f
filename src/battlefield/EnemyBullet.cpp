/*
 * Flies one enemy projectile and plays out its strike. setVector supplies target and direction and
 * sets isStart, without which the bullet stays put; a rocket needs it before Start, where its arc
 * is computed. Each FixedUpdate moves the bullet and sweeps a sphere for hits, and OnStrike ends
 * the flight. For the two tracer kinds the line's tail is moved here too, both in flight and after
 * the hit.
 */
#include "battlefield/EnemyBullet.h"

#include "battlefield/Custom_Laser.h"
#include "battlefield/EnemyImpact.h"
#include "battlefield/EnemyShot.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "hero/HeroController.h"

namespace tg {

using eng::Vector3;
using Kind = EnemyTank::EnemyBulletTypes;

TG_REGISTER_COMPONENT(EnemyBullet, k) {
    k.Field("Speed", &EnemyBullet::Speed);
    k.Field("bulletTypes", &EnemyBullet::bulletTypes);
    k.Field("damageValue", &EnemyBullet::damageValue);
    k.Method("HideLaser", &EnemyBullet::HideLaser);
}

namespace {
constexpr float kSweepRadius = 0.2f;
constexpr float kLaserFadeSeconds = 0.7f;
bool Tracer(Kind k) { return k == Kind::Standart || k == Kind::TwoShoots; }
}  // namespace

eng::GameObject* EnemyBullet::Root() const { return EnemyShot::RootOf(shotRoot, gameObject()); }

// _vec keeps its full length, so Speed is a share of the distance per second: with a target 40
// away, Speed 2 and a step of 0.02 s, the bullet moves 1.6 a step and needs half a second at any
// range. A null target sets isStart but leaves _vec as it was.
void EnemyBullet::setVector(eng::GameObject* target) {
    isStart = true;
    _target = target;
    if (!target) return;
    _targetForEffect = target->transform()->position();
    _vec = _targetForEffect - transform()->position();
}

void EnemyBullet::Start() {
    _rb = GetComponent<eng::Rigidbody>();
    switch (bulletTypes) {
        case Kind::Standart:
        case Kind::TwoShoots: eng::Object::Destroy(Root(), kTracerLifetime); break;
        case Kind::Laser: eng::Object::Destroy(Root(), kLaserLifetime); break;
        case Kind::Fire: eng::Object::Destroy(Root(), kFireLifetime); break;
        case Kind::Rocket: break;
    }
    Custom_Laser* laser = GetComponentInParent<Custom_Laser>();
    if (bulletTypes == Kind::Laser) {
        Speed *= 5;
        if (auto* line = laser ? laser->GetComponent<eng::LineRenderer>() : nullptr) {
            if (auto m = line->sharedMaterial()) {
                // A copy of the material, so the fade in HideLaser does not change other lines
                // that share the original.
                lineMat = std::make_shared<eng::Material>(*m);
                line->SetSharedMaterial(lineMat);
            }
        }
        Invoke("HideLaser", 0.1f);
    }
    if (bulletTypes == Kind::Rocket) CalcRocket();
    if (Tracer(bulletTypes) && laser) startPointObj = laser->startPointPos;
}

void EnemyBullet::CalcRocket() {
    startPoint = transform()->position();
    // Without a target the arc starts and ends at the bullet's own place.
    const Vector3 target = _target ? _target->transform()->position() : startPoint;
    arc_ = BallisticArc::Compute(startPoint, target, 0.05f);
    rocketDirection = arc_.velocity;
    startTime = 0;
}

void EnemyBullet::FixedUpdate() {
    const float dt = eng::Time::fixedDeltaTime();
    const Vector3 step = _vec * Speed * dt;
    // The bullet has stopped, so the tail runs on by the same step until it is within 1 of it;
    // then the whole shot is destroyed.
    if (Tracer(bulletTypes) && isHit && startPointObj) {
        eng::Transform* tracer = startPointObj->transform();
        if ((tracer->position() - transform()->position()).sqrMagnitude() > 1) {
            tracer->SetPosition(tracer->position() + step);
        } else {
            eng::Object::Destroy(Root());
            return;
        }
    }
    if (!isStart || isHit) return;

    const Vector3 from = transform()->position();
    Vector3 dir;
    float reach = 0;
    if (bulletTypes == Kind::Rocket) {
        // The arc has its own clock, which runs at kClockRate times game time.
        startTime += dt * BallisticArc::kClockRate;
        const Vector3 next = arc_.At(startTime);
        transform()->SetPosition(next);
        if (_rb) _rb->MovePosition(next);
        dir = _vec.magnitude() <= 0.00001f ? Vector3::zero() : _vec.normalized();
        reach = step.magnitude();
    } else {
        const Vector3 next = from + step;
        if (_rb && _rb->isKinematic()) _rb->MovePosition(next);
        else transform()->SetPosition(next);
        dir = _vec.magnitude() <= 0.00001f ? Vector3::zero() : _vec.normalized();
        reach = step.magnitude();
    }

    eng::RaycastHit hit;
    // For a straight shot the sweep covers the whole step from the place before the move, so a
    // fast bullet does not jump over something thin. A zero step has no direction and is not
    // swept.
    if (reach > 0 && eng::Physics::SphereCast(from, kSweepRadius, dir, hit, reach, EnemyImpact::ShotMask())) {
        eng::GameObject* struck = hit.gameObject();
        eng::Transform* parent = struck ? struck->transform()->parent() : nullptr;
        // Only the direct parent's name is looked at; a match lets the bullet fly on.
        if (!(parent && parent->gameObject()->name().find("Target for helicopter") != std::string::npos)) {
            OnStrike(hit);
            return;
        }
    }

    if (Tracer(bulletTypes) && startPointObj) {
        eng::Transform* tracer = startPointObj->transform();
        // The tail waits until it is more than 10 behind (100 squared), then follows at the
        // bullet's pace.
        if ((tracer->position() - transform()->position()).sqrMagnitude() > 100) tracer->SetPosition(tracer->position() + step);
    }
}

void EnemyBullet::OnStrike(const eng::RaycastHit& hit) {
    isHit = true;
    eng::GameObject* struck = hit.gameObject();
    // Hides the first child on impact, except for a laser.
    if (bulletTypes != Kind::Laser && transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
    if (isShootInTank && struck && struck->CompareTag("Hero tank")) {
        // The negated vector turns the effect back towards where the shot came from.
        EnemyImpact::Effect(EnemyImpact::kTankShoot, hit.point, eng::Quaternion::LookRotation(-_vec));
        if (HeroController* hc = EnemyImpact::HubHero())
            hc->setDamage(damageValue, enemyTank ? enemyTank->transform() : nullptr, true);
        EnemyImpact::Vibrate();
        if (eng::Camera::main()) EnemyImpact::HeroHitShake();
        EnemyImpact::Sound(AudioManager::SoundTypes::HeroWallRocketImpact);
        EnemyImpact::Sound(AudioManager::SoundTypes::HeroHitImpact2);
        return;
    }
    EnemyImpact::Effect(EnemyImpact::kTankShoot, hit.point, eng::Quaternion::Euler(_vec));
    EnemyImpact::OtherHitShake();
    EnemyImpact::Sound(AudioManager::SoundTypes::HeroWallRocketImpact);
}

void EnemyBullet::HideLaser() {
    // Fades only from an emission of exactly 2, so a material with another value, or no material
    // at all, is left alone.
    if (!lineMat || lineMat->GetFloat("_Emission") != 2.0f) return;
    // The tween's functions share ownership of the material, so it outlives the bullet if the fade
    // is still running.
    std::shared_ptr<eng::Material> mat = lineMat;
    eng::Tweens::To([mat] { return mat->GetFloat("_Emission"); }, [mat](float v) { mat->SetFloat("_Emission", v); }, 0.0f,
                    kLaserFadeSeconds);
}

}  // namespace tg
