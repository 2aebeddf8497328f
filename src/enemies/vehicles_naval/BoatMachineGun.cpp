/*
 * Runs an armed boat: movement is delegated to BoatMovement, while the code here aims a yaw base
 * and a hinged barrel and fires bursts. The alarm leads through a scheduled LateStart to the first
 * target pick; from then on Update turns the gun and starts the Fire coroutine once the barrel is
 * on target. Fire and RotateBaseGun share isFire, isGunUp and lastFire, so a new burst waits for
 * the running one and a raised gun cuts it short.
 */
#include "enemies/vehicles_naval/BoatMachineGun.h"

#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Resources.h"
#include "game/AudioManager.h"
#include "game/LevelContainer.h"
#include "hero/Hero.h"

namespace tg {

TG_REGISTER_COMPONENT(BoatMachineGun, k) {
    BoatMovement::RegisterFields(k);
    k.Field("bulletsNumber", &BoatMachineGun::bulletsNumber);
    k.Field("fireRate", &BoatMachineGun::fireRate);
    k.Field("fireDelay", &BoatMachineGun::fireDelay);
    k.FieldFn("parts", [](BoatMachineGun& b, const nlohmann::json& j, eng::FieldContext& ctx) {
        if (!j.is_object()) return false;
        bool ok = true;
        auto read = [&](const char* key, auto& into) {
            if (auto it = j.find(key); it != j.end())
                ok &= eng::FieldCodec<std::decay_t<decltype(into)>>::Read(*it, into, ctx);
        };
        read("gun", b.parts.gun);
        read("shootPoint", b.parts.shootPoint);
        read("soldier", b.parts.soldier);
        read("soldierSitting", b.parts.soldierSitting);
        read("healthBar", b.parts.healthBar);
        read("crashJeepMaterial", b.parts.crashJeepMaterial);
        read("followBoat", b.parts.followBoat);
        return ok;
    });
    k.Method("LateStart", &BoatMachineGun::LateStart);
    k.Method("ContinueShoot", &BoatMachineGun::ContinueShoot);
}

namespace {

using eng::Vector3;

eng::Transform* LevelTransform() { return LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr; }

Soldier* LivingSoldier(const eng::GameObject* go) {
    auto* s = go ? go->GetComponent<Soldier>() : nullptr;
    return s && s->soldierState != Soldier::SoldierStates::Dead ? s : nullptr;
}

}  // namespace

void BoatMachineGun::OnEnable() {
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void BoatMachineGun::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void BoatMachineGun::Start() {
    BoatMovement::SetColliderState(false, parts.soldierSitting.get());
    BoatMovement::SetColliderState(false, parts.soldier.get());
    boat.Setup(gameObject(), parts.healthBar.get(), parts.crashJeepMaterial.get());
    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);
}

void BoatMachineGun::FirstShoot() { EnemyUnitProtocol::ScheduleLateStart(this, boat.isAlarm, boat.timeOutAfterAlarm); }

void BoatMachineGun::LateStart() {
    // The pick is passed as a callback because AlarmStart returns early for a boat that died
    // during the delay, and then no target is chosen.
    boat.AlarmStart([this] { UpdateTarget(); });
}

void BoatMachineGun::StopShoot() {
    stopShoot = true;
    boat.engine.Stop();
}

void BoatMachineGun::ContinueShoot() {
    stopShoot = false;
    boat.engine.Play();
}

void BoatMachineGun::UpdateTarget() {
    targetForShot = EnemyUnitProtocol::PickAimPoint(targetContainer.get(), missContainer.get(), isTankTarget);
}

void BoatMachineGun::Update() {
    if (stopShoot || IsDead()) return;
    const float dt = eng::Time::deltaTime();
    boat.Frame(*transform(), dt);
    if (!boat.isAlarm) return;
    RotateBaseGun(dt);
    if (parts.followBoat) CheckFollowShip(dt);
}

void BoatMachineGun::FixedUpdate() {
    if (stopShoot || IsDead()) return;
    boat.Step(*transform(), eng::Time::fixedDeltaTime(), eng::Time::time());
}

void BoatMachineGun::RotateBaseGun(float dt) {
    if (parts.gun.size() < 2 || !parts.gun[0] || !parts.gun[1] || !Hero::Instance) return;
    eng::Transform* base = parts.gun[0]->transform();
    eng::Transform* barrel = parts.gun[1]->transform();
    Vector3 flat = Hero::Instance->transform()->position() - base->position();
    flat.y = 0;
    // LookRotation has no direction to work with when the hero is straight above or below the
    // base. The blend is 16 * dt, about 0.27 at 60 frames per second, capped at 1 so a long frame
    // does not overshoot.
    if (flat.sqrMagnitude() > 0)
        base->SetRotation(eng::Quaternion::Lerp(base->rotation(), eng::Quaternion::LookRotation(flat),
                                                eng::Mathf::Min(16 * dt, 1.0f)));
    const float yaw = base->localEulerAngles().y;
    base->SetLocalEulerAngles({0, yaw, 0});
    // The yaw is local, measured against the base's parent and not the world. Inside the arc, say
    // at 180, the barrel swings to -40 about z, and isGunUp makes a running burst end at its next
    // check; 130 and 230 themselves are outside.
    if (InDeadZone(yaw)) {
        isGunUp = true;
        barrel->SetLocalRotation(
            eng::Quaternion::Slerp(barrel->localRotation(), eng::Quaternion::Euler(0, 0, -40), 8 * dt));
        return;
    }
    isGunUp = false;
    const Vector3 d = targetForShot ? (targetForShot->position() - barrel->position()).normalized() : Vector3::zero();
    // LookRotation points local +z at the target; the extra 90 degree yaw puts the muzzle's local
    // -x there instead. With no target d is zero, so the barrel holds its pose and no burst
    // starts.
    if (d.sqrMagnitude() > 0)
        barrel->SetRotation(eng::Quaternion::Slerp(
            barrel->rotation(), eng::Quaternion::LookRotation(d) * eng::Quaternion::Euler(0, 90, 0), 8 * dt));
    // Yaw belongs to the base, so the barrel keeps its z hinge angle alone.
    barrel->SetLocalEulerAngles({0, 0, barrel->localEulerAngles().z});
    const Vector3 muzzle = barrel->rotation() * Vector3(-1, 0, 0);
    // lastFire holds the earliest time for the next burst, not the time of a shot.
    if (d.sqrMagnitude() > 0 && Vector3::Angle(d, muzzle) < kFireGate && !isFire && lastFire < eng::Time::time()) {
        UpdateTarget();
        StartCoroutine(Fire());
    }
}

void BoatMachineGun::CheckFollowShip(float dt) {
    // The limits are squared: closer than 10 units the speed cap eases toward idleBoatSpeed,
    // beyond about 12.2 toward atackBoatSpeed, and in between it stays, which keeps it from
    // flickering. Accelerate clamps to this cap, so a lowered cap slows the boat directly.
    const float s = (transform()->position() - parts.followBoat->position()).sqrMagnitude();
    const float t = eng::Mathf::Clamp01(5 * dt);
    if (s < kFollowNear)
        boat.boatMaxSpeed = eng::Mathf::Lerp(boat.boatMaxSpeed, boat.idleBoatSpeed, t);
    else if (s > kFollowFar)
        boat.boatMaxSpeed = eng::Mathf::Lerp(boat.boatMaxSpeed, boat.atackBoatSpeed, t);
}

// With the defaults, shots come at 0, 0.1 and 0.2 s, the loop ends at 0.3 s and the next burst
// waits until after 0.8 s. A shot refused by CheckIfCanShoot still uses up its turn and its wait.
eng::Routine BoatMachineGun::Fire() {
    isFire = true;
    for (int i = 0; i < bulletsNumber; ++i) {
        const Vector3 from = parts.shootPoint ? parts.shootPoint->position() : transform()->position();
        if (EnemyUnitProtocol::CheckIfCanShoot(from, targetForShot.get())) {
            if (EnemyUnitProtocol::HeroInCover() && isTankTarget) UpdateTarget();
            VehicleMechanics::PlaySound(gameObject(), static_cast<int>(AudioManager::SoundTypes::EnemyRifleFire));
            InstantiateBullet();
        }
        co_await eng::WaitForSeconds(fireRate);
        if (IsDead() || isGunUp) {
            // A burst cut short leaves lastFire as it was, so firing may resume without fireDelay
            // once the gun comes down.
            isFire = false;
            co_return;
        }
    }
    isFire = false;
    lastFire = eng::Time::time() + fireDelay;
}

void BoatMachineGun::InstantiateBullet() {
    eng::Transform* sp = parts.shootPoint.get();
    if (!sp || !targetForShot) return;
    if (auto tpl = eng::Resources::LoadTemplate("prebaf/SoldierBulletEffects/BulletVFXStandart")) {
        if (eng::GameObject* shot = eng::Instantiate(tpl, sp->position(), transform()->rotation(), LevelTransform())) {
            if (auto* b = shot->GetComponentInChildren<SoldierBullet>(true)) {
                b->shootDirection = (targetForShot->position() - sp->position()).normalized();
                b->enemySoldier = gameObject();
                b->isShootInTank = !EnemyUnitProtocol::HeroInCover();
            }
        }
    }
    if (auto fx = eng::Resources::LoadTemplate("Vfx/TankShoot")) {
        const eng::Quaternion rot = parts.gun.empty() || !parts.gun[0] ? sp->rotation() : parts.gun[0]->transform()->rotation();
        if (eng::GameObject* flash = eng::Instantiate(fx, sp->position(), rot, sp)) eng::Object::Destroy(flash, 2);
    }
}

void BoatMachineGun::HitByBullet(const eng::RaycastHit& hit, int damage) {
    if (boat.TakeHit(damage, eng::Time::time())) Wreck(hit);
}

void BoatMachineGun::Wreck(const eng::RaycastHit& hit) {
    // Dead is set first, so the loops stop and further hits are refused; the crew leave the boat
    // before WreckRest burns its parts.
    boat.WreckStart(gameObject());
    if (parts.soldier) {
        if (Soldier* gunner = LivingSoldier(parts.soldier.get())) gunner->KillSoldier();
        parts.soldier->transform()->SetParent(LevelTransform());
    }
    BoatMovement::DropDriver(this, parts.soldierSitting.get());
    boat.WreckRest(this, hit, parts.crashJeepMaterial.get());
}

}  // namespace tg
