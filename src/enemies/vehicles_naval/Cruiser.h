#pragma once
// The cruiser: follows its one route, slower before the alarm; takes damage part
// by part by the struck shape's name, lists and rolls as its health runs low,
// and at zero health goes down in a chain of explosions.
#include <vector>

#include "battlefield/RouteProgressTracker.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/OffScreenArrow.h"
#include "enemies/air_foot/TrailingHealthBar.h"
#include "enemies/vehicles_naval/VehicleEngineMix.h"
#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "hero/IExplosion.h"

namespace tg {

class Cruiser : public eng::Component, public IExplosion {
    TG_COMPONENT(Cruiser)
public:
    enum class BoatStates { Idle = 0, IdleMoving = 1, Action = 2, ActionMoving = 3, Wait = 4, Stop = 5, Dead = 6 };
    enum class BoatIdleLogic { Idle = 0, IdleMoveToPoint = 1 };
    using NextPointType = VehicleMechanics::NextPointType;
    static constexpr float kChainStep = 0.7f;  // seconds between two explosions of the chain

    struct Parts {
        eng::Ref<eng::GameObject> radar;
        eng::Ref<eng::GameObject> boomPoints;
        eng::Ref<eng::GameObject> helicopterContainer;
    };
    // A turret gun or a rocket launcher.
    struct Guns {
        eng::Ref<eng::GameObject> gun;  // turns to aim; the parent of its damageable shape
        std::vector<eng::Ref<eng::Transform>> shootPoints;
        int bulletsNumber = 1;
        int damage = 70;
        float fireRate = 0.5f;
        bool isShootInThisCircle = false;
    };
    struct RollParams { float sinkLimit = 2, rotationLimitX = 10, rotationLimitZ = 10; };
    struct SinkParams {
        float sinkSpeed = 0.2f, sinkLimit = 2, slowDownSpeed = 0.1f, rotationSpeed = 1, rotationLimitX = 10, rotationLimitZ = 10;
    };

    int health = 5000;
    BoatIdleLogic idleLogic = BoatIdleLogic::Idle;
    float startTimeOut = 0;
    float waterLineOffset = 0;
    float idleSpeed = 2;
    float boatRotationSpeed = 0.25f;
    float waitOnPointTime = 2;
    eng::Ref<WaypointCircuit> circuit;
    float atackBoatSpeed = 2;
    float addPitch = 0;
    float fireDelay = 0.5f;
    float gunDelay = 1;
    float rocketDelay = 1;
    std::vector<Guns> guns;
    std::vector<Guns> rocketLauncher;
    Parts parts;
    RollParams rollParams;
    SinkParams sinkParams;

    // Running state
    BoatStates boatState = BoatStates::Idle;
    bool isAlarm = false;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    float timeOutAfterAlarm = 0;
    float boatSpeed = 0;
    float boatMaxSpeed = 1.7f;
    float boatAcceleration = 10;
    NextPointType nextPointType = NextPointType::Unknown;
    int nextPointId = 0;
    eng::Ref<eng::Transform> nextPoint;
    bool isStoped = false;
    float lastDistance = 99;
    float slowDownDistance = 10;
    float lastStopTime = 0;
    RouteProgressTracker route;
    float sinkHealth = 100;
    float startHealth = 0;
    bool isStartSink = false;
    bool isSinking = false;
    float hitTime = 0;
    float startTime = 0;
    eng::Ref<eng::Transform> sinkContainer;
    TrailingHealthBar bar;
    OffScreenArrow arrow;
    VehicleEngineMix engine;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::GameObject> targetContainer, missContainer;
    eng::Ref<eng::Transform> targetForMissile;
    // Weapons
    int shootGunId = kNoGun;
    bool skipGuns = false;
    float changeGunsTimeout = 0;
    bool isFire = false;
    float lastFire = 0;
    int mainRocketLauncherId = 0;
    int rocketShootPointId = 0;
    eng::Ref<eng::Transform> targetForShot;
    bool isTankTarget = false;
    static constexpr int kNoGun = 999;
    static constexpr float kAimGate = 7;  // degrees off the aim a burst or salvo may start

    bool IsDead() const { return isStartSink; }

    Cruiser();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void FirstShoot();
    void LateStart();
    void StopShoot();
    // Drives and fires again after the defeat screen's continue.
    void ContinueShoot();
    void HitByBullet(const eng::RaycastHit& hit, int damage) override;

    // One physics step's parts, for tests.
    void ListAndRoll(float t);
    void UpdateSpeed(float t);
    void RotateGuns(float dt);
    void UpdateTarget();
    void ChooseMainLauncher();

private:
    bool Paused() const;
    void UpdateNextPointInfo();
    void RouteMovement(float t);
    void Sinking(float t);
    void EndOfWait();
    void BoomEffect(eng::GameObject* point);
    void StartSink();
    void KillReport();
    eng::Routine Fire(Guns gun);
    eng::Routine ShootMissle();
    void SalvoEnd();
    void InstantiateBullet(const eng::Transform* shootPoint, int damage);
};

}  // namespace tg
