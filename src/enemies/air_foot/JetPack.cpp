/*
 * Runs a flying trooper from its idle route through the attack to the death flight and the final
 * burst. Update picks targets and shoots, FixedUpdate moves and aims, and both read the state kept
 * in `flight`. An alarm goes through FirstShoot and a delayed LateStart, which sets isAlarm once
 * the attack route is accepted. HitByBullet ends that life by setting isDead; FixedUpdate then
 * flies the body until its timer or a trigger contact calls JetExplosion, which isFall limits to
 * one run.
 */
#include "enemies/air_foot/JetPack.h"

#include <algorithm>

#include "battlefield/EnemyShot.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/JetEngine.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "hero/ExplosionHelper.h"
#include "hero/Hero.h"

namespace tg {

namespace {

// Reads `key` of a record into `out` when present; a bad value is the reader's error.
template <class F> bool ReadPart(const nlohmann::json& j, const char* key, F& out, eng::FieldContext& ctx) {
    // An absent key returns true and leaves `out` as it was, so the && chain in the parts reader
    // stops only at a value that fails to read.
    return !j.contains(key) || eng::FieldCodec<F>::Read(j[key], out, ctx);
}

}  // namespace

TG_REGISTER_COMPONENT(JetPack, k) {
    k.Field("health", &JetPack::health);
    k.Field("idleLogic", &JetPack::idleLogic);
    k.Field("waitTime", &JetPack::waitTime);
    k.Field("idleAircraftSpeed", &JetPack::idleAircraftSpeed);
    k.Field("circuitIdle", &JetPack::circuitIdle);
    k.Field("timeOutAfterAlarm", &JetPack::timeOutAfterAlarm);
    k.Field("randomTimeOutAfterAlarm", &JetPack::randomTimeOutAfterAlarm);
    k.Field("waitOnPointTime", &JetPack::waitOnPointTime);
    k.Field("atackAircraftSpeed", &JetPack::atackAircraftSpeed);
    k.Field("gunFireRate", &JetPack::gunFireRate);
    k.Field("verticalTakeOff", &JetPack::verticalTakeOff);
    k.Field("circuitAtack", &JetPack::circuitAtack);
    k.Field("aircraftRotationSpeed", &JetPack::aircraftRotationSpeed);
    k.FieldFn("parts", [](JetPack& jp, const nlohmann::json& j, eng::FieldContext& ctx) {
        if (!j.is_object()) return false;
        JetPack::Parts& p = jp.parts;
        return ReadPart(j, "shootPoints", p.shootPoints, ctx) && ReadPart(j, "head", p.head, ctx) &&
               ReadPart(j, "crashMaterial", p.crashMaterial, ctx) && ReadPart(j, "engines", p.engines, ctx) &&
               ReadPart(j, "guns", p.guns, ctx) && ReadPart(j, "legs", p.legs, ctx) &&
               ReadPart(j, "fireVFX", p.fireVFX, ctx) && ReadPart(j, "smokeVFX", p.smokeVFX, ctx);
    });
    k.Method("FirstShoot", &JetPack::FirstShoot);
    // The delayed alarm reaches the unit through the string "LateStart" held in EnemyUnitProtocol,
    // so this name and that constant must stay the same.
    k.Method("LateStart", &JetPack::LateStart);
    k.Method("StopShoot", &JetPack::StopShoot);
    k.Method("ContinueShoot", &JetPack::ContinueShoot);
    k.Method("JetExplosion", &JetPack::JetExplosion);
}

namespace {

using eng::Quaternion;
using eng::Vector3;
using States = AirStates;
using Sound = AudioManager::SoundTypes;

// Null when there is no level container, so callers must accept a null parent.
eng::Transform* LevelParent() { return LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr; }

// An Euler angle in [0, 360) held within ±limit (above 180 counts as negative).
float ClampAngle(float a, float limit) {
    // With a limit of 30, an angle of -50 repeats to 310 and is raised to 330, which is -30; 350
    // stays as it is, and 50 is lowered to 30.
    a = eng::Mathf::Repeat(a, 360.0f);
    if (a > 180) return std::max(a, 360 - limit);
    return std::min(a, limit);
}

void PlayOn(eng::GameObject* go, Sound kind) {
    if (!AudioManager::Instance || !go) return;
    if (eng::AudioSource* s = AudioManager::Instance->GetAudioSourceByType(kind, go, true)) s->Play();
}

}  // namespace

void JetPack::OnEnable() {
    // The handlers capture `this`, so every subscription made here has to be undone in OnDisable,
    // or a level event could call into a unit that is gone.
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void JetPack::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void JetPack::Start() {
    eng::GameObject* go = gameObject();
    fallRotation = Vector3(eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f));
    EnemyUnitProtocol::Register(go, GameManager::airEnemies);
    flight.settings.rotationSpeed = aircraftRotationSpeed;
    flight.settings.subTurnFactor = 10;
    flight.settings.worldWobble = true;
    flight.Setup(transform(), idleAircraftSpeed);
    crashMat.Prepare(parts.crashMaterial);
    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);
    // With no shoot points gunShootPoint stays null, CheckIfCanShoot then returns false and the
    // trooper never fires.
    if (!parts.shootPoints.empty()) gunShootPoint = parts.shootPoints[0];
    engineSound = AirFlight::StartEngine(go, static_cast<int>(Sound::DroneEngine));
    // The barrel is the gun's second child. A missing gun, or one with fewer than two children,
    // gives null, which BarrelRotation skips.
    auto barrelOf = [this](size_t i) -> eng::Transform* {
        eng::GameObject* gun = i < parts.guns.size() ? parts.guns[i].get() : nullptr;
        return gun && gun->transform()->childCount() > 1 ? gun->transform()->GetChild(1) : nullptr;
    };
    barrel1 = barrelOf(0);
    barrel2 = barrelOf(1);
}

void JetPack::FirstShoot() {
    if (isAlarm) return;
    // The random delay counts only when timeOutAfterAlarm is 0. With both fields at their default
    // of 0.5 the delay is exactly 0.5 s and this draw goes unused.
    const float r = eng::Random::Range(0.0f, randomTimeOutAfterAlarm);
    // Each alarm during the delay schedules one more attack switch; kept as the game has always done.
    EnemyUnitProtocol::ScheduleLateStart(this, false, timeOutAfterAlarm == 0 ? r : timeOutAfterAlarm);
}

// isAlarm is set only when the flight accepts the attack. After a refusal it stays false, so a
// later FirstShoot is not turned away and can schedule another try.
void JetPack::LateStart() {
    if (isDead) return;
    // The trooper carries its idle progress over to the attack circuit.
    if (flight.StartAttack(verticalTakeOff, atackAircraftSpeed, circuitIdle.get(), circuitAtack.get(), false))
        isAlarm = true;
}

// Holds back the guns alone: Fire is the one place that reads the flag, so the trooper goes on
// flying and aiming.
void JetPack::StopShoot() { stopShoot = true; }

void JetPack::ContinueShoot() { stopShoot = false; }

Vector3 JetPack::HeroPosition() const {
    return Hero::Instance ? Hero::Instance->transform()->position() : transform()->position();
}

// --- every frame ---

void JetPack::BarrelRotation(float dt) {
    for (auto* b : {barrel1.get(), barrel2.get()})
        if (b) b->Rotate(Vector3::forward(), barrelRotationSpeed);
    // Each frame takes off the share dt of the speed: 10 right after a shot becomes 9.8 at a dt of
    // 0.02. The cap at 1 keeps a frame longer than a second from turning the speed negative.
    barrelRotationSpeed -= barrelRotationSpeed * std::min(dt, 1.0f);
}

void JetPack::Update() {
    if (isDead) return;
    const float dt = eng::Time::deltaTime();
    const float now = eng::Time::time();
    BarrelRotation(dt);
    flight.TrackFrame(*transform(), dt);
    // lastFire holds the earliest time of the next shot. Before the alarm Fire returns without
    // moving it, so a stopped trooper picks a new aim point every frame until then.
    if (flight.state == States::Stop && lastFire < now) {
        UpdateTarget();
        Fire();
    }
    for (size_t i = 0; i < 2 && i < parts.fireVFX.size(); ++i)
        if (eng::GameObject* f = parts.fireVFX[i].get()) {
            const float r = eng::Random::Range(0.9f, 1.0f);
            f->transform()->SetLocalScale(Vector3(r, r, eng::Random::Range(0.9f, 1.0f)));
        }
}

void JetPack::UpdateTarget() {
    targetForShot = EnemyUnitProtocol::PickAimPoint(targetContainer.get(), missContainer.get(), isTankTarget);
}

bool JetPack::CheckIfCanShoot() const {
    return gunShootPoint && EnemyUnitProtocol::CheckIfCanShoot(gunShootPoint->transform()->position(), targetForShot.get());
}

void JetPack::Fire() {
    if (!isAlarm) return;
    // The muzzle tested here is the one the bullet leaves from, because InstantiateBullet moves on
    // to the next muzzle only after spawning.
    if (CheckIfCanShoot() && !stopShoot) {
        targetForShot = EnemyUnitProtocol::AimPointForShot(targetForShot.get(), targetContainer.get(),
                                                           missContainer.get(), isTankTarget);
        PlayOn(gameObject(), Sound::DroneFire);
        InstantiateBullet(kBullet);
        barrelRotationSpeed = 10;
    }
    // Moved on even when the shot was blocked or held back, so the next test also waits
    // gunFireRate; at 0.2 that is at most five tries a second.
    lastFire = eng::Time::time() + gunFireRate;
}

void JetPack::InstantiateBullet(const char* path) {
    if (!gunShootPoint || !targetForShot) return;
    AirFlight::ShootBullet(gameObject(), path, gunShootPoint->transform(), targetForShot.get(), 0.5f);
    AirFlight::NextMuzzle(parts.shootPoints, shootPointId, gunShootPoint);
}

// --- every physics step ---

void JetPack::Aim(eng::GameObject* part, float limit, bool yaw, float dt) {
    if (!part) return;
    eng::Transform* t = part->transform();
    const Vector3 d = (HeroPosition() - t->position()).normalized();
    // A part standing exactly on the hero has no direction to look along, so it keeps its pose.
    if (d == Vector3::zero()) return;
    t->SetRotation(Quaternion::Slerp(t->rotation(), Quaternion::LookRotation(d), 4 * dt));
    const Vector3 e = t->localEulerAngles();
    // The turn is made in world space and then limited in the part's local angles, so the limit is
    // relative to its parent. Roll is dropped, and without `yaw` the part can only pitch.
    t->SetLocalEulerAngles(Vector3(ClampAngle(e.x, limit), yaw ? ClampAngle(e.y, limit) : 0, 0));
}

void JetPack::FixedUpdate() {
    const float dt = eng::Time::fixedDeltaTime();
    const float now = eng::Time::time();
    eng::Transform* me = transform();
    // The order of the conditions matters: VerticalStep must run on every step of the climb,
    // whatever verticalTakeOff says. When it reports the end, the flag is cleared and the alarm is
    // sent again, so the following LateStart asks for an attack without the climb.
    if (flight.state == States::ActionVertical && flight.VerticalStep(me, dt) && verticalTakeOff) {
        verticalTakeOff = false;
        FirstShoot();
    }
    if (isDead) {
        // After the burst the object still exists for 3 s, and this keeps it from flying on in
        // that time.
        if (isFall) return;
        me->SetPosition(me->position() + me->up() * (10 * dt));
        me->Rotate(fallRotation * (200 * dt));
        if (now >= flyTime) JetExplosion();
        return;
    }
    // A true result ends this physics step here, before steering, banking and aiming.
    if (flight.StateStep(me, idleLogic == AircraftIdleLogic::IdleWayPoints, circuitIdle.get(), dt, now)) return;
    flight.Steer(me, dt);
    flight.LeaveStop(isAlarm, waitTime, waitOnPointTime, now);
    flight.Bank(me, dt);
    flight.Wobble(me, dt);
    if (!isAlarm) return;
    flight.TurnSubToward(HeroPosition(), dt);
    Aim(parts.head.get(), 30, true, dt);
    // Only the first gun follows the hero; the second keeps its pose, as it always has.
    if (!parts.guns.empty()) Aim(parts.guns[0].get(), 40, false, dt);
}

// --- damage, death flight and burst ---

void JetPack::HitByBullet(int damage) {
    const float now = eng::Time::time();
    // Hits at the same game time count once: two bullets of 10 arriving together cost 10 health.
    // The start value of -1 lets a hit at time 0 through.
    if (hitTime == now) return;
    hitTime = now;
    health -= damage;
    // Bullets can still strike during the death flight, and the state test keeps them from
    // reporting a second kill or tearing off another engine.
    if (health > 0 || flight.state == States::Dead) return;
    if (engineSound) engineSound->Stop();
    flight.state = States::Dead;
    transform()->SetParent(LevelParent());
    EnemyUnitProtocol::KillReport(gameObject(), GameManager::airEnemies);
    isDead = true;
    flyTime = now + eng::Random::Range(1.5f, 2.0f);
    if (!parts.engines.empty()) {
        // One index serves both lists, so an engine and its fire effect must stand at the same
        // position. With two of each, erasing either effect leaves the remaining one at index 0,
        // where JetExplosion looks for it.
        const size_t i = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(parts.engines.size())));
        if (eng::GameObject* e = parts.engines[i].get())
            if (auto* jet = e->GetComponent<JetEngine>()) jet->Fly();
        if (i < parts.fireVFX.size()) parts.fireVFX.erase(parts.fireVFX.begin() + static_cast<long>(i));
    }
    if (flight.aircraftContainerSub)
        if (auto* rb = flight.aircraftContainerSub->gameObject()->GetComponent<eng::Rigidbody>())
            eng::Object::Destroy(rb);
    auto* rb = eng::Rigidbody::GetOrAdd(gameObject());
    // Kinematic, because FixedUpdate moves the dead trooper by writing its transform, and
    // simulated motion would work against that.
    rb->SetKinematic(true);
    // The engine has no joints: a leg's ragdoll is its capsule and body.
    for (auto& leg : parts.legs) {
        if (!leg) continue;
        if (auto* c = leg->GetComponent<eng::CapsuleCollider>()) eng::Object::Destroy(c);
        if (auto* b = leg->GetComponent<eng::Rigidbody>()) eng::Object::Destroy(b);
    }
    for (auto& s : parts.smokeVFX)
        if (s) s->SetActive(true);
}

void JetPack::OnTriggerEnter(eng::Collider* other) {
    // Contacts matter only between death and burst. The name test below then passes over objects
    // with "Leg" or "Jet" in their name, so touching them does not end the flight.
    if (!other || !isDead || isFall) return;
    const std::string& name = other->gameObject()->name();
    if (name.find("Leg") != std::string::npos || name.find("Jet") != std::string::npos) return;
    JetExplosion();
}

void JetPack::AddToBrokenPartsList(eng::GameObject* part) {
    if (!part) return;
    // Without a parts container the part keeps its present parent but is still entered in both
    // lists, the object in one and its body in the other.
    if (LevelContainer::Instance && LevelContainer::Instance->PartsContainer())
        part->transform()->SetParent(LevelContainer::Instance->PartsContainer()->transform());
    const float now = eng::Time::time();
    LevelContainer::partsList.push_back(BrokenPart{part, now});
    auto* rb = eng::Rigidbody::GetOrAdd(part);
    LevelContainer::lastAddForce.push_back(LevelContainer::LastAddForce{now, rb});
    rb->SetMass(30);
}

void JetPack::JetExplosion() {
    if (isFall) return;
    isFall = true;
    std::vector<eng::Ref<eng::GameObject>> broken;
    for (eng::MeshRenderer* r : GetComponentsInChildren<eng::MeshRenderer>(true)) {
        eng::GameObject* part = r->gameObject();
        const std::string& name = part->name();
        if (name.find("Shadow") != std::string::npos) {
            eng::Object::Destroy(part);
            continue;
        }
        // Fire effects are left in place on the trooper and do not become debris.
        if (name.find("Jet_fire") != std::string::npos) continue;
        crashMat.Apply(r);
        auto* box = part->GetComponent<eng::BoxCollider>();
        if (!box) box = part->AddComponent<eng::BoxCollider>();
        box->SetEnabled(true);
        auto* rb = eng::Rigidbody::GetOrAdd(part);
        rb->SetKinematic(false);
        broken.emplace_back(part);
        AddToBrokenPartsList(part);
    }
    const Vector3 centre = transform()->childCount() > 0 ? transform()->GetChild(0)->position() : transform()->position();
    // The push runs as a coroutine on this component, so the object has to outlive the current
    // frame; the delayed Destroy at the end gives it 3 s.
    StartCoroutine(AddForceToBrokenParts(std::move(broken), centre, 180));
    AirFlight::Burst(kBoomAir, flight.aircraftContainer ? flight.aircraftContainer->position() : transform()->position(),
                     0.72f, LevelParent());
    PlayOn(gameObject(), Sound::TankExplosion);
    if (engineSound && engineSound->isPlaying()) engineSound->Stop();
    const int damage = Hero::Instance ? static_cast<int>(Hero::Instance->heroTankMaxDamage) : 0;
    ExplosionHelper::ExplosionHit(1, transform()->position(), damage);
    if (!parts.fireVFX.empty() && parts.fireVFX[0]) parts.fireVFX[0]->SetActive(false);
    eng::Object::Destroy(gameObject(), 3);
}

// The list is taken by value so that the coroutine owns it; a reference to the caller's vector
// would dangle after the first wait. Each part is tested again after that wait, and one without a
// body is skipped.
eng::Routine JetPack::AddForceToBrokenParts(std::vector<eng::Ref<eng::GameObject>> broken, Vector3 position, float power) {
    co_await eng::WaitForEndOfFrame();
    for (auto& part : broken)
        if (auto* rb = part ? part->GetComponent<eng::Rigidbody>() : nullptr)
            rb->AddExplosionForce(power, position, 2, 1, eng::ForceMode::Impulse);
}

}  // namespace tg
