/*
 * Moves a flying unit along a waypoint route and tilts and sways its hull on the way. The owner
 * calls Setup once, TrackFrame per frame, and the step methods from its physics step: VerticalStep
 * during a take-off, otherwise StateStep, then steering, leaving a stop and the hull motion. These
 * share the state, the speed held in braking and the tracker's target, the point that Steer and
 * Bank head for. The static helpers for bullets, muzzles, sound and explosions use no flight
 * state.
 */
#include "enemies/air_foot/AirFlight.h"

#include <algorithm>

#include "battlefield/EnemyShot.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "game/AudioManager.h"
#include "game/LevelContainer.h"

namespace tg {

using eng::Quaternion;
using eng::Vector3;

// Repeat first brings the angle into 0 to 360, then the upper half turns negative: 350 gives -10,
// 190 gives -170, and 180 stays 180.
float AirFlight::WrapAngle(float a) {
    a = eng::Mathf::Repeat(a, 360.0f);
    return a > 180 ? a - 360 : a;
}

void AirFlight::Setup(eng::Transform* unit, float idleSpeed) {
    state = AirStates::Idle;
    braking.aircraftSpeed = 0;
    braking.aircraftMaxSpeed = idleSpeed;
    tracker.EnsureTarget(*unit->gameObject());
    tracker.lastPosition = unit->position();
    tracker.Reset();
    // A unit without these children leaves the containers null; the hull methods then do nothing.
    if (unit->childCount() > 0) {
        aircraftContainer = unit->GetChild(0);
        if (aircraftContainer->childCount() > 0) aircraftContainerSub = aircraftContainer->GetChild(0);
    }
    moveDirection = unit->forward();
}

void AirFlight::TrackFrame(const eng::Transform& unit, float dt) {
    if (Tracks(state)) tracker.Track(unit, dt);
}

bool AirFlight::StartAttack(bool verticalTakeOff, float attackSpeed, WaypointCircuit* idle, WaypointCircuit* attack,
                            bool resetWhenDifferent) {
    braking.isStoped = false;
    // A unit standing at a waypoint stays in Stop unless it takes off, so LeaveStop still decides
    // when it moves on.
    if (verticalTakeOff) state = AirStates::ActionVertical;
    else if (state != AirStates::Stop) state = AirStates::Action;
    braking.aircraftMaxSpeed = attackSpeed;
    // The attack circuit and any reset must be in the tracker before UpdateNextPointInfo takes the
    // next waypoint from it.
    tracker.circuit = attack;
    if (resetWhenDifferent && idle != attack) tracker.Reset();
    if (state != AirStates::Stop) UpdateNextPointInfo();
    return !verticalTakeOff;
}

bool AirFlight::VerticalStep(eng::Transform* unit, float dt) {
    const Vector3 p = unit->position();
    const eng::Transform* target = tracker.target.get();
    // The goal is straight above or below the unit at the target's height. Without a target it is
    // the unit's own position, so the take-off ends at once.
    const Vector3 q(p.x, target ? target->position().y : p.y, p.z);
    const float before = (p - q).sqrMagnitude();
    // At speed 5 and a step of 0.02 s the factor is 5 * 0.02 * 0.3 = 0.03, so the climb slows as
    // the remaining height shrinks.
    const Vector3 next = Vector3::Slerp(p, q, dt * braking.aircraftSpeed * 0.3f);
    if (next != p) unit->SetPosition(next);
    braking.aircraftSpeed = std::min(braking.aircraftSpeed + braking.aircraftAcceleration * dt, braking.aircraftMaxSpeed);
    // The squared distance from before this step is tested, so the take-off ends within 0.1 units
    // of the height. The speed returns to 0 and the route phase starts from rest.
    if (before > 0.01f) return false;
    braking.aircraftSpeed = 0;
    return true;
}

bool AirFlight::StateStep(eng::Transform* unit, bool idleWayPoints, WaypointCircuit* circuitIdle, float dt, float now) {
    // Idle and Action are entry states. Action lasts until the next physics step, while Idle stays
    // put when the unit has no idle route.
    if (state == AirStates::Idle && idleWayPoints) {
        tracker.circuit = circuitIdle;
        UpdateNextPointInfo();
        state = AirStates::IdleMoving;
    } else if (state == AirStates::Action) {
        state = AirStates::ActionMoving;
    }
    // Off the route, Stop included, this answers false so that the caller goes on to LeaveStop.
    // True comes just in the step in which the unit halts.
    if (!OnRoute(state)) return false;
    switch (braking.Step(tracker, unit->position(), dt, now, state == AirStates::Wait)) {
        case WaypointBraking::Result::Moving: return false;
        case WaypointBraking::Result::Braking: state = AirStates::Wait; return false;
        case WaypointBraking::Result::Stopped: state = AirStates::Stop; return true;
    }
    return false;
}

void AirFlight::Steer(eng::Transform* unit, float dt) {
    if (!OnRoute(state) || braking.isStoped) return;
    const eng::Transform* target = tracker.target.get();
    const Vector3 d = target ? (target->position() - unit->position()).normalized() : Vector3::zero();
    const float factor = settings.rotationSpeed * dt;
    // With no target, or exactly on it, there is no direction to look along, so the rotation is
    // kept.
    if (d != Vector3::zero())
        unit->SetRotation(Quaternion::Slerp(unit->rotation(), Quaternion::LookRotation(d, Vector3::up()), factor));
    // The travel direction eases toward the target apart from the heading, so the unit swings
    // through a corner instead of snapping onto the new leg.
    moveDirection = Vector3::Slerp(moveDirection, d, factor);
    unit->SetPosition(unit->position() + moveDirection * (braking.aircraftSpeed * dt));
    const Vector3 e = unit->localEulerAngles();
    // Pitch is removed from the unit itself; Bank puts it on the container.
    unit->SetLocalEulerAngles(Vector3(0, e.y, e.z));
}

bool AirFlight::LeaveStop(bool alarmed, float waitTime, float waitOnPointTime, float now) {
    if (state != AirStates::Stop) return false;
    // An alarmed unit waits waitOnPointTime, a patrolling one waitTime. The result is true for the
    // alarmed case alone, though a patrolling unit leaves as well.
    if (!braking.TryLeave(tracker, now, alarmed ? waitOnPointTime : waitTime)) return false;
    state = alarmed ? AirStates::ActionMoving : AirStates::IdleMoving;
    return alarmed;
}

void AirFlight::Bank(const eng::Transform* unit, float dt) {
    eng::Transform* c = aircraftContainer.get();
    if (state == AirStates::ActionVertical || !c) return;
    const eng::Transform* target = tracker.target.get();
    Vector3 h = target ? (target->position() - unit->position()).normalized() : Vector3::zero();
    h.y = 0;
    Vector3 f = unit->forward();
    f.y = 0;
    float a = 0;
    // Signed horizontal angle between heading and target. Facing +z with the target at +x, the
    // cross product's y is -1, so the angle is -90.
    if (h != Vector3::zero() && f != Vector3::zero()) {
        a = Vector3::Angle(h, f);
        if (Vector3::Cross(h, f).y < 0) a = -a;
    }
    const float speed = braking.aircraftSpeed;
    // Below speed 1 the roll goal is level, whatever the angle to the target.
    const float b = speed < 1 ? 0 : a;
    // The current roll must be signed too: read as 350 it would unwind the long way to 0, as -10
    // it turns back by 10. Clamping dt keeps a long frame from overshooting.
    const float z = WrapAngle(c->localEulerAngles().z);
    c->SetLocalEulerAngles(Vector3(2 * speed, 0, z + eng::Mathf::Clamp01(dt) * (b - z)));
}

void AirFlight::Wobble(const eng::Transform* unit, float dt) {
    eng::Transform* c = aircraftContainer.get();
    if (!c) return;
    const Vector3 goal = settings.worldWobble ? randomPoint + unit->position() - c->position()
                                              : randomPoint - c->localPosition();
    randomDirection = Vector3::Slerp(randomDirection, goal, (settings.worldWobble ? 2 : 1) * dt);
    // Once the eased offset is shorter than 0.1, a new point is drawn and the container rests for
    // this call.
    if (randomDirection.magnitude() < 0.1f) {
        randomPoint = eng::Random::insideUnitSphere();
        return;
    }
    const Vector3 step = randomDirection.normalized() * dt;
    if (settings.worldWobble) c->SetPosition(c->position() + step * 0.5f);
    else c->SetLocalPosition(c->localPosition() + step);
}

void AirFlight::Recentre(float dt) {
    eng::Transform* c = aircraftContainer.get();
    if (!c || c->localPosition() == Vector3::zero()) return;
    c->SetLocalPosition(Vector3::Slerp(c->localPosition(), Vector3::zero(), dt));
}

void AirFlight::TurnSubToward(const Vector3& at, float dt) {
    eng::Transform* s = aircraftContainerSub.get();
    if (!s) return;
    const Vector3 d = at - s->position();
    if (d.sqrMagnitude() < 1e-10f) return;
    s->SetRotation(Quaternion::Slerp(s->rotation(), Quaternion::LookRotation(d), settings.subTurnFactor * dt));
    // Local pitch and roll are dropped, so a point far below does not tip the sub container over.
    s->SetLocalEulerAngles(Vector3(0, s->localEulerAngles().y, 0));
}

void AirFlight::ShootBullet(eng::GameObject* unit, const char* bullet, eng::Transform* muzzle, const eng::Transform* aim,
                            float flashScale) {
    // Without a muzzle or an aim there is neither bullet nor flash; a bullet that fails to spawn
    // still leaves the flash.
    if (!muzzle || !aim) return;
    eng::Transform* level = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    const Vector3 from = muzzle->position();
    if (auto* b = EnemyShot::Spawn<SoldierBullet>(bullet, from, unit->transform()->rotation(), level)) {
        b->shootDirection = (aim->position() - from).normalized();
        b->enemySoldier = unit;
        b->isShootInTank = !EnemyUnitProtocol::HeroInCover();
    }
    if (auto tpl = eng::Resources::LoadTemplate(kShootFlash)) {
        eng::GameObject* fx = eng::Instantiate(tpl, from, muzzle->rotation(), level);
        if (flashScale != 1) fx->transform()->SetLocalScale(fx->transform()->localScale() * flashScale);
        eng::Object::Destroy(fx, 2);
    }
}

void AirFlight::NextMuzzle(const std::vector<eng::Ref<eng::GameObject>>& points, int& id,
                           eng::Ref<eng::GameObject>& muzzle) {
    if (points.empty()) return;
    // Wraps round: with three points, id 2 moves to (2 + 1) % 3 = 0. An empty list leaves the
    // muzzle as it was.
    id = (id + 1) % static_cast<int>(points.size());
    muzzle = points[static_cast<size_t>(id)];
}

eng::AudioSource* AirFlight::StartEngine(eng::GameObject* unit, int soundKind) {
    if (!AudioManager::Instance) return nullptr;
    eng::AudioSource* s =
        AudioManager::Instance->GetAudioSourceByType(static_cast<AudioManager::SoundTypes>(soundKind), unit, false);
    if (!s) return nullptr;
    s->Play();
    // A random start keeps several units with the same clip from sounding in step.
    if (s->clip) s->SetTime(eng::Random::Range(0.0f, s->clip->length));
    return s;
}

void AirFlight::Burst(const char* path, const Vector3& at, float scale, eng::Transform* parent) {
    auto tpl = eng::Resources::LoadTemplate(path);
    if (!tpl) return;
    eng::GameObject* fx = eng::Instantiate(tpl, at, Quaternion::identity(), parent);
    if (scale != 1) fx->transform()->SetLocalScale(fx->transform()->localScale() * scale);
    eng::Object::Destroy(fx, 7);
}

}  // namespace tg
