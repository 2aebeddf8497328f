/*
 * Runs an enemy jeep as a state machine stepped in FixedUpdate: jeepState decides whether it
 * stands, drives, brakes or waits at a point, while the drive member holds speed and braking. An
 * alarm reaches LateStart by way of FirstShoot, which swaps idle speed and route for the attack
 * ones. Update tracks the route target, Drive settles speed and state, and Steer then turns and
 * moves the body toward that target. Hits lower the health until Wreck sets Dead, after which
 * updates, further hits and a late alarm are ignored.
 */
#include "enemies/vehicles_naval/Jeep.h"

#include <string>
#include <vector>

#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/core/Time.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"

namespace tg {

TG_REGISTER_COMPONENT(Jeep, k) {
    k.Field("health", &Jeep::health);
    k.Field("idleLogic", &Jeep::idleLogic);
    k.Field("waitTime", &Jeep::waitTime);
    k.Field("idleJeepSpeed", &Jeep::idleJeepSpeed);
    k.Field("circuitIdle", &Jeep::circuitIdle);
    k.Field("atackLogic", &Jeep::atackLogic);
    k.Field("waitOnPointTime", &Jeep::waitOnPointTime);
    k.Field("atackJeepSpeed", &Jeep::atackJeepSpeed);
    k.Field("shootAtPoints", &Jeep::shootAtPoints);
    k.Field("circuitAtack", &Jeep::circuitAtack);
    k.Field("jeepRotationSpeed", &Jeep::jeepRotationSpeed);
    k.Field("addPitch", &Jeep::addPitch);
    k.Field("crashJeepMaterial", &Jeep::crashJeepMaterial);
    k.Field("soldier", &Jeep::soldier);
    k.Field("soldierSitting", &Jeep::soldierSitting);
    k.Field("leftwheel", &Jeep::leftwheel);
    k.Field("rightwheel", &Jeep::rightwheel);
    k.Method("LateStart", &Jeep::LateStart);
    k.Method("ContinueShoot", &Jeep::ContinueShoot);
}

namespace {

// The gunner, when he still lives.
Soldier* LivingGunner(const eng::GameObject* soldier) {
    // Null covers a missing object, an object without a Soldier and a dead one, so callers need a
    // single test.
    auto* s = soldier ? soldier->GetComponent<Soldier>() : nullptr;
    return s && s->soldierState != Soldier::SoldierStates::Dead ? s : nullptr;
}

}  // namespace

Jeep::Jeep() {
    drive.aircraftAcceleration = 10;
    // Holds only until Start puts idleJeepSpeed in its place; LateStart later sets atackJeepSpeed.
    drive.aircraftMaxSpeed = 1.7f;
    drive.horizontal = true;
    drive.missedPointTest = true;
}

void Jeep::OnEnable() {
    // The callbacks capture this, so OnDisable has to unsubscribe under the same key.
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Jeep::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void Jeep::Start() {
    eng::GameObject* go = gameObject();
    VehicleMechanics::SetKinematic(true, soldierSitting.get());
    engine.Create(go, addPitch, atackJeepSpeed);
    EnemyUnitProtocol::Register(go, GameManager::jeeps, false);
    drive.aircraftSpeed = 0;
    drive.aircraftMaxSpeed = idleJeepSpeed;
    crashMat = VehicleMechanics::MakeCrashMaterial(crashJeepMaterial.get());
    route.EnsureTarget(*go);
    route.lastPosition = transform()->position();
    jeepState = JeepStates::Idle;
    route.Reset();
    // The health bar is the fifth child, index 4; with four children or fewer the bar is prepared
    // with null.
    bar.Prepare(transform()->childCount() > 4 ? transform()->GetChild(4)->gameObject() : nullptr, health);
}

void Jeep::FirstShoot() { EnemyUnitProtocol::ScheduleLateStart(this, isAlarm, timeOutAfterAlarm); }

void Jeep::LateStart() {
    // The alarm arrives with a delay, so the jeep may have been wrecked meanwhile; without this
    // test the wreck would go back to Action.
    if (IsDead()) return;
    isAlarm = true;
    // A jeep halted at a point stays in Stop, and RestartTest lets it go, now with waitOnPointTime
    // and ActionMoving because isAlarm is set.
    if (jeepState != JeepStates::Stop) jeepState = JeepStates::Action;
    drive.isStoped = false;
    drive.aircraftMaxSpeed = atackJeepSpeed;
    // Without an attack route the work ends here: FixedUpdate does nothing in Action for such a
    // jeep, so one that was driving stands where the alarm found it.
    if (atackLogic != JeepAtackLogic::AtackWayPoints) return;
    route.circuit = circuitAtack;
    // When both routes are the same circuit the progress is kept, so the jeep drives on from where
    // it is instead of aiming for the start again.
    if (circuitIdle.get() != circuitAtack.get()) route.progressDistance = 0;
    if (jeepState != JeepStates::Stop) drive.UpdateNextPointInfo(route, false);
}

void Jeep::StopShoot() {
    // Only the flag and the engine change; jeepState is kept, so ContinueShoot resumes the same
    // drive or halt.
    stopShoot = true;
    engine.Stop();
}

void Jeep::ContinueShoot() {
    stopShoot = false;
    engine.Play();
    if (Soldier* gunner = LivingGunner(soldier.get())) gunner->ContinueShoot();
}

void Jeep::Update() {
    if (stopShoot || IsDead()) return;
    bar.FaceCamera();
    // The target is tracked only in states that can move the jeep, not while it stands in Idle,
    // Action or Stop.
    if (jeepState == JeepStates::IdleMoving || jeepState == JeepStates::ActionMoving || jeepState == JeepStates::Wait)
        route.Track(*transform(), eng::Time::deltaTime());
}

void Jeep::FixedUpdate() {
    if (stopShoot || IsDead()) return;
    const float dt = eng::Time::fixedDeltaTime();
    // Runs before the switch, so the engine gets the speed of the previous step, and it runs for a
    // standing jeep too.
    engine.Step(dt, drive.aircraftSpeed);
    switch (jeepState) {
        case JeepStates::Idle:
            // An idle jeep without a route stays in this state until the alarm; one with a route
            // takes its circuit and drives in the same step.
            if (idleLogic != JeepIdleLogic::IdleWayPoints) break;
            route.circuit = circuitIdle;
            drive.UpdateNextPointInfo(route, false);
            jeepState = JeepStates::IdleMoving;
            Drive(dt);
            break;
        case JeepStates::Action:
            if (atackLogic != JeepAtackLogic::AtackWayPoints) break;
            jeepState = JeepStates::ActionMoving;
            Drive(dt);
            break;
        case JeepStates::IdleMoving:
        case JeepStates::ActionMoving:
        case JeepStates::Wait: Drive(dt); break;
        case JeepStates::Stop: RestartTest(); break;
        case JeepStates::Dead: break;
    }
}

void Jeep::Drive(float dt) {
    // Wait means braking toward a point, not standing: the jeep still rolls, and it is Stop that
    // marks the halt. Drive passes this back to the braking code and skips Steer once that reports
    // Stopped.
    const bool braking = jeepState == JeepStates::Wait;
    const auto r = drive.Step(route, transform()->position(), dt, eng::Time::time(), braking);
    if (r == WaypointBraking::Result::Braking) jeepState = JeepStates::Wait;
    if (r == WaypointBraking::Result::Stopped) {
        jeepState = JeepStates::Stop;
        return;
    }
    Steer(dt);
}

void Jeep::Steer(float dt) {
    eng::Transform* me = transform();
    if (route.target) {
        const eng::Vector3 d = (route.target->position() - me->position()).normalized();
        // Turns by a fraction of the remaining angle: with the default 0.25 and a step of 0.02 s
        // that is 0.005 per step, so the jeep swings round in wide curves.
        me->SetRotation(eng::Quaternion::Slerp(me->rotation(), eng::Quaternion::LookRotation(d), jeepRotationSpeed * dt));
    }
    // Moves along its own nose rather than straight at the target, so the turn above must come
    // first.
    me->SetPosition(me->position() + me->forward() * (drive.aircraftSpeed * dt));
    if (!route.target || !leftwheel) return;
    eng::Vector3 flat = route.target->position() - me->position();
    flat.y = 0;
    const eng::Vector3 h = flat.normalized();
    // The left wheel's heading is worked out on the flat and copied to the right one; without a
    // left wheel neither turns. A 0.02 s step covers 10 x 0.02 = 0.2 of the way.
    const eng::Vector3 f = eng::Vector3::Slerp(leftwheel->transform()->forward(), h, kWheelTurn * dt);
    const eng::Quaternion turn = eng::Quaternion::LookRotation(f);
    leftwheel->transform()->SetRotation(turn);
    if (rightwheel) rightwheel->transform()->SetRotation(turn);
}

void Jeep::RestartTest() {
    const float now = eng::Time::time();
    if (drive.TryLeave(route, now, isAlarm ? waitOnPointTime : waitTime))
        jeepState = isAlarm ? JeepStates::ActionMoving : JeepStates::IdleMoving;
}

void Jeep::HitByBullet(const eng::RaycastHit& /*hit*/, int damage) {
    if (IsDead()) return;
    const float now = eng::Time::time();
    // Hits at the same clock reading count once: two of 40 in one instant take 100 to 60, not 20.
    if (hitTime == now) return;
    hitTime = now;
    health -= damage;
    bar.OnDamage(health);
    if (health <= 0) Wreck();
}

void Jeep::Wreck() {
    eng::GameObject* go = gameObject();
    eng::Transform* level = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    // Done before the explosion effect, which is attached to whatever parent the jeep has by then.
    if (level) transform()->SetParent(level);
    jeepState = JeepStates::Dead;
    bar.Hide();
    if (soldier) {
        // Both figures leave the jeep here, or they would be destroyed along with the wreck when
        // its lifetime runs out.
        soldier->transform()->SetParent(nullptr);
        if (Soldier* gunner = LivingGunner(soldier.get())) gunner->KillSoldier();
    }
    if (soldierSitting) soldierSitting->transform()->SetParent(nullptr);
    engine.Stop();

    // Parts and shapes go at the end of the frame: callers still hold the struck shape.
    eng::Transform* body = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    const std::vector<eng::GameObject*> parts =
        VehicleMechanics::BurnParts(body ? body->gameObject() : nullptr, crashMat, crashJeepMaterial.get());
    VehicleMechanics::BoomEffect(transform()->position(), transform()->parent(), true);
    if (body) {
        for (eng::Collider* c : body->gameObject()->GetComponentsInChildren<eng::Collider>(true)) {
            eng::GameObject* owner = c->gameObject();
            const std::string& name = owner->name();
            if (name == "body" || name == "saddle") continue;
            // A part's own box would be replaced by a new box below: it stays.
            const bool partBox = dynamic_cast<eng::BoxCollider*>(c) && owner->GetComponent<eng::MeshRenderer>();
            if (partBox) continue;
            // Destruction waits for the frame's end, so switching the shape off takes it out of
            // play at once.
            c->SetEnabled(false);
            eng::Object::Destroy(c);
        }
        // Debris is heavier while fewer than two units are listed as tanks: one gives 200, two
        // give 130.
        const float mass = GameManager::tanks.size() < 2 ? 200.0f : 130.0f;
        for (eng::GameObject* part : parts) VehicleMechanics::MakeDebris(part, mass, 0.5f, true);
    }
    VehicleMechanics::ReleaseFigure(soldierSitting.get());
    VehicleMechanics::PlaySound(go, static_cast<int>(AudioManager::SoundTypes::TankExplosion));
    EnemyUnitProtocol::KillReport(go, GameManager::jeeps);
    eng::Object::Destroy(go, kWreckLifetime);
}

}  // namespace tg
