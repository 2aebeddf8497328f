#pragma once
// The jet-pack trooper: flies like an aircraft, fires from two arm guns while
// it stands at a wait or stop point, head and first gun on the hero. Killed, one
// engine breaks away and flies off, the trooper shoots upward spinning, and both
// burst with the hero's damage.
#include <memory>
#include <vector>

#include "enemies/air_foot/AirFlight.h"
#include "enemies/air_foot/CrashMaterials.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"

namespace eng {
class AudioSource;
}

namespace tg {

class JetPack : public eng::Component {
    TG_COMPONENT(JetPack)
public:
    enum class AircraftTypes { Drone = 0, Helicopter = 1, CombatHelicopter = 2, JetPack = 3 };  // nothing reads it
    using AircraftStates = AirStates;
    enum class AircraftIdleLogic { Idle = 0, IdleWayPoints = 1 };
    enum class AircraftAtackLogic { AtackWayPoints = 0 };
    using NextPointType = WaypointBraking::PointType;

    static constexpr const char* kBullet = "prebaf/SoldierBulletEffects/BulletVFXStandart";
    static constexpr const char* kBoomAir = "Vfx/Boom_effect_air";

    struct Parts {
        std::vector<eng::Ref<eng::GameObject>> shootPoints;
        eng::Ref<eng::GameObject> head;
        std::shared_ptr<eng::Material> crashMaterial;
        std::vector<eng::Ref<eng::GameObject>> engines;
        std::vector<eng::Ref<eng::GameObject>> guns;
        std::vector<eng::Ref<eng::GameObject>> legs;
        std::vector<eng::Ref<eng::GameObject>> fireVFX;
        std::vector<eng::Ref<eng::GameObject>> smokeVFX;
    };

    // Editor fields.
    int health = 100;
    AircraftIdleLogic idleLogic = AircraftIdleLogic::Idle;
    float waitTime = 2;
    float idleAircraftSpeed = 2;
    eng::Ref<WaypointCircuit> circuitIdle;
    AircraftAtackLogic atackLogic = AircraftAtackLogic::AtackWayPoints;
    float timeOutAfterAlarm = 0.5f;
    float randomTimeOutAfterAlarm = 0.5f;
    float waitOnPointTime = 2;
    float atackAircraftSpeed = 2;
    float gunFireRate = 0.2f;
    bool verticalTakeOff = false;
    eng::Ref<WaypointCircuit> circuitAtack;
    float aircraftRotationSpeed = 3;
    Parts parts;

    // Running state.
    AirFlight flight;
    float hitTime = -1;
    bool isAlarm = false;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    float lastFire = 0;
    eng::Ref<eng::GameObject> gunShootPoint;
    int shootPointId = 0;
    eng::Ref<eng::GameObject> targetContainer, missContainer;
    eng::Ref<eng::Transform> targetForShot;
    bool isTankTarget = false;
    eng::Ref<eng::Transform> barrel1, barrel2;
    float barrelRotationSpeed = 0;
    eng::Vector3 fallRotation;
    float flyTime = 0;
    bool isFall = false;
    bool isDead = false;
    std::vector<eng::Ref<eng::GameObject>> soldiersOnBoard;  // nothing fills it
    CrashMaterials crashMat;
    eng::Ref<eng::AudioSource> engineSound;

    AircraftStates AircraftState() const { return flight.state; }
    bool IsDead() const { return isDead; }
    std::vector<eng::Ref<eng::GameObject>>& SoldiersOnBoard() { return soldiersOnBoard; }
    const WaypointCircuit::RoutePoint& progressPoint() const { return flight.tracker.progressPoint; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;

    void FirstShoot();
    void LateStart();
    void StopShoot();
    // Fires again after the defeat screen's continue.
    void ContinueShoot();

    void UpdateTarget();
    bool CheckIfCanShoot() const;
    void Fire();
    void InstantiateBullet(const char* path);
    void BarrelRotation(float dt);

    // The damage entry the shell's dispatch calls; one hit per game time.
    virtual void HitByBullet(int damage);
    void JetExplosion();
    void AddToBrokenPartsList(eng::GameObject* part);

private:
    eng::Vector3 HeroPosition() const;
    void Aim(eng::GameObject* part, float limit, bool yaw, float dt);
    eng::Routine AddForceToBrokenParts(std::vector<eng::Ref<eng::GameObject>> broken, eng::Vector3 position, float power);
};

}  // namespace tg
