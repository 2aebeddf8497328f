#pragma once
// The enemy tank: stands or walks its idle route, reacts to the alarm at once,
// turns turret and cannon onto its shot target, fires when asked (a boss on its
// own timer), flashes when hit and breaks into debris when destroyed.
#include <memory>
#include <vector>

#include "battlefield/RouteProgressTracker.h"
#include "enemies/air_foot/OffScreenArrow.h"
#include "enemies/air_foot/TrailingHealthBar.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Routine.h"

namespace tg {

class EnemyTank : public eng::Component {
    TG_COMPONENT(EnemyTank)
public:
    enum class EnemyBulletTypes { Standart = 0, TwoShoots = 1, Fire = 2, Rocket = 3, Laser = 4 };
    enum class TankStates { Idle = 0, IdleMoving = 1, Action = 2, ActionMoving = 3, RotateToHero = 4, Fire = 5, Firing = 6, Dead = 7 };
    enum class TankIdleLogic { Idle = 0, IdleWayPoints = 1 };
    enum class TankAtackLogic { ShootAtPoint = 0, AtackWayPoints = 1 };

    static constexpr float kAimToleranceDeg = 2.0f;
    static constexpr float kFlashTime = 0.15f;
    static constexpr float kWreckLifetime = 3.0f;
    static constexpr float kBurstGap = 0.2f;
    static constexpr float kPodRefillDelay = 1.0f;

    // Idle
    TankIdleLogic idleLogic = TankIdleLogic::Idle;
    float waitTime = 2;
    eng::Ref<eng::GameObject> waypointsContainer;
    // Atack
    TankAtackLogic atackLogic = TankAtackLogic::ShootAtPoint;
    float waitOnPointTime = 2;
    eng::Ref<eng::GameObject> atackWaypointsContainer;
    // Tank movement
    bool noPhisicsFirstPoint = false;
    bool followNavPoint = false;
    // Tank params
    std::shared_ptr<eng::Material> crashTankMaterial;
    float tankMaxSpeed = 1.7f;
    float tankSpeed = 0;
    float tankAcceleration = 0.2f;
    float tankTowerRotationSpeed = 40;
    float tankRotationSpeed = 0.25f;
    float maxTurnAngle = 40;
    float slowDownDistance = 10;
    // Bullet type
    EnemyBulletTypes enemyBulletType = EnemyBulletTypes::Standart;
    std::vector<eng::Ref<eng::GameObject>> rocketsPosList;
    // Boss
    bool boss = false;
    float healthBoss = 0;
    float firePowerBoss = 0;
    float fireRateBoss = 0;
    bool showSkull = false;

    // Running state
    TankStates tankState = TankStates::Idle;
    bool firstShoot = false;
    bool isDead = false;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    int health = 1000;
    int damage = 0;
    float lastStopWalkTime = -10;
    int navPointId = 0;
    bool isGoingBackward = false;
    std::vector<eng::Ref<eng::GameObject>> navPointsIdle, navPointsAtack;
    eng::Ref<eng::GameObject> tower, cannon, firePoint;
    TrailingHealthBar bar;
    bool isLightEffectOn = false;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::AudioSource> engineSound;
    float engineMaxVolume = 1;
    std::shared_ptr<eng::Material> crashMat;
    eng::Ref<eng::GameObject> targetContainer, missContainer;
    eng::Ref<eng::Transform> targetForShot;
    bool isTankTarget = false;
    OffScreenArrow arrow;
    RouteProgressTracker route;
    float tankMinSpeed = 0.5f;
    float timeOutAfterAlarm = 1;  // kept for the scene data; the tank reacts at once
    float lastFire = 0;           // game time of the last bullet or rocket leaving the tank
    bool isReadyToFire = false;
    std::vector<eng::Ref<eng::GameObject>> rockets;

    float LastFire() const { return lastFire; }
    bool Boss() const { return boss; }
    int Health() const { return health; }
    float TimeOutAfterAlarm() const { return timeOutAfterAlarm; }
    const WaypointCircuit::RoutePoint& progressPoint() const { return route.progressPoint; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void FirstShoot();
    void StopShoot();
    // Fires again after the defeat screen's continue; the engine stays silent.
    void ContinueShoot();

    // One fire attempt now; true when a shot sequence started.
    virtual bool Shoot();
    // Whether the hero's next direct hit finishes this tank (the kill camera's test).
    virtual bool CheckIfHit();
    // A hit by the hero: a shell, its splash (empty record) or the kill camera.
    virtual void Hit(int hittValue, const eng::RaycastHit& hit);
    // Reached from the model's animation event.
    void PlayShootSound();

    // The aim toward the shot target for one physics step of dt seconds.
    void Aim(float dt);
    // Redraws the shot target from the hero's cover state.
    void PickShotTarget();

private:
    void Die();
    void InstantiateBullet(const char* path);
    void LaunchRocket();
    void PlaySound(int kind);
    void StartWalk(eng::GameObject* container);
    float TowerAngleToTarget() const;
    eng::Routine IdleLook();
    eng::Routine MoveToPoint(eng::Ref<eng::GameObject> container, eng::Vector3 point);
    eng::Routine Flash();
    eng::Routine Burst();
    eng::Routine FillPods(float delay);
    eng::Routine AlarmReaction();
    bool walking_ = false;
    bool refilling_ = false;  // a pod refill is on its way
};

}  // namespace tg
