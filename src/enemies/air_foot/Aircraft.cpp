/*
 * Runs a flying enemy from patrol through alarm and attack to its crash. An alarm passes through
 * FirstShoot and a delay to LateStart, which switches the flight helper to the attack route;
 * Update then works the weapons and FixedUpdate the movement, both guided by flight.state. Damage
 * enters at HitByBullet. A killed drone bursts at once, the other types fall until a contact or a
 * time limit calls AircraftExplosion. isDead ends fighting and route flight, and isFall lets the
 * burst happen once.
 */
#include "enemies/air_foot/Aircraft.h"

#include <algorithm>
#include <cmath>

#include "battlefield/DestructibleObject.h"
#include "battlefield/EnemyShot.h"
#include "battlefield/HelicopterRocket.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "hero/ExplosionHelper.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"

namespace tg {

// The flight helper's own settings are not registered; Start copies aircraftRotationSpeed into
// them.
TG_REGISTER_COMPONENT(Aircraft, k) {
    k.Field("aircraftType", &Aircraft::aircraftType);
    k.Field("health", &Aircraft::health);
    k.Field("timeOutAfterAlarm", &Aircraft::timeOutAfterAlarm);
    k.Field("idleLogic", &Aircraft::idleLogic);
    k.Field("waitTime", &Aircraft::waitTime);
    k.Field("idleAircraftSpeed", &Aircraft::idleAircraftSpeed);
    k.Field("circuitIdle", &Aircraft::circuitIdle);
    k.Field("atackLogic", &Aircraft::atackLogic);
    k.Field("waitOnPointTime", &Aircraft::waitOnPointTime);
    k.Field("atackAircraftSpeed", &Aircraft::atackAircraftSpeed);
    k.Field("circuitAtack", &Aircraft::circuitAtack);
    k.Field("gunFireTime", &Aircraft::gunFireTime);
    k.Field("gunFireDelay", &Aircraft::gunFireDelay);
    k.Field("gunFireRate", &Aircraft::gunFireRate);
    k.Field("rocketFireRate", &Aircraft::rocketFireRate);
    k.Field("rocketsNumber", &Aircraft::rocketsNumber);
    k.Field("verticalTakeOff", &Aircraft::verticalTakeOff);
    k.Field("aircraftRotationSpeed", &Aircraft::aircraftRotationSpeed);
    k.Field("blades", &Aircraft::blades);
    k.Field("shootPoints", &Aircraft::shootPoints);
    k.Field("fireVFX", &Aircraft::fireVFX);
    k.Field("gunContainer", &Aircraft::gunContainer);
    k.Field("leftSide", &Aircraft::leftSide);
    k.Field("rightSide", &Aircraft::rightSide);
    k.Field("brkParts", &Aircraft::brkParts);
    k.Field("body", &Aircraft::body);
    k.Field("healthBar", &Aircraft::healthBar);
    k.Field("crashMaterial", &Aircraft::crashMaterial);
    k.Method("FirstShoot", &Aircraft::FirstShoot);
    k.Method("LateStart", &Aircraft::LateStart);
    k.Method("StopShoot", &Aircraft::StopShoot);
    k.Method("ContinueShoot", &Aircraft::ContinueShoot);
    k.Method("TakeOfFromShip", &Aircraft::TakeOfFromShip);
    k.Method("AircraftExplosion", &Aircraft::AircraftExplosion);
}

namespace {

using eng::Quaternion;
using eng::Vector3;
using States = AirStates;
using Types = Aircraft::AircraftTypes;
using Sound = AudioManager::SoundTypes;

eng::Transform* LevelParent() { return LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr; }

// An index past the end gives null instead of reading outside the list, so shorter lists are
// allowed.
eng::GameObject* Entry(const std::vector<eng::Ref<eng::GameObject>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

// Accepts null and returns null, which lets calls be nested to reach a grandchild without tests in
// between.
eng::GameObject* ChildOf(eng::GameObject* go, int i) {
    if (!go || go->transform()->childCount() <= i) return nullptr;
    return go->transform()->GetChild(i)->gameObject();
}

void Show(eng::GameObject* go) {
    if (go) go->SetActive(true);
}

// Replaces the local rotation instead of adding to it, so repeated hits do not build up a larger
// tilt.
void RandomTilt(eng::GameObject* go) {
    if (!go) return;
    go->transform()->SetLocalRotation(Quaternion::Euler(eng::Random::Range(-10.0f, 10.0f), eng::Random::Range(-20.0f, 20.0f),
                                                        eng::Random::Range(-25.0f, 25.0f)));
}

void XTilt(eng::GameObject* go) {
    if (go) go->transform()->SetLocalRotation(Quaternion::Euler(eng::Random::Range(-10.0f, 10.0f), 0, 0));
}

// A part breaks off: a body of mass 30 (unless it has one, when asked), under the level container, on the debris list.
void BreakOff(eng::GameObject* part, bool keepBody) {
    if (!part) return;
    auto* rb = part->GetComponent<eng::Rigidbody>();
    if (!rb) rb = part->AddComponent<eng::Rigidbody>();
    else if (keepBody) rb = nullptr;
    // A null body here means the part keeps its own body with its mass unchanged.
    if (rb) rb->SetMass(30);
    part->transform()->SetParent(LevelParent());
    LevelContainer::partsList.push_back(BrokenPart{part, eng::Time::time()});
}

// A collider may sit on a child object, so the component is searched for upward from it.
template <class T> T* UpFrom(eng::GameObject* go) { return go ? go->GetComponentInParent<T>() : nullptr; }

}  // namespace

// --- first frame, alarm, stop ---

void Aircraft::OnEnable() {
    // The subscription is keyed by this, and the callbacks hold the raw pointer, so OnDisable must
    // unsubscribe with the same key.
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Aircraft::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void Aircraft::Start() {
    eng::GameObject* go = gameObject();
    EnemyUnitProtocol::Register(go, GameManager::airEnemies);
    flight.settings.rotationSpeed = aircraftRotationSpeed;
    flight.settings.subTurnFactor = 3;
    flight.Setup(transform(), idleAircraftSpeed);
    crashMat.Prepare(crashMaterial);
    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);

    // The gun muzzle depends on the type. A Helicopter takes the first shoot point and that
    // point's parent as the turning gun, replacing any gunContainer already set. A
    // CombatHelicopter uses a grandchild of its gunContainer, which leaves shootPoints free as
    // rocket muzzles. A drone starts at the shoot point numbered shootPointId.
    if (aircraftType == Types::Helicopter) {
        if (eng::GameObject* p = Entry(shootPoints, 0); p && p->transform()->parent())
            gunContainer = p->transform()->parent()->gameObject();
        gunShootPoint = Entry(shootPoints, 0);
    } else if (aircraftType == Types::CombatHelicopter) {
        gunShootPoint = ChildOf(ChildOf(gunContainer.get(), 0), 0);
        if (HeroController::Instance) targetForRocket = HeroController::Instance->targetForHelicopter;
    } else {
        gunShootPoint = Entry(shootPoints, static_cast<size_t>(shootPointId));
    }

    if (AudioManager::Instance) {
        const Sound kind = aircraftType == Types::Drone        ? Sound::DroneEngine
                           : aircraftType == Types::Helicopter ? Sound::HelicopterEngine
                                                               : Sound::CombatHelicopterEngine;
        engineSound = AirFlight::StartEngine(go, static_cast<int>(kind));
        if (IsHelicopterKind()) helicoptetFall = AudioManager::Instance->GetAudioSourceByType(Sound::HelicopterFall, go, false);
    }
    if (IsHelicopterKind()) bar.Prepare(healthBar.get(), health);
    // Kept as the reference for the half-health stage in HitByBullet.
    startHealth = health;
}

// Runs on the alarm and a second time from FixedUpdate when a vertical take-off is complete.
void Aircraft::FirstShoot() {
    // Each alarm during the delay schedules one more attack switch; kept as the game has always done.
    EnemyUnitProtocol::ScheduleLateStart(this, isAlarm, timeOutAfterAlarm);
}

void Aircraft::LateStart() {
    // Leaving the ship clears isOnShip, so the attack switch below runs in the same call.
    if (isOnShip) TakeOfFromShip();
    if (isDead || isOnShip) return;
    // A take-off ends in a new alarm, so the delay is waited twice.
    if (flight.StartAttack(verticalTakeOff, atackAircraftSpeed, circuitIdle.get(), circuitAtack.get(), true))
        isAlarm = true;
}

void Aircraft::TakeOfFromShip() {
    if (isDead) return;
    flight.StartAttack(true, atackAircraftSpeed, circuitIdle.get(), circuitAtack.get(), true);
    isOnShip = false;
    // The delay has been waited by now; at 0 the alarm that ends the take-off does not wait for it
    // again.
    timeOutAfterAlarm = 0;
    // Moved out from under its present parent, so that it no longer moves along with it.
    transform()->SetParent(LevelParent());
}

// Holds the weapons and the engine sound; the flight itself goes on.
void Aircraft::StopShoot() {
    stopShoot = true;
    if (engineSound && engineSound->isPlaying()) engineSound->Stop();
}

void Aircraft::ContinueShoot() {
    stopShoot = false;
    for (auto& ref : soldiersOnBoard)
        if (auto* s = ref ? ref->GetComponent<Soldier>() : nullptr;
            s && s->soldierType == Soldier::SoldierTypes::RPGHelicopter)
            s->ContinueShoot();
}

// Without a hero this is the unit's own position, so callers need no null test.
Vector3 Aircraft::HeroPosition() const {
    return Hero::Instance ? Hero::Instance->transform()->position() : transform()->position();
}

// --- every frame: tracking, weapons, bar ---

void Aircraft::Update() {
    const float now = eng::Time::time();
    flight.TrackFrame(*transform(), eng::Time::deltaTime());
    if (!isDead) Weapons(now);
    bar.FaceCamera();
}

// Callers must have checked gunContainer. A zero vector gives no direction, so the gun then keeps
// its rotation.
void Aircraft::TurnGun(const Vector3& v, float dt) {
    eng::Transform* g = gunContainer->transform();
    if (v.sqrMagnitude() > 0)
        g->SetRotation(Quaternion::Slerp(g->rotation(), Quaternion::LookRotation(v), 10 * dt));
}

// lastFire and lastGunFireRate hold the time before which no further shot may go, not the time of
// the last one.
void Aircraft::Weapons(float now) {
    const float dt = eng::Time::deltaTime();
    const States s = flight.state;
    if (stopShoot) {
        // Held weapons keep pushing the rocket timer forward, so no rocket is due the moment fire
        // is allowed again.
        lastRocketFire = now;
        return;
    }
    // A drone shoots just while standing at a waypoint; Fire adds the test for the alarm.
    if (aircraftType == Types::Drone && s == States::Stop && lastFire < now) {
        UpdateTarget();
        Fire();
    }
    if (aircraftType == Types::Helicopter && isAlarm && gunContainer && flight.aircraftContainer) {
        const Vector3 v = HeroPosition() - gunContainer->transform()->position();
        const Vector3 right = flight.aircraftContainer->right();
        // This gun covers a cone of 45 degrees about the container's right side. Inside it the gun
        // turns toward the hero, and it fires once it points within 5 degrees. A zero vector has
        // no angle and counts as aligned.
        if (v == Vector3::zero() || Vector3::Angle(v, right) < 45) {
            TurnGun(v, dt);
            const Vector3 fwd = gunContainer->transform()->forward();
            if ((v == Vector3::zero() || Vector3::Angle(fwd, v) < 5) && lastFire < now) {
                UpdateTarget();
                Fire();
            }
        }
    }
    if (aircraftType == Types::CombatHelicopter && isAlarm) {
        if (gunContainer && flight.aircraftContainerSub) {
            const Vector3 v = HeroPosition() - gunContainer->transform()->position();
            // Here the arc is 45 degrees about the sub container's forward axis, which
            // TurnSubToward keeps turning toward the hero.
            if (Vector3::Angle(v, flight.aircraftContainerSub->forward()) < 45) {
                TurnGun(v, dt);
                if (Vector3::Angle(gunContainer->transform()->forward(), v) < 5 && lastGunFireMain < now &&
                    lastGunFireRate < now && s != States::Stop) {
                    UpdateTarget();
                    Fire();
                    lastGunFireRate = now + gunFireRate;
                }
            }
        }
        // lastGunFireMain is the start of a burst, which may lie in the future. With gunFireTime 3
        // and gunFireDelay 2, a burst from 0 ends just after 3, the start moves to about 5, and
        // the gun is silent until then.
        if (now > lastGunFireMain + gunFireTime) lastGunFireMain = now + gunFireDelay;
        if (s == States::Stop) {
            // A failed attempt still counts toward the stop's rockets, as the game has always done.
            if (now > lastRocketFire + rocketFireRate && rocketsFired < rocketsNumber) {
                UpdateTarget();
                FireRocket();
                // The stored time already includes one interval and the test adds another. With a
                // rate of 1 and a halt at 10, the first rocket goes after 11, the timer is set to
                // about 12, and the second goes after 13.
                lastRocketFire = now + rocketFireRate;
                rocketsFired += 1;
            }
            // Leaves before the last line, which would otherwise restart the rocket timer on every
            // frame at the stop.
            return;
        }
    }
    // While the unit is not standing at a stop the timer follows the clock, so the first rocket
    // waits a full interval after the halt.
    lastRocketFire = now;
}

// Called before Fire and FireRocket, so that the line-of-fire test works on a freshly picked
// point.
void Aircraft::UpdateTarget() {
    targetForShot = EnemyUnitProtocol::PickAimPoint(targetContainer.get(), missContainer.get(), isTankTarget);
}

bool Aircraft::CheckIfCanShoot() const {
    return gunShootPoint && EnemyUnitProtocol::CheckIfCanShoot(gunShootPoint->transform()->position(), targetForShot.get());
}

void Aircraft::PlaySound(int kind) {
    if (!AudioManager::Instance) return;
    if (eng::AudioSource* s =
            AudioManager::Instance->GetAudioSourceByType(static_cast<Sound>(kind), gameObject(), true))
        s->Play();
}

// The effect appears at the container, which wobbles away from the unit's origin; without a
// container there is none.
void Aircraft::Effect(const char* path, float scale, eng::Transform* parent) {
    if (flight.aircraftContainer) AirFlight::Burst(path, flight.aircraftContainer->position(), scale, parent);
}

void Aircraft::Fire() {
    // Without an alarm, or during the shake after a hit, the shot is dropped and lastFire stays as
    // it was.
    if (!isAlarm || hitRotate) return;
    if (CheckIfCanShoot()) {
        targetForShot = EnemyUnitProtocol::AimPointForShot(targetForShot.get(), targetContainer.get(),
                                                           missContainer.get(), isTankTarget);
        const Sound kind = aircraftType == Types::Drone        ? Sound::DroneFire
                           : aircraftType == Types::Helicopter ? Sound::HelicopterGunFire
                                                               : Sound::CombatHelicopterGunFire;
        PlaySound(static_cast<int>(kind));
        InstantiateBullet(kBullet);
    }
    // Set after a blocked shot too, so the line of fire is tried again after gunFireRate instead
    // of on the next frame.
    lastFire = eng::Time::time() + gunFireRate;
}

void Aircraft::InstantiateBullet(const char* path) {
    if (!gunShootPoint || !targetForShot) return;
    AirFlight::ShootBullet(gameObject(), path, gunShootPoint->transform(), targetForShot.get(),
                           aircraftType == Types::Drone ? 0.5f : 1);
    // A CombatHelicopter is left out because its shootPointId chooses the rocket side and its gun
    // muzzle is fixed.
    if (aircraftType != Types::CombatHelicopter) AirFlight::NextMuzzle(shootPoints, shootPointId, gunShootPoint);
}

// Entry 1 of a side is its rocket pod. HitCombatHelicopter activates the pod's child 0, so an
// active child marks a damaged pod; a pod without children counts as usable.
bool Aircraft::PodUsable(const std::vector<eng::Ref<eng::GameObject>>& side) {
    eng::GameObject* pod = Entry(side, 1);
    if (!pod) return false;
    eng::GameObject* shed = ChildOf(pod, 0);
    return !shed || !shed->activeSelf();
}

void Aircraft::FireRocket() {
    const bool right = PodUsable(rightSide), left = PodUsable(leftSide);
    if (!right && !left) return;
    // The side changes before its pod is tested: 0 is right, 1 is left. With one pod lost, every
    // second attempt therefore ends on the next line. With both lost, the id no longer changes.
    shootPointId = shootPointId == 0 ? 1 : 0;
    if (!(shootPointId == 0 ? right : left)) return;
    // Tests the line from the gun muzzle to the aim point picked by UpdateTarget; the rocket
    // itself is sent toward a random child of targetForRocket.
    if (!CheckIfCanShoot()) return;
    PlaySound(static_cast<int>(Sound::FireRocket));
    InstantiateRocket(kRocket);
    if (eng::GameObject* muzzle = Entry(shootPoints, static_cast<size_t>(shootPointId)))
        if (auto tpl = eng::Resources::LoadTemplate(kRocketFlash))
            eng::Object::Destroy(eng::Instantiate(tpl, muzzle->transform()->position(), muzzle->transform()->rotation(),
                                                  LevelParent()),
                                 2);
}

void Aircraft::InstantiateRocket(const char* path) {
    eng::GameObject* muzzle = Entry(shootPoints, static_cast<size_t>(shootPointId));
    eng::Transform* aims = targetForRocket.get();
    // No target points near the hull: no rocket rather than a pick out of range.
    if (!muzzle || !aims || aims->childCount() == 0) return;
    eng::Transform* aim = aims->GetChild(eng::Random::Range(0, aims->childCount()));
    eng::Transform* m = muzzle->transform();
    auto* r = EnemyShot::Spawn<HelicopterRocket>(path, m->position(), m->rotation(), LevelParent());
    if (!r) return;
    r->ShootDirection((aim->position() - m->position()).normalized());
    r->Enemy(gameObject());
    r->Target(aim->gameObject());
    r->IsShootInTank(!EnemyUnitProtocol::HeroInCover());
}

// --- every physics step: flight and fall ---

void Aircraft::FixedUpdate() {
    const float dt = eng::Time::fixedDeltaTime();
    const float now = eng::Time::time();
    eng::Transform* me = transform();
    // The take-off flag is cleared before the new alarm, so the LateStart that follows picks the
    // level attack route instead of climbing again.
    if (flight.state == States::ActionVertical && flight.VerticalStep(me, dt) && verticalTakeOff) {
        verticalTakeOff = false;
        FirstShoot();
    }
    // The fall must come before the isDead return below, which ends the step for a killed unit.
    if (isDead && !isFall) Fall(dt, now);
    if (!isFall) {
        // Blades turn a fixed 40 degrees per physics step, also during the fall, and stop at the
        // burst. On the helicopter types blade 1 turns about the sideways axis.
        for (size_t i = 0; i < blades.size(); ++i) {
            eng::GameObject* b = blades[i].get();
            if (!b) continue;
            const bool tail = IsHelicopterKind() && i == 1;
            b->transform()->Rotate(tail ? Vector3::left() : Vector3::up(), 40.0f);
        }
    }
    if (isDead) return;
    // In the step in which the unit halts, steering and hull motion are skipped.
    if (flight.StateStep(me, idleLogic == AircraftIdleLogic::IdleWayPoints, circuitIdle.get(), dt, now)) return;
    flight.Steer(me, dt);
    // An alarmed unit that leaves its stop gets a fresh count of rockets for the next one.
    if (flight.LeaveStop(isAlarm, waitTime, waitOnPointTime, now)) rocketsFired = 0;
    flight.Bank(me, dt);
    // The hull sways while the unit waits or stands and eases back to its origin in the other
    // states.
    if (flight.state == States::Wait || flight.state == States::Stop) flight.Wobble(me, dt);
    else flight.Recentre(dt);
    if (aircraftType == Types::Drone) flight.Wobble(me, dt);
    // Paused during hitRotate, because the shake is then working on the same sub container's
    // rotation.
    if (isAlarm && aircraftType != Types::Helicopter && !hitRotate) flight.TurnSubToward(HeroPosition(), dt);
}

void Aircraft::Fall(float dt, float now) {
    // A wreck that meets nothing would fall for good; it bursts in the air instead.
    if (fallStart >= 0 && now - fallStart >= kFallLimit) {
        AircraftExplosion();
        return;
    }
    if (flight.aircraftContainer) flight.aircraftContainer->Rotate(Vector3::up(), -4.0f);
    // The speed grows more negative by 5 per second, and its size also sets the drift. At -10 and
    // a step of 0.02 s the wreck drops 0.2 and, with a level fall direction, moves 0.2 sideways.
    fallSpeed -= 5 * dt;
    const Vector3 p = transform()->position();
    const Vector3 next = p + Vector3(fallDirection.x, 0, fallDirection.z) * (dt * std::abs(fallSpeed)) +
                         Vector3(0, fallSpeed * dt, 0);
    // StartFall makes the body kinematic, so it is moved through the physics engine; the plain
    // transform is the fallback without a body.
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->MovePosition(next);
    else transform()->SetPosition(next);
}

// --- damage ---

void Aircraft::HitByBullet(const eng::RaycastHit& hit, int damage) {
    if (!EnemyUnitProtocol::AcceptHit(health, hitTime)) return;
    health -= damage;
    // The first stage of damage comes once, below half health: with 100 at the start, 50 does not
    // trigger it and 49 does.
    if (aircraftType == Types::CombatHelicopter && hitByHero == 0 && startHealth * 0.5f > health)
        HitCombatHelicopter(hit);
    if (IsHelicopterKind()) bar.OnDamage(health);
    // A hit on a unit already in Dead stops here, so a kill is reported once.
    if (health > 0 || flight.state == States::Dead) return;
    bar.Hide();
    transform()->SetParent(LevelParent());
    if (aircraftType == Types::CombatHelicopter) {
        // Here hitByHero is already 1, so this call runs the break-up stage. A single hit from
        // above half health to zero goes through both stages in turn.
        HitCombatHelicopter(hit);
        return;
    }
    if (engineSound) engineSound->Stop();
    // Die must come before AircraftExplosion below, which returns at once unless isDead is set.
    Die();
    for (auto& fx : fireVFX) Show(fx.get());
    if (aircraftType == Types::Helicopter) {
        Effect(kBoomAir, 1, LevelParent());
        if (helicoptetFall) helicoptetFall->Play();
    }
    CrashMaterialOn(true);
    if (aircraftType == Types::Drone) {
        AircraftExplosion();
        return;
    }
    if (body && body->transform()->parent()) {
        eng::Transform* hull = body->transform()->parent();
        if (hull->childCount() > 3) eng::Object::Destroy(hull->GetChild(3)->gameObject());
    }
    PlaySound(static_cast<int>(Sound::TankExplosion));
    StartFall();
}

void Aircraft::Die() {
    // Dead is in neither of the flight helper's lists of route states, so tracking and steering
    // stop; isDead then lets FixedUpdate start the fall.
    flight.state = States::Dead;
    EnemyUnitProtocol::KillReport(gameObject(), GameManager::airEnemies);
    isDead = true;
}

void Aircraft::CrashMaterialOn(bool vehiclesOnly) {
    // With vehiclesOnly the search covers the container and skips materials whose name lacks
    // "Vehicles"; otherwise every renderer of the unit gets the crash material.
    eng::GameObject* root = vehiclesOnly ? (flight.aircraftContainer ? flight.aircraftContainer->gameObject() : nullptr)
                                         : gameObject();
    if (!root) return;
    for (eng::Renderer* r : root->GetComponentsInChildren<eng::Renderer>(true)) {
        const auto m = r->sharedMaterial();
        if (vehiclesOnly && (!m || m->name.find("Vehicles") == std::string::npos)) continue;
        crashMat.Apply(r);
    }
}

void Aircraft::StartFall() {
    const eng::Transform* target = flight.tracker.target.get();
    // The wreck keeps heading for its route target. Fall drops the y part after this normalising,
    // so a target far above or below shortens the sideways drift.
    fallDirection = target ? (target->position() - transform()->position()).normalized() : Vector3::zero();
    fallStart = eng::Time::time();
    auto* rb = eng::Rigidbody::GetOrAdd(gameObject());
    // Kinematic, so that gravity does not add to the movement Fall computes itself.
    rb->SetKinematic(true);
    for (eng::BoxCollider* b : GetComponentsInChildren<eng::BoxCollider>(true)) {
        // A box of size 2 shrinks to 1.4, so contact comes a little later. As triggers the boxes
        // report it through OnTriggerEnter instead of being pushed back.
        b->SetSize(b->size() * 0.7f);
        b->SetTrigger(true);
    }
}

void Aircraft::HitCombatHelicopter(const eng::RaycastHit& hit) {
    Effect(kBoomAir, 1, LevelParent());
    PlaySound(static_cast<int>(Sound::TankExplosion));
    // The first call tears off the tail piece and the pod on the side nearer to the hit and
    // returns. The next call breaks up both sides, kills the unit and starts the fall.
    if (hitByHero == 0) {
        StartCoroutine(HitRotate());
        hitByHero = 1;
        if (eng::GameObject* tail = Entry(brkParts, 3)) {
            if (eng::Transform* p = tail->transform()->parent(); p && p->childCount() > 0)
                RandomTilt(p->GetChild(0)->gameObject());
            BreakOff(tail, false);
        }
        eng::GameObject* r0 = Entry(rightSide, 0);
        eng::GameObject* l0 = Entry(leftSide, 0);
        // A missing side counts as infinitely far, so the other one is chosen. With right at 3.5
        // and left at 2 the left side breaks; a tie goes to the right.
        const float dr = r0 ? Vector3::Distance(r0->transform()->position(), hit.point) : eng::Mathf::Infinity;
        const float dl = l0 ? Vector3::Distance(l0->transform()->position(), hit.point) : eng::Mathf::Infinity;
        const auto& side = dl < dr ? leftSide : rightSide;
        RandomTilt(Entry(side, 0));
        eng::GameObject* pod = Entry(side, 1);
        RandomTilt(pod);
        XTilt(Entry(side, 2));
        // Besides showing the damage, this active child makes PodUsable refuse the side, even
        // while the broken pod object still exists.
        Show(ChildOf(pod, 0));
        Show(ChildOf(ChildOf(Entry(side, 2), 0), 0));
        BreakOff(pod, false);
        return;
    }
    bar.Hide();
    CrashMaterialOn(false);
    for (const auto* side : {&leftSide, &rightSide}) {
        RandomTilt(Entry(*side, 0));
        if (eng::GameObject* pod = Entry(*side, 1)) {
            RandomTilt(pod);
            Show(ChildOf(pod, 0));
        }
        XTilt(Entry(*side, 2));
    }
    if (body && body->transform()->parent()) Show(ChildOf(ChildOf(body->transform()->parent()->gameObject(), 0), 0));
    for (size_t i = 0; i < brkParts.size(); ++i) {
        eng::GameObject* part = brkParts[i].get();
        if (!part) continue;  // already cleared away by the level container
        // Part 4 is removed outright. The others fall as debris, and keepBody leaves a body from
        // the first stage as it is.
        if (i == 4) eng::Object::Destroy(part);
        else BreakOff(part, true);
    }
    // Die sets the flags first; StartFall then records the start time and the direction that Fall
    // works from.
    Die();
    if (helicoptetFall) helicoptetFall->Play();
    if (engineSound) engineSound->Stop();
    StartFall();
}

// For one second hitRotate blocks Fire and the turn toward the hero while the sub container
// shakes. A burst ends the wait early.
eng::Routine Aircraft::HitRotate() {
    hitRotate = true;
    const float end = eng::Time::time() + 1;
    if (flight.aircraftContainerSub) eng::Tweens::ShakeRotation(flight.aircraftContainerSub.get(), 1, Vector3(10, 10, 10), 5, 0, true);
    while (true) {
        co_await eng::WaitForEndOfFrame();
        if (eng::Time::time() >= end || isFall) break;
    }
    hitRotate = false;
    co_await eng::NextFrame();
}

// --- crash, burst and blast ---

void Aircraft::OnTriggerEnter(eng::Collider* other) {
    // Contacts count just between death and burst, and objects tagged Helicopter are passed
    // through.
    if (!other || other->gameObject()->CompareTag("Helicopter") || !isDead || isFall) return;
    // Kept for LateExplosion, which strikes this object when the blast sphere finds nothing to
    // demolish.
    hitGroundObject = other->gameObject();
    AircraftExplosion();
}

void Aircraft::AircraftExplosion() {
    // The trigger, the fall limit and a drone's death all lead here; isFall makes a second call
    // return.
    if (!isDead || isFall) return;
    bar.Hide();
    for (eng::BoxCollider* b : GetComponentsInChildren<eng::BoxCollider>(true)) {
        // The boxes become solid again, so that the wreck can rest on the ground instead of
        // passing through it.
        b->SetTrigger(false);
        b->SetEnabled(true);
    }
    if (aircraftType == Types::Helicopter)
        for (auto& ref : soldiersOnBoard)
            if (auto* s = ref ? ref->GetComponent<Soldier>() : nullptr) s->FallDown();
    isFall = true;
    if (IsHelicopterKind())
        if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetKinematic(false);
    eng::GameObject* hull = body.get();
    if (flight.aircraftContainer) {
        eng::Transform* parts = LevelContainer::Instance && LevelContainer::Instance->PartsContainer()
                                    ? LevelContainer::Instance->PartsContainer()->transform()
                                    : LevelParent();
        for (eng::Renderer* r : flight.aircraftContainer->gameObject()->GetComponentsInChildren<eng::Renderer>(true)) {
            eng::GameObject* part = r->gameObject();
            // The hull stays in place because it is fractured as a whole further down; the other
            // renderers become loose parts with a collider and a body.
            if (part == hull) continue;
            if (!part->GetComponent<eng::BoxCollider>()) part->AddComponent<eng::BoxCollider>();
            auto* rb = eng::Rigidbody::GetOrAdd(part);
            LevelContainer::partsList.push_back(BrokenPart{part, eng::Time::time()});
            rb->SetMass(20);
            part->transform()->SetParent(parts);
        }
    }
    if (hull) {
        auto* f = hull->GetComponent<eng::FractureOptions>();
        if (!f) f = hull->AddComponent<eng::FractureOptions>();
        // The options must be on the hull before FractureObject is called with it.
        f->noForce = true;
        f->crossSectionUV = eng::Vector4(0.98f, 0.98f, 0.981f, 0.981f);
        f->mass = 20;
        eng::Fracture::Get().FractureObject(hull);
    }
    if (IsHelicopterKind()) Effect(kBoom, 1, LevelParent());
    else Effect(kBoomAir, 0.72f, LevelParent());
    PlaySound(static_cast<int>(Sound::TankExplosion));
    if (helicoptetFall) helicoptetFall->Stop();
    if (aircraftType == Types::Helicopter)
        for (auto& fx : fireVFX)
            if (fx) eng::Object::Destroy(fx.get(), 0.1f);
    // The blast comes 0.1 s later and the object is destroyed after 3 s, so the routine still
    // finds its unit.
    StartCoroutine(LateExplosion());
    if (engineSound && engineSound->isPlaying()) engineSound->Stop();
    // Die has reported the kill by now, so the check for remaining enemies comes after that
    // report.
    if (GameManager::Instance) GameManager::Instance->CheckLeftEnemys();
    bar.Hide();
    eng::Object::Destroy(gameObject(), 3);
}

eng::Routine Aircraft::LateExplosion() {
    co_await eng::WaitForSeconds(0.1f);
    const Vector3 p = transform()->position();
    const float heroDamage = Hero::Instance ? Hero::Instance->heroTankMaxDamage : 0;
    const int full = static_cast<int>(heroDamage);
    // The cast cuts the fraction: 75 gives 75 in full and 37 as half. Without a hero both are 0.
    const int half = static_cast<int>(heroDamage * 0.5f);
    eng::RaycastHit record;
    record.point = p;
    std::vector<eng::Ref<eng::Collider>> cols;
    // Held as references, since damage dealt in the loop can destroy colliders further along the
    // list.
    for (eng::Collider* c : eng::Physics::OverlapSphere(p, kBlastRadius)) cols.emplace_back(c);
    std::vector<EnemyTank*> tanks;
    bool impact = false;
    for (auto& ref : cols) {
        eng::Collider* c = ref.get();
        if (!c) continue;  // gone with an earlier collider's blast
        eng::GameObject* go = c->gameObject();
        if (auto* rb = go->GetComponent<eng::Rigidbody>()) {
            // A body already listed in lastAddForce gets no second push from this blast.
            const bool recent = std::any_of(LevelContainer::lastAddForce.begin(), LevelContainer::lastAddForce.end(),
                                            [rb](const LevelContainer::LastAddForce& e) { return e.rb.get() == rb; });
            if (!recent) rb->AddExplosionForce(200, p - Vector3(0, 1, 0), 2, 0.5f, eng::ForceMode::Impulse);
        }
        if (auto* unit = UpFrom<IExplosion>(go)) unit->HitByBullet(record, half);
        // A tank can own several colliders within the sphere; the list makes sure it takes the
        // full damage once.
        if (auto* tank = UpFrom<EnemyTank>(go); tank && std::find(tanks.begin(), tanks.end(), tank) == tanks.end()) {
            tanks.push_back(tank);
            eng::RaycastHit empty;
            tank->Hit(full, empty);
        }
        if (auto* soldier = UpFrom<Soldier>(go)) soldier->HitByBullet(record, half);
        if (auto* f = UpFrom<eng::FractureOptions>(go); f && !f->isHit) {
            // Marked before fracturing, so that another collider of the same object does not break
            // it again.
            f->isHit = true;
            UpdateFragmentCrushMaterial(f);
            eng::Fracture::Get().FractureObject(f->gameObject());
        }
        if (auto* d = UpFrom<DestructibleObject>(go)) d->HitObject(half, true, 200);
        // The demolition impact goes to the first suitable body alone.
        if (!impact)
            if (auto* r = ExplosionHelper::RigidOf(c)) {
                impact = true;
                ImpactHit(r);
            }
    }
    // The fallback: with no such body in the sphere, the object the wreck ran into takes the
    // impact, provided it still exists and can be demolished.
    if (!impact && hitGroundObject)
        if (auto* r = hitGroundObject->GetComponent<eng::DemolitionRigid>()) ImpactHit(r);
}

void Aircraft::ImpactHit(eng::DemolitionRigid* rigid) {
    if (!rigid) return;
    ExplosionHelper::DemolitionImpact(rigid, rigid->transform()->position(), transform()->position(), transform()->up(), 1,
                                      false);
}

void Aircraft::UpdateFragmentCrushMaterial(eng::FractureOptions* options) {
    ExplosionHelper::UpdateFragmentCrushMaterial(options);
}

}  // namespace tg
