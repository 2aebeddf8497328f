/*
 * Drives one shot from launch to impact. Each physics step FixedUpdate moves it along
 * shootDirection and sweeps the same stretch with a sphere, then passes what it struck to
 * HitGlass, OnHero or OnOther. The last two go through Stop, which sets isHit and so ends both
 * movement and sweeping, leaving a rifle shot with just its tracer to finish. isShootInTank, fixed
 * before the flight, decides whether the hero tank can be hurt.
 */
#include "enemies/air_foot/SoldierBullet.h"

#include <vector>

#include "battlefield/EnemyImpact.h"
#include "battlefield/EnemyShot.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/CamShake.h"
#include "game/LevelContainer.h"
#include "game/MainValues.h"
#include "hero/HeroController.h"

namespace tg {

TG_REGISTER_COMPONENT(SoldierBullet, k) {
    k.Field("speed", &SoldierBullet::speed);
    k.Field("startPoint", &SoldierBullet::startPoint);
    k.Field("soldierType", &SoldierBullet::soldierType);
    k.Field("damage", &SoldierBullet::damage);
    k.Field("helicopterRPG", &SoldierBullet::helicopterRPG);
}

namespace {

using eng::Vector3;
using Sound = AudioManager::SoundTypes;

void Shake(const Vector3& power, const Vector3& time) {
    if (!eng::Camera::main() || !CamShake::Instance) return;
    CamShake::Instance->ShakeShoot(Vector3::zero(), Vector3::zero(), Vector3::zero(), power, {20, 20, 0}, time);
}

// Collects depth first and leaves out `t` itself. The list has to be complete before any piece is
// reparented, since moving children away during the walk would shift the indices it counts on.
void Descendants(eng::Transform* t, std::vector<eng::Ref<eng::GameObject>>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        eng::Transform* c = t->GetChild(i);
        out.emplace_back(c->gameObject());
        Descendants(c, out);
    }
}

}  // namespace

eng::GameObject* SoldierBullet::Root() const { return EnemyShot::RootOf(shotRoot, gameObject()); }

void SoldierBullet::Start() {
    _rb = GetComponent<eng::Rigidbody>();
    // Every kind removes the shot it was created with, whatever the template's depth.
    eng::Object::Destroy(Root(), kLifetime);
    if (helicopterRPG) transform()->SetLocalScale(transform()->localScale() * 2);
}

// The result is truncated, so a share of 0.25 of an enemy damage of 10 gives 2.5 and deals 2. A
// rifle bullet with damage 0 stores its computed share in the field on the first call, and later
// calls reuse that number even if the balance changes. A rocket ignores the field and computes
// anew.
int SoldierBullet::HitDamage() {
    const MainValues defaults;
    const MainValues& mv = MainValues::mv ? *MainValues::mv : defaults;
    const float enemy = static_cast<float>(EnemyImpact::EnemyDamage());
    if (IsRocket()) return static_cast<int>(mv.soldierRpgPowerPercent * enemy);
    if (damage == 0) damage = mv.soldierRiflePowerPercent * enemy;
    return static_cast<int>(damage);
}

// Needs a live startPoint, which both callers test first. The tracer moves at the bullet's own
// speed, so the gap stays constant while both fly and closes after the bullet has stopped.
void SoldierBullet::MoveTracer(float dt) {
    eng::Transform* tracer = startPoint->transform();
    tracer->SetPosition(tracer->position() + shootDirection * speed * dt);
}

void SoldierBullet::FixedUpdate() {
    const float dt = eng::Time::fixedDeltaTime();
    const bool rifle = soldierType == Soldier::SoldierTypes::Rifle;
    if (rifle && isHit && startPoint) {
        // The tracer must not jump over the catch-up zone, which is about 2 units across: at speed
        // 80 and a 0.02 s step it moves 1.6. Once inside, the whole shot goes at once instead of
        // waiting for its lifetime.
        if ((startPoint->transform()->position() - transform()->position()).sqrMagnitude() > kCatchUpSqr) {
            MoveTracer(dt);
        } else {
            eng::Object::Destroy(Root());
            return;
        }
    }
    // A bullet whose shooter is gone stays where it is until its removal.
    if (isHit || !enemySoldier) return;
    // RifleHelicopter and RifleBoat are not flying types: a bullet given one of them stays where
    // it was created until its lifetime ends.
    if (!Flies()) return;

    const Vector3 from = transform()->position();
    const Vector3 step = shootDirection * speed * dt;
    if (_rb) _rb->MovePosition(from + step);
    else transform()->SetPosition(from + step);

    // A body's move lands at the next simulation update, so the sweep starts where the move begins.
    eng::RaycastHit hit;
    const float reach = step.magnitude();
    // A zero step is skipped because it has no direction to normalize.
    if (reach > 0 &&
        eng::Physics::SphereCast(from, kSweepRadius, shootDirection.normalized(), hit, reach, EnemyImpact::ShotMask())) {
        eng::GameObject* struck = hit.gameObject();
        const std::string& name = struck->name();
        // Tested before the hero check, so glass breaks whatever the shot was aimed at and does
        // not stop it: isHit stays false and the move requested above still stands.
        if (name.find("Window") != std::string::npos || name.find("Door") != std::string::npos) {
            StartCoroutine(HitGlass(eng::Ref<eng::GameObject>(struck)));
            return;
        }
        // A shot at a covered hero stops at whatever it meets, the tank included, and deals
        // nothing. A shot at an exposed hero passes through everything but the tank.
        if (!isShootInTank) OnOther(hit);
        else if (struck->CompareTag("Hero tank")) OnHero(hit);
    }
    // The tracer waits until the bullet is about 5.5 units ahead (the square root of 30), which
    // sets the length of the streak.
    if (rifle && startPoint &&
        (startPoint->transform()->position() - transform()->position()).sqrMagnitude() > kTracerLagSqr)
        MoveTracer(dt);
}

void SoldierBullet::Stop(const eng::RaycastHit& hit) {
    isHit = true;
    transform()->SetPosition(hit.point);
    if (_rb) _rb->MovePosition(hit.point);  // overrides this step's move
    // Just the first child is hidden. The object itself has to stay, because the tracer still
    // steers for its position.
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
}

void SoldierBullet::OnHero(const eng::RaycastHit& hit) {
    Stop(hit);
    EnemyImpact::Effect(EnemyImpact::kTankShoot, hit.point, eng::Quaternion::Euler(shootDirection));
    // The exact entry: a share that comes to 1 must deal 1, not the whole enemy damage.
    const int dealt = HitDamage();
    // The shooter is still there at this point, as FixedUpdate returns before the sweep when
    // enemySoldier is gone.
    if (HeroController* hc = EnemyImpact::HubHero()) hc->setDamageExact(dealt, enemySoldier->transform());
    EnemyImpact::Vibrate();
    if (IsRocket()) {
        Shake({0.4f, 0.4f, 0}, {0.4f, 0.4f, 0});
        EnemyImpact::Sound(Sound::HeroWallRocketImpact);
        EnemyImpact::Sound(Sound::HeroHitImpact2);
    } else {
        Shake({0.1f, 0.1f, 0}, {0.2f, 0.2f, 0});
        EnemyImpact::Sound(Sound::HeroHitImpact1);
    }
}

// Deals no damage, even when the thing struck is the hero tank. The effect is turned back along
// the flight path.
void SoldierBullet::OnOther(const eng::RaycastHit& hit) {
    Stop(hit);
    EnemyImpact::Effect(EnemyImpact::kTankShoot, hit.point, eng::Quaternion::LookRotation(-shootDirection));
    if (IsRocket()) {
        EnemyImpact::Sound(Sound::HeroWallRocketImpact);
        Shake({0.1f, 0.1f, 0}, {0.2f, 0.2f, 0});
    } else {
        EnemyImpact::Sound(Sound::HeroWallBulletImpact);
    }
}

// The pieces are the descendants of the glass object's first child; that child itself is not among
// them. Glass without children is left as it is.
eng::Routine SoldierBullet::HitGlass(eng::Ref<eng::GameObject> glass) {
    if (!glass || glass->transform()->childCount() == 0) co_return;
    std::vector<eng::Ref<eng::GameObject>> pieces;
    Descendants(glass->transform()->GetChild(0), pieces);
    eng::Transform* level = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    const float now = eng::Time::time();
    for (auto& piece : pieces) {
        piece->SetActive(true);
        // Pieces must leave the glass before it is deactivated below, or they would vanish with
        // it. They all become direct children of the level, so each one moves on its own.
        piece->transform()->SetParent(level);
        LevelContainer::partsList.push_back(BrokenPart{piece, now});
    }
    glass->SetActive(false);
    co_await eng::WaitForFixedUpdate();
    const Vector3 push = shootDirection * kGlassPush;
    // The wait above gives other code time to destroy a piece, hence the test on each reference.
    for (auto& piece : pieces)
        if (piece)
            if (auto* rb = piece->GetComponent<eng::Rigidbody>()) rb->AddForce(push, eng::ForceMode::Impulse);
}

}  // namespace tg
