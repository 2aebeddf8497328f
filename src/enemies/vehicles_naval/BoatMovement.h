#pragma once
// How both small boats move: idle logic, the optional mid route, the hand-over
// from one route to the next, braking toward a stop point and the alarm start;
// plus the wreck steps they share. Each boat holds one and adds its own crew.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/RouteProgressTracker.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/TrailingHealthBar.h"
#include "enemies/vehicles_naval/VehicleEngineMix.h"
#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"

namespace tg {

class BoatMovement {
public:
    enum class BoatStates {
        Idle = 0,
        IdleMovingToMidPoint = 1,
        IdleMoving = 2,
        Action = 3,
        ActionMoving = 4,
        ActionMovingToMidPoint = 5,
        Wait = 6,
        Stop = 7,
        Dead = 8
    };
    enum class BoatIdleLogic { Idle = 0, IdleToMid = 1, IdleWayPoints = 2 };
    using NextPointType = VehicleMechanics::NextPointType;

    static constexpr float kFloorSpeed = 2;     // never slower while closing on a stop point
    static constexpr float kPastBraking = 5;    // speed lost per second once past it
    static constexpr float kWreckLifetime = 7;

    // Scene fields
    int health = 100;
    BoatIdleLogic idleLogic = BoatIdleLogic::Idle;
    float idleBoatSpeed = 2;
    eng::Ref<WaypointCircuit> circuitIdle;
    eng::Ref<WaypointCircuit> midCircuit;
    float timeOutAfterAlarm = 0;
    float atackBoatSpeed = 2;
    eng::Ref<WaypointCircuit> circuitAtack;
    float boatRotationSpeed = 0.25f;
    float addPitch = 0;

    // Running state
    BoatStates boatState = BoatStates::Idle;
    bool isAlarm = false;
    float boatSpeed = 0;
    float boatAcceleration = 10;
    float boatMaxSpeed = 1.7f;
    float lastDistance = 99;
    bool isStoped = false;
    float lastStopTime = 0;
    eng::Ref<eng::Transform> nextPoint;
    NextPointType nextPointType = NextPointType::Unknown;
    int nextPointId = 0;
    float hitTime = -1;
    TrailingHealthBar bar;
    std::shared_ptr<eng::Material> crashMat;
    VehicleEngineMix engine;
    RouteProgressTracker route;

    bool IsDead() const { return boatState == BoatStates::Dead; }

    // Scene field names shared by both boats, read into `T::boat`.
    template <class T> static void RegisterFields(eng::KindBuilder<T>& k);

    // Water is met by shells and sweeps but holds no rigid body: boats float by
    // their own rule, and wreck debris sinks through it.
    static void KeepWaterClear();

    // The first frame: engines, registration, speeds, crash material, route
    // target and the start picked by the idle logic, then the health bar.
    void Setup(eng::GameObject* boat, eng::GameObject* healthBar, const eng::Material* crashSource);
    // Every frame: the bar faces the camera and the route tracker runs.
    void Frame(const eng::Transform& me, float dt);
    // Every physics step.
    void Step(eng::Transform& me, float dt, float now);
    // The alarm start; false when the boat is dead and nothing happened. `firstTarget`
    // runs right after the alarm flag and the attack speed are set.
    bool AlarmStart(const std::function<void()>& firstTarget = {});
    // The hit gate and the health loss; true when this hit left the boat with
    // no health (the caller wrecks it).
    bool TakeHit(int damage, float now);

    void HandOver(WaypointCircuit* to, BoatStates state, const eng::Transform& me);
    void ReadNextPoint();
    void Brake(const eng::Transform& me, float dt, float now);

    // Switches the sphere, box and capsule shapes below `root` (root excluded).
    static void SetColliderState(bool newValue, eng::GameObject* root);

    // The wreck's start: bar hidden, Dead, the boat under the level container.
    void WreckStart(eng::GameObject* boat);
    // The driver under the level container, his ragdoll loose 0.1 s later.
    static void DropDriver(eng::Component* owner, eng::GameObject* driver);
    // Engines, explosion and water effects, burnt debris, the push and hull step,
    // shake, sound, kill report and the boat's removal 7 s later.
    void WreckRest(eng::Component* owner, const eng::RaycastHit& hit, const eng::Material* crashSource);

private:
    void Steer(eng::Transform& me, float dt);
    void Advance(float dt);
    void Accelerate(float dt);
    static eng::Routine LateDriver(eng::Ref<eng::GameObject> driver);
    static eng::Routine PushWreck(std::vector<eng::Ref<eng::GameObject>> parts, eng::Vector3 centre);
};

namespace detail {
template <class T, class F> void BoatField(eng::KindBuilder<T>& k, const char* name, F BoatMovement::*member) {
    k.FieldFn(name, [member](T& t, const nlohmann::json& j, eng::FieldContext& ctx) {
        return eng::FieldCodec<F>::Read(j, t.boat.*member, ctx);
    });
}
}  // namespace detail

template <class T> void BoatMovement::RegisterFields(eng::KindBuilder<T>& k) {
    detail::BoatField(k, "health", &BoatMovement::health);
    detail::BoatField(k, "idleLogic", &BoatMovement::idleLogic);
    detail::BoatField(k, "idleBoatSpeed", &BoatMovement::idleBoatSpeed);
    detail::BoatField(k, "circuitIdle", &BoatMovement::circuitIdle);
    detail::BoatField(k, "midCircuit", &BoatMovement::midCircuit);
    detail::BoatField(k, "timeOutAfterAlarm", &BoatMovement::timeOutAfterAlarm);
    detail::BoatField(k, "atackBoatSpeed", &BoatMovement::atackBoatSpeed);
    detail::BoatField(k, "circuitAtack", &BoatMovement::circuitAtack);
    detail::BoatField(k, "boatRotationSpeed", &BoatMovement::boatRotationSpeed);
    detail::BoatField(k, "addPitch", &BoatMovement::addPitch);
}

}  // namespace tg
