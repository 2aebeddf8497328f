/*
 * Takes a turret from hidden to firing to wreck, with turretState deciding what runs. The alarm
 * schedules LateStart, which starts the rising animation; StartAction then sets Action, and from
 * there Update calls Aim each frame. Aim turns column and guns and starts Fire, which holds the
 * state at Firing for the volley and hands it back to Action. HitByBullet either wears down health
 * or leads to Destroyed, which sets Dead and breaks the model up.
 */
#include "enemies/vehicles_naval/Turret.h"

#include <algorithm>
#include <string>

#include "battlefield/EnemyBullet.h"
#include "battlefield/EnemyShot.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/AudioManager.h"
#include "game/CamShake.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "hero/Hero.h"

namespace tg {

TG_REGISTER_COMPONENT(Turret, k) {
    k.Field("health", &Turret::health);
    k.Field("rotationSpeed", &Turret::rotationSpeed);
    k.Field("timeOutAfterAlarm", &Turret::timeOutAfterAlarm);
    k.Field("randomTimeOutAfterAlarm", &Turret::randomTimeOutAfterAlarm);
    k.Field("damage", &Turret::damage);
    k.Field("fireRate", &Turret::fireRate);
    k.Field("fireDelay", &Turret::fireDelay);
    k.Field("bulletsNumber", &Turret::bulletsNumber);
    // Reads the nested object key by key. A missing key leaves its member untouched and is no
    // failure, while one unreadable entry makes the result false without keeping the others from
    // being read.
    k.FieldFn("parts", [](Turret& t, const nlohmann::json& j, eng::FieldContext& ctx) {
        if (!j.is_object()) return false;
        bool ok = true;
        if (auto c = j.find("column"); c != j.end())
            ok &= eng::FieldCodec<eng::Ref<eng::Transform>>::Read(*c, t.parts.column, ctx);
        if (auto g = j.find("guns"); g != j.end())
            ok &= eng::FieldCodec<std::vector<eng::Ref<eng::Transform>>>::Read(*g, t.parts.guns, ctx);
        if (auto s = j.find("shootPoints"); s != j.end())
            ok &= eng::FieldCodec<std::vector<eng::Ref<eng::Transform>>>::Read(*s, t.parts.shootPoints, ctx);
        return ok;
    });
    k.Field("crashTankMaterial", &Turret::crashTankMaterial);
    k.Method("LateStart", &Turret::LateStart);
    k.Method("StartAction", &Turret::StartAction);
    k.Method("StopAnim", &Turret::StopAnim);
    k.Method("ContinueShoot", &Turret::ContinueShoot);
}

namespace {

// The model looks along its negative x axis.
const eng::Quaternion kModelForward = eng::Quaternion::Euler(-90, 90, 0);

eng::Vector3 Back(const eng::Transform* t) { return -t->right(); }

}  // namespace

void Turret::OnEnable() {
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Turret::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void Turret::Start() {
    eng::GameObject* go = gameObject();
    animator = go->GetComponent<eng::Animator>();
    turretState = TurretStates::Idle;
    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);
    arrow.Create();
    EnemyUnitProtocol::Register(go, GameManager::tanks, true);
    crashMat = VehicleMechanics::MakeCrashMaterial(crashTankMaterial.get());
    // Needs the containers filled by TakeHeroAimPoints above.
    PickShotTarget();
    // The bar is found by position, as the fifth child, so reordering the turret's children breaks
    // it; with four or fewer it gets null.
    bar.Prepare(transform()->childCount() > 4 ? transform()->GetChild(4)->gameObject() : nullptr, health);
}

void Turret::PickShotTarget() {
    targetForShot = EnemyUnitProtocol::PickAimPoint(targetContainer.get(), missContainer.get(), isTankTarget);
}

void Turret::FirstShoot() {
    // A fixed delay wins over the random one: with 0 and a random limit of 3, the turret wakes
    // somewhere between 0 and 3 seconds after the alarm.
    const float delay = timeOutAfterAlarm != 0 ? timeOutAfterAlarm : eng::Random::Range(0.0f, randomTimeOutAfterAlarm);
    EnemyUnitProtocol::ScheduleLateStart(this, isAlarm, delay);
}

void Turret::StopShoot() { stopShoot = true; }

void Turret::ContinueShoot() { stopShoot = false; }

void Turret::LateStart() {
    // The turret may have been destroyed during the delay, and a wreck must not rise.
    if (IsDead()) return;
    isAlarm = true;
    // Gives the column a random heading before it rises, so turrets do not all come up facing the
    // same way.
    if (parts.column) parts.column->SetLocalRotation(eng::Quaternion::Euler(0, 0, eng::Random::Range(-180.0f, 180.0f)));
    if (animator) animator->SetTrigger(kRiseTrigger);
}

void Turret::StartAction() {
    if (IsDead()) return;
    turretState = TurretStates::Action;
}

// Takes the animator out of play so that it no longer poses the parts; Destroyed needs this before
// they become loose debris.
void Turret::StopAnim() {
    if (!animator) return;
    animator->speed = 0;
    animator->SetEnabled(false);
}

void Turret::Update() {
    if (IsDead() || stopShoot) return;
    const float dt = eng::Time::deltaTime();
    if (isAlarm && GameManager::gameState == GameManager::GameState::InGame) arrow.Track(transform()->position(), dt);
    if (bar.isHealthBarOn) bar.FaceCamera();
    if (turretState == TurretStates::Action && isAlarm) Aim(dt);
}

void Turret::Aim(float dt) {
    // The two flags are meant to be opposites: a hero in cover goes with a miss point, a hero in
    // the open with a point on the tank. When they are equal the hero has changed cover since the
    // last pick, and a new point is drawn.
    if (EnemyUnitProtocol::HeroInCover() == isTankTarget) PickShotTarget();
    if (!targetForShot || !parts.column || parts.guns.empty() || !parts.guns.front()) return;
    eng::Transform* column = parts.column.get();
    eng::Transform* gun = parts.guns.front().get();
    const eng::Vector3 at = targetForShot->position();
    eng::Vector3 level = at;
    // Levelled to the column's own height, so the column only turns sideways and the guns alone
    // take up the elevation.
    level.y = column->position().y;
    const eng::Vector3 h = (level - column->position()).normalized();
    const eng::Vector3 g = (at - gun->position()).normalized();
    // The most this frame may turn: at a rotationSpeed of 30 and a frame of 0.02 s, 0.6 degrees.
    const float step = rotationSpeed * dt;
    column->SetRotation(eng::Quaternion::RotateTowards(column->rotation(), eng::Quaternion::LookRotation(h) * kModelForward, step));
    if (eng::Vector3::Angle(h, Back(column)) >= kAimToleranceDeg) return;
    const eng::Quaternion turned =
        eng::Quaternion::RotateTowards(gun->rotation(), eng::Quaternion::LookRotation(g) * kModelForward, step);
    // The first gun is the reference: its rotation is copied to the others, and its angle alone
    // decides whether to fire.
    for (const auto& each : parts.guns)
        if (each) each->SetRotation(turned);
    // lastFire holds the earliest time for the next volley, not the time of the last, because Fire
    // stores it with fireDelay added.
    if (eng::Vector3::Angle(g, Back(gun)) < kAimToleranceDeg && !stopShoot && lastFire < eng::Time::time())
        StartCoroutine(Fire());
}

eng::Routine Turret::Fire() {
    // While this state holds, Update does not call Aim, so no second volley starts and
    // targetForShot stays put.
    turretState = TurretStates::Firing;
    const int mask = EnemyUnitProtocol::LineOfFireMask(EnemyUnitProtocol::HeroInCover());
    const eng::Ref<eng::Transform> aim = targetForShot;
    for (int shot = 0; shot < bulletsNumber; ++shot) {
        if (!parts.shootPoints.empty()) {
            eng::Transform* muzzle = parts.shootPoints[size_t(shootPointId) % parts.shootPoints.size()].get();
            // The index carries over between volleys: with two muzzles and three bullets, one
            // volley uses 0, 1, 0 and the next begins at 1.
            shootPointId = (shootPointId + 1) % int(parts.shootPoints.size());
            if (muzzle && aim) {
                const eng::Vector3 origin = muzzle->position();
                // A shot refused here still uses up its muzzle and its wait, so the rhythm of the
                // volley does not change.
                if (VehicleMechanics::CoverMatchedFire(origin, aim.get(), mask))
                    InstantiateBullet(origin, (aim->position() - origin).normalized());
            }
        }
        co_await eng::WaitForSeconds(fireRate);
        // Leaving here keeps the lines after the loop from turning Dead back into Action.
        if (IsDead()) co_return;
    }
    turretState = TurretStates::Action;
    // The loop also waits after its last bullet, so with three bullets at 0.1 the pause begins 0.3
    // s after the first.
    lastFire = eng::Time::time() + fireDelay;
    PickShotTarget();
}

void Turret::InstantiateBullet(const eng::Vector3& origin, const eng::Vector3& direction) {
    eng::Transform* level = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    if (auto fx = eng::Resources::LoadTemplate("Vfx/TankShoot"))
        if (eng::GameObject* m = eng::Instantiate(fx, origin, eng::Quaternion::LookRotation(direction), level))
            eng::Object::Destroy(m, 2);
    VehicleMechanics::PlaySound(gameObject(), static_cast<int>(AudioManager::SoundTypes::TankFireGunThree));
    auto* bullet = EnemyShot::Spawn<EnemyBullet>("prebaf/EnemyBulletEffects/BulletVFX3Shoots", origin,
                                                 transform()->rotation(), level);
    if (!bullet) return;
    // The scale goes on the shot's root where there is one, so that what hangs below it shrinks
    // along.
    eng::Transform* root = bullet->shotRoot ? bullet->shotRoot->transform() : bullet->transform();
    root->SetLocalScale(root->localScale() * 0.7f);
    VehicleMechanics::ArmBullet(bullet, targetForShot.get(), gameObject(), damage);
}

void Turret::HitByBullet(const eng::RaycastHit& hit, int hitDamage) {
    if (IsDead()) return;
    const float now = eng::Time::time();
    // Several hits carrying the same time stamp count as one, so a single blast cannot first wear
    // the turret down and then destroy it within one frame.
    if (hitID == now) return;
    hitID = now;
    // While this holds, a hit costs only its share by kArmour, cut to a whole number: at a factor
    // of 0.5, a hit of 25 would take 12. Otherwise the first hit destroys the turret, whatever
    // health is left.
    if (IsDown()) {
        health -= static_cast<int>(static_cast<float>(hitDamage) * kArmour);
        bar.OnDamage(health);
        return;
    }
    Destroyed(hit);
}

void Turret::Destroyed(const eng::RaycastHit& hit) {
    eng::GameObject* go = gameObject();
    bar.Hide();
    StopAnim();
    if (LevelContainer::Instance) transform()->SetParent(LevelContainer::Instance->transform());
    turretState = TurretStates::Dead;
    if (CamShake::Instance) CamShake::Instance->ShakeTankExplosion(hit);

    VehicleMechanics::PlaySound(go, static_cast<int>(AudioManager::SoundTypes::TankExplosion));
    arrow.Hide();
    EnemyUnitProtocol::KillReport(go, GameManager::tanks);

    std::vector<eng::Ref<eng::Rigidbody>> pushed;
    for (eng::GameObject* part : VehicleMechanics::BurnParts(go, crashMat, crashTankMaterial.get())) {
        // Parts with "Base" anywhere in their name are burnt but stay in place; the comparison is
        // case-sensitive, so renaming a part can turn it into debris.
        if (part->name().find("Base") != std::string::npos) continue;
        VehicleMechanics::MakeDebris(part, kDebrisMass, -1, true, true);
        pushed.emplace_back(part->GetComponent<eng::Rigidbody>());
    }
    StartCoroutine(Push(std::move(pushed), hit.point));
    if (parts.column)
        VehicleMechanics::BoomEffect(parts.column->position(), transform()->parent(), true);
    VehicleMechanics::PlaySound(go, static_cast<int>(AudioManager::SoundTypes::TankExplosion));
    if (parts.column && parts.column->parent()) {
        // The column's parent is lowered as a whole from where it stands now, taking along
        // whatever is still attached to it.
        eng::Transform* sinking = parts.column->parent();
        eng::Tweens::Move(sinking, sinking->position() - eng::Vector3::up() * kSinkDepth, kSinkTime);
    }
}

// The list and the centre are taken by value since Destroyed has returned by the time the push
// happens. The frame's wait lets the newly made debris settle into the scene before the force is
// applied.
eng::Routine Turret::Push(std::vector<eng::Ref<eng::Rigidbody>> bodies, eng::Vector3 centre) {
    co_await eng::NextFrame();
    VehicleMechanics::Explode(bodies, kDebrisForce, centre, 2, 1);
}

}  // namespace tg
