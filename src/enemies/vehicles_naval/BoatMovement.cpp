/*
 * Moves a small boat along its idle, mid and attack routes and carries out its wreck. Setup picks
 * the starting route; Frame runs the route tracker, and Step, on the physics clock, steers at the
 * tracker's target and switches state. The code of the next waypoint decides the rest: plain
 * points lead to Advance, a stop point to Brake or to HandOver onto the following route.
 * AlarmStart changes the state and the speed cap. On a fatal hit WreckStart comes before
 * WreckRest, which uses the crash material made in Setup.
 */
#include "enemies/vehicles_naval/BoatMovement.h"

#include <limits>

#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Resources.h"
#include "game/AudioManager.h"
#include "game/CamShake.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"

namespace tg {

using eng::Vector3;
using S = BoatMovement::BoatStates;

namespace {

eng::Transform* LevelTransform() { return LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr; }

}  // namespace

// The setting covers the whole layer pair, so repeating it for another boat changes nothing. A
// negative index means there is no layer of that name.
void BoatMovement::KeepWaterClear() {
    const int water = eng::LayerMask::NameToLayer("Water");
    if (water < 0) return;
    const int ground = eng::LayerMask::NameToLayer("Default");
    if (ground >= 0) eng::Physics::IgnoreLayerCollision(water, ground);
}

void BoatMovement::Setup(eng::GameObject* boat, eng::GameObject* healthBar, const eng::Material* crashSource) {
    KeepWaterClear();
    engine.Create(boat, addPitch, atackBoatSpeed);
    EnemyUnitProtocol::Register(boat, GameManager::tanks, true);
    boatSpeed = 0;
    boatMaxSpeed = idleBoatSpeed;
    crashMat = VehicleMechanics::MakeCrashMaterial(crashSource);
    route.EnsureTarget(*boat);
    route.lastPosition = boat->transform()->position();
    boatState = S::Idle;
    route.Reset();
    if (idleLogic == BoatIdleLogic::IdleToMid && midCircuit) {
        boatState = S::IdleMovingToMidPoint;
        route.circuit = midCircuit;
    } else if (idleLogic == BoatIdleLogic::IdleWayPoints && circuitIdle) {
        boatState = S::IdleMoving;
        route.circuit = circuitIdle;
    }
    if (route.circuit) ReadNextPoint();
    bar.Prepare(healthBar, health);
}

void BoatMovement::Frame(const eng::Transform& me, float dt) {
    bar.FaceCamera();
    if (route.circuit) route.Track(me, dt);
}

void BoatMovement::ReadNextPoint() {
    nextPointId = route.NextPointId();
    nextPoint = route.Waypoint(nextPointId);
    nextPointType = nextPoint ? VehicleMechanics::WaypointCode(nextPoint->gameObject()->name()) : NextPointType::Unknown;
}

void BoatMovement::Accelerate(float dt) { boatSpeed = eng::Mathf::Min(boatSpeed + boatAcceleration * dt, boatMaxSpeed); }

void BoatMovement::Advance(float dt) {
    // Except in the idle loop before the alarm, calls cease once the point read here is a stop, so
    // nextPoint stays fixed on it while the boat brakes, even if the tracker looks further ahead.
    ReadNextPoint();
    Accelerate(dt);
}

void BoatMovement::Steer(eng::Transform& me, float dt) {
    if (isStoped) return;
    if (route.target) {
        const Vector3 d = (route.target->position() - me.position()).normalized();
        // The blend is a fraction of the remaining angle: 0.25 * 0.02 s turns 0.5 percent of it
        // per step, and since the boat moves along its own forward it swings round in an arc. The
        // guard covers a boat exactly on its target.
        if (d.sqrMagnitude() > 0)
            me.SetRotation(eng::Quaternion::Slerp(me.rotation(), eng::Quaternion::LookRotation(d), boatRotationSpeed * dt));
    }
    me.SetPosition(me.position() + me.forward() * (boatSpeed * dt));
}

void BoatMovement::HandOver(WaypointCircuit* to, BoatStates state, const eng::Transform& me) {
    route.circuit = to;
    route.Reset();
    isStoped = false;
    // The largest float makes the first Brake on the new route count as closing in; a distance
    // kept from the old route could pass for an overshoot.
    lastDistance = std::numeric_limits<float>::max();
    ReadNextPoint();
    route.Track(me, 0);
    // Forced to Move so the next pass goes through Advance, which reads the point afresh after
    // Track, instead of acting on a stop code read before it.
    nextPointType = NextPointType::Move;
    boatState = state;
}

void BoatMovement::Brake(const eng::Transform& me, float dt, float now) {
    if (!nextPoint) return;
    const float d = Vector3::Distance(me.position(), nextPoint->position());
    // The closest approach is behind: lastDistance is not updated in this branch and keeps the
    // minimum. At 5 per second a boat doing 2 stands after about 0.4 s.
    if (d > lastDistance) {
        boatSpeed -= kPastBraking * dt;
        if (boatSpeed < 0.1f) {
            boatSpeed = 0;
            lastStopTime = now;
            isStoped = true;
        }
        return;
    }
    // With a cap of 8 the speed equals the distance inside 4 units, so 3 units out it is 3.
    if (d < 0.5f * boatMaxSpeed)
        boatSpeed = d;
    else
        Accelerate(dt);
    // The floor carries the boat through the point. A speed equal to the distance would fade
    // toward zero without the distance growing again, and the stopping branch above would not be
    // reached.
    if (boatSpeed < kFloorSpeed) boatSpeed = kFloorSpeed;
    lastDistance = d;
}

void BoatMovement::Step(eng::Transform& me, float dt, float now) {
    engine.Step(dt, boatSpeed);
    // Without a route there is nothing to steer at: the boat lies still.
    if (!route.circuit) return;
    const bool stopAhead = nextPointType == NextPointType::Stop;
    auto close = [&] {
        // A squared distance is compared with a plain speed, so the radius is the root of the
        // speed: 2 units at speed 4.
        return nextPoint && VehicleMechanics::SqrFlatDistance(me.position(), nextPoint->position()) < boatSpeed;
    };
    if (boatState == S::IdleMovingToMidPoint || boatState == S::IdleMoving) {
        Steer(me, dt);
        if (!stopAhead) {
            Advance(dt);
            return;
        }
        if (idleLogic == BoatIdleLogic::IdleWayPoints) {
            if (!isAlarm) {
                Advance(dt);  // the loop passes its stop points
                return;
            }
            // After the alarm the loop is still followed to a stop point, and the route changes
            // there. HandOver then falls through, so the new route is driven in this same step.
            if (!close()) return;
            HandOver(midCircuit ? midCircuit.get() : circuitAtack.get(), S::ActionMovingToMidPoint, me);
        } else {
            Brake(me, dt, now);
            return;
        }
    }
    if (boatState == S::ActionMovingToMidPoint) {
        Steer(me, dt);
        if (nextPointType != NextPointType::Stop) {
            Advance(dt);
            return;
        }
        // isStoped releases a boat that was already resting at its mid point when the alarm came,
        // even if it stands outside the close radius.
        if (!close() && !isStoped) return;
        HandOver(circuitAtack.get(), S::ActionMoving, me);
    }
    if (boatState == S::ActionMoving) {
        Steer(me, dt);
        if (nextPointType == NextPointType::Stop)
            Brake(me, dt, now);
        else
            Advance(dt);
    }
}

bool BoatMovement::AlarmStart(const std::function<void()>& firstTarget) {
    if (IsDead()) return false;
    isAlarm = true;
    boatMaxSpeed = atackBoatSpeed;
    if (firstTarget) firstTarget();
    // IdleWayPoints has no case here: Step sees isAlarm and hands over at a stop point. IdleToMid
    // keeps its route and progress and changes state alone.
    if (idleLogic == BoatIdleLogic::Idle) {
        if (midCircuit) {
            boatState = S::ActionMovingToMidPoint;
            route.circuit = midCircuit;
        } else {
            boatState = S::ActionMoving;
            route.circuit = circuitAtack;
        }
        ReadNextPoint();
    } else if (idleLogic == BoatIdleLogic::IdleToMid && midCircuit) {
        boatState = S::ActionMovingToMidPoint;
    }
    return true;
}

bool BoatMovement::TakeHit(int damage, float now) {
    // Hits with the same time stamp count once: two of 60 at one moment take 100 to 40, and a
    // later one gives -20 and returns true. hitTime starts at -1, so a hit at time 0 counts.
    if (IsDead() || hitTime == now) return false;
    hitTime = now;
    health -= damage;
    bar.OnDamage(health);
    return health <= 0;
}

void BoatMovement::SetColliderState(bool newValue, eng::GameObject* root) {
    if (!root) return;
    for (eng::Collider* c : root->GetComponentsInChildren<eng::Collider>(true)) {
        if (c->gameObject() == root) continue;
        const bool shape = dynamic_cast<eng::SphereCollider*>(c) || dynamic_cast<eng::BoxCollider*>(c) ||
                           dynamic_cast<eng::CapsuleCollider*>(c);
        if (shape) c->SetEnabled(newValue);
    }
}

void BoatMovement::WreckStart(eng::GameObject* boat) {
    bar.Hide();
    boatState = S::Dead;
    if (eng::Transform* level = LevelTransform()) boat->transform()->SetParent(level);
}

void BoatMovement::DropDriver(eng::Component* owner, eng::GameObject* driver) {
    if (!driver) return;
    driver->transform()->SetParent(LevelTransform());
    owner->StartCoroutine(LateDriver(eng::Ref<eng::GameObject>(driver)));
}

eng::Routine BoatMovement::LateDriver(eng::Ref<eng::GameObject> driver) {
    co_await eng::WaitForSeconds(0.1f);
    VehicleMechanics::ReleaseFigure(driver.get());
}

void BoatMovement::WreckRest(eng::Component* owner, const eng::RaycastHit& hit, const eng::Material* crashSource) {
    eng::GameObject* go = owner->gameObject();
    const Vector3 at = go->transform()->position();
    engine.Stop();
    VehicleMechanics::BoomEffect(at, go->transform()->parent(), true);
    if (auto fx = eng::Resources::LoadTemplate("Vfx/Boom_effect_hit_water")) {
        if (eng::GameObject* splash = eng::Instantiate(fx, at, eng::Quaternion::identity(), LevelTransform())) {
            splash->transform()->SetLocalScale(splash->transform()->localScale() * 1.3f);
            eng::Object::Destroy(splash, 2);
        }
    }
    const int defaultLayer = eng::LayerMask::NameToLayer("Default");
    std::vector<eng::Ref<eng::GameObject>> wreck;
    for (eng::GameObject* part : VehicleMechanics::BurnParts(go, crashMat, crashSource)) {
        if (!part->activeInHierarchy()) continue;
        // Default is the layer KeepWaterClear stops from colliding with Water, so the parts can
        // sink through the surface.
        part->SetLayer(defaultLayer < 0 ? 0 : defaultLayer);
        VehicleMechanics::MakeDebris(part, 30, -1, false, true);
        // Afloat the boat needed no weight; the wreck sinks.
        if (auto* rb = part->GetComponent<eng::Rigidbody>()) rb->SetUseGravity(true);
        wreck.emplace_back(part);
    }
    owner->StartCoroutine(PushWreck(std::move(wreck), at));
    if (CamShake::Instance) CamShake::Instance->ShakeTankExplosion(hit);
    VehicleMechanics::PlaySound(go, static_cast<int>(AudioManager::SoundTypes::TankExplosion));
    EnemyUnitProtocol::KillReport(go, GameManager::tanks);
    // Delayed so that the coroutines started on this boat, 0.1 s for the driver and just over 0.5
    // s for the wreck, can finish first.
    eng::Object::Destroy(go, kWreckLifetime);
}

eng::Routine BoatMovement::PushWreck(std::vector<eng::Ref<eng::GameObject>> parts, Vector3 centre) {
    co_await eng::WaitForFixedUpdate();
    std::vector<eng::Ref<eng::Rigidbody>> bodies;
    eng::Ref<eng::GameObject> hull;
    for (const auto& p : parts) {
        if (!p) continue;
        if (auto* rb = p->GetComponent<eng::Rigidbody>()) bodies.emplace_back(rb);
        if (p->name() == "Boat_body") hull = p;
    }
    VehicleMechanics::Explode(bodies, 400, centre, 4, 1);
    co_await eng::WaitForSeconds(0.5f);
    if (!hull) co_return;
    if (!hull->GetComponent<eng::BoxCollider>()) hull->AddComponent<eng::BoxCollider>();
    eng::Transform* t = hull->transform();
    // Counts down so that removing a child cannot shift the ones still to visit.
    for (int i = t->childCount() - 1; i >= 0; --i) eng::Object::Destroy(t->GetChild(i)->gameObject());
}

}  // namespace tg
