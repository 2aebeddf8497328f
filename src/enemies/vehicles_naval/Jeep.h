#pragma once
// The jeep: a gunner fires from it while it stands or drives its idle route;
// after the alarm it stays where it is or drives its attack route, braking to a
// halt at the route's waiting points. Destroyed, it falls apart into debris.
#include <memory>

#include "battlefield/RouteProgressTracker.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/TrailingHealthBar.h"
#include "enemies/air_foot/WaypointBraking.h"
#include "enemies/vehicles_naval/VehicleEngineMix.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "hero/IExplosion.h"

namespace tg {

class Jeep : public eng::Component, public IExplosion {
    TG_COMPONENT(Jeep)
public:
    enum class JeepStates { Idle = 0, IdleMoving = 1, Action = 2, ActionMoving = 3, Wait = 4, Stop = 5, Dead = 6 };
    enum class JeepIdleLogic { Idle = 0, IdleWayPoints = 1 };
    enum class JeepAtackLogic { ShootAtPoint = 0, AtackWayPoints = 1 };
    using NextPointType = WaypointCircuit::Code;

    static constexpr float kWreckLifetime = 7;
    static constexpr float kWheelTurn = 10;  // wheels' steering fraction per second

    int health = 100;
    JeepIdleLogic idleLogic = JeepIdleLogic::Idle;
    float waitTime = 2;
    float idleJeepSpeed = 2;
    eng::Ref<WaypointCircuit> circuitIdle;
    JeepAtackLogic atackLogic = JeepAtackLogic::ShootAtPoint;
    float waitOnPointTime = 2;
    float atackJeepSpeed = 2;
    bool shootAtPoints = false;
    eng::Ref<WaypointCircuit> circuitAtack;
    float jeepRotationSpeed = 0.25f;
    float addPitch = 0;
    std::shared_ptr<eng::Material> crashJeepMaterial;
    eng::Ref<eng::GameObject> soldier;
    eng::Ref<eng::GameObject> soldierSitting;
    eng::Ref<eng::GameObject> leftwheel, rightwheel;

    // Running state
    JeepStates jeepState = JeepStates::Idle;
    bool isAlarm = false;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    float timeOutAfterAlarm = 0;
    float hitTime = -1;
    TrailingHealthBar bar;
    std::shared_ptr<eng::Material> crashMat;
    VehicleEngineMix engine;
    RouteProgressTracker route;
    // Drive speed, top speed and the braking state toward wait and stop points.
    WaypointBraking drive;

    bool ShootAtPoints() const { return shootAtPoints; }
    JeepStates JeepState() const { return jeepState; }
    float TimeOutAfterAlarm() const { return timeOutAfterAlarm; }
    float jeepSpeed() const { return drive.aircraftSpeed; }
    float jeepMaxSpeed() const { return drive.aircraftMaxSpeed; }
    bool IsDead() const { return jeepState == JeepStates::Dead; }

    Jeep();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void FirstShoot();
    void StopShoot();
    void LateStart();
    // Drives and fires again after the defeat screen's continue.
    void ContinueShoot();
    void HitByBullet(const eng::RaycastHit& hit, int damage) override;

private:
    void Drive(float dt);
    void Steer(float dt);
    void RestartTest();
    void Wreck();
};

}  // namespace tg
