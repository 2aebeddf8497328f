#pragma once
// Drones and helicopters: hover or fly an idle route until the alarm, then fly
// the attack route and fire. A drone fires standing at its points, a helicopter
// covers its right side with a side gun and carries crew, a combat helicopter
// fires a turret gun in bursts and rockets from two pods while it stands. Shot
// down, a drone bursts at once; a helicopter burns, spins down and bursts where
// it touches something, and a blast follows.
#include <memory>
#include <vector>

#include "enemies/air_foot/AirFlight.h"
#include "enemies/air_foot/CrashMaterials.h"
#include "enemies/air_foot/TrailingHealthBar.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "hero/IExplosion.h"

namespace eng {
class AudioSource;
class DemolitionRigid;
class FractureOptions;
class Rigidbody;
}  // namespace eng

namespace tg {

class WaypointCircuit;

class Aircraft : public eng::Component, public IExplosion {
    TG_COMPONENT(Aircraft)
public:
    enum class AircraftTypes { Drone = 0, Helicopter = 1, CombatHelicopter = 2 };
    using AircraftStates = AirStates;
    enum class AircraftIdleLogic { Idle = 0, IdleWayPoints = 1 };
    enum class AircraftAtackLogic { AtackWayPoints = 0 };
    using NextPointType = WaypointBraking::PointType;

    static constexpr const char* kBullet = "prebaf/SoldierBulletEffects/BulletVFXStandart";
    static constexpr const char* kRocket = "prebaf/HelicopterRocket/VFXRocket";
    static constexpr const char* kRocketFlash = "Vfx/TankShoot";
    static constexpr const char* kBoomAir = "Vfx/Boom_effect_air";
    static constexpr const char* kBoom = "Vfx/Boom_effect";
    static constexpr float kFallLimit = 10;  // seconds a wreck may fall before it bursts in the air
    static constexpr float kBlastRadius = 4;

    // Editor fields.
    AircraftTypes aircraftType = AircraftTypes::Drone;
    int health = 100;
    float timeOutAfterAlarm = 0;
    AircraftIdleLogic idleLogic = AircraftIdleLogic::Idle;
    float waitTime = 2;
    float idleAircraftSpeed = 2;
    eng::Ref<WaypointCircuit> circuitIdle;
    AircraftAtackLogic atackLogic = AircraftAtackLogic::AtackWayPoints;
    float waitOnPointTime = 2;
    float atackAircraftSpeed = 2;
    eng::Ref<WaypointCircuit> circuitAtack;
    float gunFireTime = 2, gunFireDelay = 2, gunFireRate = 0.2f;
    float rocketFireRate = 0.2f;
    int rocketsNumber = 4;
    bool verticalTakeOff = false;
    float aircraftRotationSpeed = 0.25f;
    std::vector<eng::Ref<eng::GameObject>> blades;
    std::vector<eng::Ref<eng::GameObject>> shootPoints;
    std::vector<eng::Ref<eng::GameObject>> fireVFX;
    eng::Ref<eng::GameObject> gunContainer;
    std::vector<eng::Ref<eng::GameObject>> leftSide, rightSide, brkParts;
    eng::Ref<eng::GameObject> body;
    eng::Ref<eng::GameObject> healthBar;
    std::shared_ptr<eng::Material> crashMaterial;

    // Running state.
    AirFlight flight;
    int startHealth = 0;
    float hitTime = -1;
    bool isAlarm = false;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    float lastGunFireMain = 0, lastGunFireRate = 0, lastFire = 0, lastRocketFire = 0;
    int rocketsFired = 0;
    eng::Ref<eng::GameObject> gunShootPoint;
    int shootPointId = 0;
    eng::Ref<eng::GameObject> targetContainer, missContainer;
    eng::Ref<eng::Transform> targetForShot;
    bool isTankTarget = false;
    eng::Ref<eng::Transform> targetForRocket;
    std::vector<eng::Ref<eng::GameObject>> soldiersOnBoard;  // helicopter crew add themselves
    bool isOnShip = false;
    bool isDead = false;
    bool hitRotate = false;
    int hitByHero = 0;
    bool isFall = false;
    eng::Vector3 fallDirection;
    float fallSpeed = 0;
    float fallStart = -1;  // game time the fall began
    eng::Ref<eng::GameObject> hitGroundObject;
    CrashMaterials crashMat;
    TrailingHealthBar bar;
    eng::Ref<eng::AudioSource> engineSound, helicoptetFall;

    AircraftStates AircraftState() const { return flight.state; }
    bool IsDead() const { return isDead; }
    std::vector<eng::Ref<eng::GameObject>>& SoldiersOnBoard() { return soldiersOnBoard; }
    bool IsOnShip() const { return isOnShip; }
    void IsOnShip(bool v) { isOnShip = v; }
    const WaypointCircuit::RoutePoint& progressPoint() const { return flight.tracker.progressPoint; }
    bool IsHelicopterKind() const { return aircraftType != AircraftTypes::Drone; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;

    // The contract with the level: alarm, attack switch, cease-fire and continue.
    void FirstShoot();
    void LateStart();
    void StopShoot();
    // Fires again after the defeat screen's continue; RPG crew resume too.
    void ContinueShoot();
    void TakeOfFromShip();

    void UpdateTarget();
    bool CheckIfCanShoot() const;
    void Fire();
    void FireRocket();
    void InstantiateBullet(const char* path);
    void InstantiateRocket(const char* path);
    // A rocket pod (side list entry 1) that is there and not shed.
    static bool PodUsable(const std::vector<eng::Ref<eng::GameObject>>& side);

    void HitByBullet(const eng::RaycastHit& hit, int damage) override;
    void HitCombatHelicopter(const eng::RaycastHit& hit);
    void AircraftExplosion();
    void ImpactHit(eng::DemolitionRigid* rigid);
    void UpdateFragmentCrushMaterial(eng::FractureOptions* options);

private:
    void Weapons(float now);
    void TurnGun(const eng::Vector3& v, float dt);
    void Fall(float dt, float now);
    void Die();
    void CrashMaterialOn(bool vehiclesOnly);
    void StartFall();
    void PlaySound(int kind);
    void Effect(const char* path, float scale, eng::Transform* parent);
    eng::Vector3 HeroPosition() const;

    eng::Routine HitRotate();
    eng::Routine LateExplosion();
};

}  // namespace tg
