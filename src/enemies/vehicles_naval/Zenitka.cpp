/*
 * Runs a gun emplacement that sweeps idly until the alarm, then tracks the hero and fires bursts
 * until it is destroyed. zenitkaState steers it all: FirstShoot leads after a random delay to
 * Action, Update then calls Aim every frame, and Aim starts Burst once both axes are on target.
 * Burst holds Firing while it shoots and hands back Action. Damage enters through HitByBullet, and
 * so does a fall of the platform, by way of FallCheck and FallKill, so Die is reached by one path
 * only.
 */
#include "enemies/vehicles_naval/Zenitka.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "battlefield/EnemyBullet.h"
#include "battlefield/EnemyShot.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Resources.h"
#include "game/AudioManager.h"
#include "game/CamShake.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"

namespace tg {

TG_REGISTER_COMPONENT(Zenitka, k) {
    k.Field("health", &Zenitka::health);
    k.Field("rotationSpeedIdle", &Zenitka::rotationSpeedIdle);
    k.Field("rotationSpeedAtack", &Zenitka::rotationSpeedAtack);
    k.Field("damage", &Zenitka::damage);
    k.Field("fireRate", &Zenitka::fireRate);
    k.Field("fireDelay", &Zenitka::fireDelay);
    k.Field("bulletsNumber", &Zenitka::bulletsNumber);
    k.Field("towerY", &Zenitka::towerY);
    k.Field("towerX", &Zenitka::towerX);
    k.Field("firePoint1", &Zenitka::firePoint1);
    k.Field("firePoint2", &Zenitka::firePoint2);
    k.Field("crashTankMaterial", &Zenitka::crashTankMaterial);
    k.Field("soldier", &Zenitka::soldier);
    k.Method("ContinueShoot", &Zenitka::ContinueShoot);
}

namespace {

eng::Vector3 Flat(eng::Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

void Zenitka::OnEnable() {
    // The callbacks capture this object, so the subscription must be withdrawn in OnDisable before
    // the object can go away.
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Zenitka::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void Zenitka::Start() {
    eng::GameObject* go = gameObject();
    // The state must be Idle before the sweep starts, because IdleSweep ends for good at the first
    // other state it sees.
    zenitkaState = ZenitkaStates::Idle;
    StartCoroutine(IdleSweep());
    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);
    arrow.Create();
    EnemyUnitProtocol::Register(go, GameManager::tanks, true);
    crashMat = VehicleMechanics::MakeCrashMaterial(crashTankMaterial.get());
    startPosition = transform()->position();
    eng::Transform* t = transform();
    // Child 0 is the platform whose movement FallCheck measures against the root's start position,
    // so it has to begin close to the root. Child 1 goes to the health bar; without one, Prepare
    // gets null.
    if (t->childCount() > 0) basePlatform = t->GetChild(0)->gameObject();
    bar.Prepare(t->childCount() > 1 ? t->GetChild(1)->gameObject() : nullptr, health);
}

void Zenitka::FirstShoot() {
    // firstShoot is a latch: a repeated alarm starts no second delay. Update also reads it to
    // allow the arrow and the aiming.
    if (IsDead() || firstShoot) return;
    firstShoot = true;
    StartCoroutine(FirstShootDelay());
}

eng::Routine Zenitka::FirstShootDelay() {
    co_await eng::WaitForSeconds(eng::Random::Range(0.0f, kAlarmDelayMax));
    // The gun may be destroyed during the wait, and Action must not overwrite Dead.
    if (!IsDead()) zenitkaState = ZenitkaStates::Action;
}

// While this is set Update returns at once, so everything it drives rests until ContinueShoot
// clears it.
void Zenitka::StopShoot() { stopShoot = true; }

void Zenitka::ContinueShoot() { stopShoot = false; }

eng::Routine Zenitka::IdleSweep() {
    float direction = 1, due = 0, angle = 0;
    const auto draw = [&] {
        // The draw gives a plain sign, so the sweep runs left or right at constant speed and is
        // drawn anew after 3 to 5 seconds. The new draw may pick the same side again.
        direction = eng::Random::Range(-50.0f, 50.0f) > 0 ? 1.0f : -1.0f;
        due = eng::Time::time() + eng::Random::Range(3.0f, 5.0f);
    };
    draw();
    if (towerY) angle = towerY->transform()->localEulerAngles().y;
    for (bool first = true;; first = false) {
        if (!first && eng::Time::time() > due) draw();
        // Tested before the tower is turned, so the sweep never writes over a rotation made by
        // Aim.
        if (zenitkaState != ZenitkaStates::Idle) co_return;
        angle += eng::Time::deltaTime() * rotationSpeedIdle * direction;
        if (towerY) towerY->transform()->SetLocalRotation(eng::Quaternion::Euler(0, angle, 0));
        co_await eng::WaitForEndOfFrame();
    }
}

void Zenitka::PickShotTarget() {
    targetForShot = EnemyUnitProtocol::PickAimPoint(targetContainer.get(), missContainer.get(), isTankTarget);
}

void Zenitka::Update() {
    if (IsDead() || stopShoot) return;
    const float dt = eng::Time::deltaTime();
    bar.FaceCamera();
    if (firstShoot && GameManager::gameState == GameManager::GameState::InGame) arrow.Track(transform()->position(), dt);
    // Firing is included so that the gun keeps following its target during a burst.
    if ((zenitkaState == ZenitkaStates::Action || zenitkaState == ZenitkaStates::Firing) && firstShoot) Aim(dt);
    // The first frame past the limit sets Fall, and this test then keeps further frames from
    // starting another FallKill.
    if (zenitkaState != ZenitkaStates::Fall) FallCheck();
}

void Zenitka::Aim(float dt) {
    // The two flags are equal when the target no longer suits the hero: a tank target while he is
    // in cover, or a miss target while he is exposed. Either way a new point is picked before
    // turning.
    if (!targetForShot || isTankTarget == EnemyUnitProtocol::HeroInCover()) PickShotTarget();
    if (!targetForShot || !towerY || !towerX) return;
    // At 60 degrees per second and a frame of 0.02 s the step is 1.2 degrees, so an error of 30
    // degrees closes in about 25 frames.
    const float step = rotationSpeedAtack * dt;
    eng::Transform* y = towerY->transform();
    const eng::Vector3 h = Flat(targetForShot->position() - y->position()).normalized();
    y->SetRotation(eng::Quaternion::RotateTowards(y->rotation(), eng::Quaternion::LookRotation(h), step));
    const eng::Vector3 ey = y->localEulerAngles();
    // towerY takes no local pitch; raising the barrel is left to towerX.
    y->SetLocalEulerAngles(eng::Vector3(0, ey.y, ey.z));
    // The barrel starts to pitch only once the tower has turned to within the tolerance, so the
    // two axes settle one after the other.
    if (eng::Vector3::Angle(h, Flat(y->forward()).normalized()) >= kAimToleranceDeg) return;
    eng::Transform* x = towerX->transform();
    const eng::Vector3 p = (targetForShot->position() - x->position()).normalized();
    x->SetRotation(eng::Quaternion::RotateTowards(x->rotation(), eng::Quaternion::LookRotation(p), step));
    x->SetLocalEulerAngles(eng::Vector3(x->localEulerAngles().x, 0, 0));
    if (eng::Vector3::Angle(p, x->forward()) >= kAimToleranceDeg) return;
    // lastFire holds the time from which the next burst is allowed, not that of the last shot. A
    // burst ending at 10 s with a fireDelay of 1 sets it to 11.
    if (zenitkaState != ZenitkaStates::Firing && lastFire < eng::Time::time()) StartCoroutine(Burst());
}

void Zenitka::FallCheck() {
    if (!basePlatform) return;
    // Both sides are squared distances, so a move in any direction counts, not just a drop.
    if ((basePlatform->transform()->position() - startPosition).sqrMagnitude() <= kFallDistanceSqr) return;
    zenitkaState = ZenitkaStates::Fall;
    StartCoroutine(FallKill());
}

eng::Routine Zenitka::FallKill() {
    co_await eng::WaitForSeconds(kFallKillDelay);
    eng::RaycastHit record;
    // The hit point becomes the centre of the debris push in Die, so the wreck bursts from its own
    // position. If the gun was destroyed during the delay, HitByBullet ignores the call.
    record.point = transform()->position();
    HitByBullet(record, kFallDamage);
}

eng::GameObject* Zenitka::NextMuzzle() {
    eng::GameObject* muzzle = fireOrder == 1 ? firePoint1.get() : firePoint2.get();
    // fireOrder runs 1, 2, 3 and back to 1, so firePoint1 takes one turn in three and firePoint2
    // the other two. The count carries over from burst to burst.
    fireOrder = fireOrder + 1 == 4 ? 1 : fireOrder + 1;
    return muzzle;
}

eng::Routine Zenitka::Burst() {
    zenitkaState = ZenitkaStates::Firing;
    const int mask = EnemyUnitProtocol::LineOfFireMask(EnemyUnitProtocol::HeroInCover());
    for (int shot = 0; shot < bulletsNumber; ++shot) {
        // The turn passes on even when the shot is withheld, and the wait below runs as well, so a
        // burst of 3 at a fireRate of 0.5 always lasts about 1.5 s.
        eng::GameObject* muzzle = NextMuzzle();
        if (muzzle && targetForShot &&
            VehicleMechanics::CoverMatchedFire(muzzle->transform()->position(), targetForShot.get(), mask))
            InstantiateBullet(muzzle);
        co_await eng::WaitForSeconds(fireRate);
        // Leaving here keeps the Dead state; running on would set Action and bring the wreck back
        // to life.
        if (IsDead()) co_return;
    }
    zenitkaState = ZenitkaStates::Action;
    lastFire = eng::Time::time() + fireDelay;
    PickShotTarget();
}

void Zenitka::InstantiateBullet(eng::GameObject* muzzle) {
    eng::Transform* m = muzzle->transform();
    // The flash hangs on the barrel so that it moves with it; without towerX the muzzle itself
    // carries it.
    eng::Transform* mount = towerX ? towerX->transform() : m;
    if (auto fx = eng::Resources::LoadTemplate("Vfx/TankShoot"))
        if (eng::GameObject* flash = eng::Instantiate(fx, m->position(), mount->rotation(), mount))
            eng::Object::Destroy(flash, 2);
    VehicleMechanics::PlaySound(gameObject(), static_cast<int>(AudioManager::SoundTypes::TankFireGun));
    eng::Transform* level = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    auto* bullet = EnemyShot::Spawn<EnemyBullet>("prebaf/EnemyBulletEffects/BulletVFXStandart", m->position(),
                                                 transform()->rotation(), level);
    VehicleMechanics::ArmBullet(bullet, targetForShot.get(), gameObject(), damage);
}

void Zenitka::HitByBullet(const eng::RaycastHit& hit, int hitDamage) {
    if (IsDead()) return;
    const float now = eng::Time::time();
    // Time stands still within a frame, so several hits in the same frame count as one and only
    // the first costs health.
    if (hitTime == now) return;
    hitTime = now;
    // The fall kill's damage is the largest 32-bit value: subtract without overflow.
    health = static_cast<int>(std::max<int64_t>(INT_MIN, int64_t(health) - int64_t(hitDamage)));
    bar.OnDamage(health);
    if (health <= 0) Die(hit);
}

void Zenitka::Die(const eng::RaycastHit& hit) {
    eng::GameObject* go = gameObject();
    eng::Transform* level = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    // Set before anything else is taken apart, so that Update, Burst and further hits all see a
    // dead gun.
    zenitkaState = ZenitkaStates::Dead;
    if (level) transform()->SetParent(level);
    bar.Hide();
    if (CamShake::Instance) CamShake::Instance->ShakeTankExplosion(hit);
    if (soldier) {
        // The soldier leaves the hierarchy before the mesh search below, which would otherwise
        // take meshes under him for parts of the gun. A null level makes him a root object.
        soldier->transform()->SetParent(level);
        if (auto* anim = soldier->GetComponent<eng::Animator>()) anim->SetEnabled(false);
        eng::Transform* s = soldier->transform();
        if (s->childCount() > 0 && s->GetChild(0)->childCount() > 0)
            LevelContainer::partsList.push_back(
                BrokenPart{eng::Ref<eng::GameObject>(s->GetChild(0)->GetChild(0)->gameObject()), eng::Time::time()});
    }
    std::vector<eng::Ref<eng::Rigidbody>> wreck;
    for (eng::MeshRenderer* r : go->GetComponentsInChildren<eng::MeshRenderer>(false)) {
        eng::GameObject* part = r->gameObject();
        VehicleMechanics::ApplyCrashMaterial(part, crashMat, crashTankMaterial.get());
        VehicleMechanics::MakeDebris(part, kDebrisMass, -1, true, true);
        // The body is fetched after MakeDebris, which adds it where it was lacking.
        wreck.emplace_back(part->GetComponent<eng::Rigidbody>());
    }
    StartCoroutine(Push(std::move(wreck), hit.point));
    const eng::Vector3 boomAt = basePlatform ? basePlatform->transform()->position() : transform()->position();
    // The effect goes under the gun's parent, not the gun, so it does not depend on how long the
    // wreck object lives.
    VehicleMechanics::BoomEffect(boomAt, transform()->parent(), false);
    VehicleMechanics::PlaySound(go, static_cast<int>(AudioManager::SoundTypes::TankExplosion));
    arrow.Hide();
    EnemyUnitProtocol::KillReport(go, GameManager::tanks);
    // The delay keeps this object alive for Push, which runs as its coroutine. Parts moved out by
    // MakeDebris do not go with it.
    eng::Object::Destroy(go, kWreckLifetime);
}

// Both arguments are taken by value because the coroutine outlives the call in Die; a reference to
// the hit's point could dangle after the wait.
eng::Routine Zenitka::Push(std::vector<eng::Ref<eng::Rigidbody>> bodies, eng::Vector3 centre) {
    co_await eng::WaitForEndOfFrame();
    VehicleMechanics::Explode(bodies, kDebrisForce, centre, 2, 1);
}

}  // namespace tg
