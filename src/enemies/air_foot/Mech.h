#pragma once
// The walking mech: stands, walks a route or waits to jump while the level is
// quiet; after the alarm it walks its attack route (backward when the hero is
// behind it), brakes into wait, stop and jump points, jumps on its jet pack, turns
// its upper body to the hero and fires arm-gun bursts and missile volleys. Every
// hit it survives raises its shield for a few seconds; it sheds arms and
// launchers as its health falls and bursts into burnt debris at the end.
#include <memory>
#include <vector>

#include "battlefield/RouteProgressTracker.h"
#include "enemies/air_foot/OffScreenArrow.h"
#include "enemies/air_foot/TrailingHealthBar.h"
#include "enemies/air_foot/WaypointBraking.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "hero/IExplosion.h"

namespace tg {

class WaypointCircuit;

class Mech : public eng::Component, public IExplosion {
    TG_COMPONENT(Mech)
public:
    enum class MechType { GunsAndRockets = 0, Guns = 1 };
    enum class MechStates { Idle = 0, IdleMoving = 1, Action = 2, ActionMoving = 3, Wait = 4, Stop = 5,
                            InShield = 6, Jump = 7, Dead = 8 };
    enum class MechIdleLogic { Idle = 0, IdleMove = 1, IdleJump = 2 };
    enum class NextPointType { Unknown = 0, Move = 1, Wait = 2, Stop = 3, Jump = 4 };

    struct Parts {
        std::shared_ptr<eng::Material> crashMaterial;
        eng::Ref<eng::GameObject> bodyTop;
        eng::Ref<eng::GameObject> LeftArm, RightArm;
        eng::Ref<eng::GameObject> LeftRocketLauncher, RightRocketLauncher;
        eng::Ref<eng::GameObject> soldier;
        eng::Ref<eng::GameObject> shield;
        std::vector<eng::Ref<eng::GameObject>> jetPackFire;
        eng::Ref<eng::GameObject> smokeCircle;
        eng::Ref<eng::GameObject> legsSkinnedMeshRenderer;
    };
    struct Gun {
        eng::Ref<eng::GameObject> gun;         // the turning gun; a launcher's launch points are its children
        eng::Ref<eng::GameObject> shootPoint;  // the muzzle
    };

    static constexpr const char* kRifleShot = "prebaf/SoldierBulletEffects/BulletVFXStandart";
    static constexpr const char* kTankShot = "prebaf/EnemyBulletEffects/BulletVFXStandart";
    static constexpr const char* kMissile = "prebaf/EnemyBulletEffects/SubmarineMissile";
    static constexpr float kJumpClock = 1.7f;     // jump clock seconds per game second
    static constexpr float kFlightPerUnit = 0.13f; // jump clock seconds per horizontal unit
    static constexpr float kBodyAngle = 90;       // body-to-legs angle that flips the walk
    static constexpr float kBackAngle = 80;       // and the angle it must come back under first
    static constexpr float kPushPower = 180;      // death impulse on the debris

    // Editor fields.
    int health = 2700;
    MechType mechType = MechType::GunsAndRockets;
    MechIdleLogic idleLogic = MechIdleLogic::Idle;
    float idleSpeed = 2;
    float mechRotationSpeed = 0.25f;
    float waitOnPointTime = 2;
    eng::Ref<WaypointCircuit> circuitIdle;
    eng::Ref<WaypointCircuit> circuitAtack;
    float jumpTomeOut = 0;
    Parts parts;
    std::vector<eng::Ref<eng::GameObject>> legs;
    float gunDamage = 70;
    int bulletsNumber = 3;
    float fireRate = 0.1f;
    float fireDelay = 2;
    float rocketDamage = 70;
    int rocketsNumber = 2;
    float rocketsfireRate = 0.5f;
    float rocketsDelay = 2;
    std::vector<Gun> guns;
    std::vector<Gun> rocketLauncher;
    eng::Vector2 shieldMatOffset;
    bool shield = true;  // nothing reads it: every mech shields after a hit it survives

    // Running state.
    MechStates mechState = MechStates::Idle;
    RouteProgressTracker tracker;
    WaypointBraking braking;  // the commanded speed and its ceiling live here
    eng::Ref<eng::Animator> animator;
    eng::Vector3 moveDirection;
    bool isMovingBackward = false;
    bool isChanging = false;
    bool isAlarm = false;
    float timeOutAfterAlarm = 0;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    bool firstJump = false;
    bool jumping = false;  // a jump sequence is under way
    eng::Ref<eng::GameObject> targetContainer, missContainer;
    eng::Ref<eng::Transform> targetForShot;
    bool isTankTarget = false;
    eng::Ref<eng::Transform> targetForMissile;
    OffScreenArrow arrow;
    TrailingHealthBar healthBar;
    int gunFireId = 0;
    int launcherFireId = 0;
    bool isGunFire = false;
    bool isRocketFire = false;
    float lastGunFire = 0;
    float lastRocketFire = 0;
    bool isShieldOn = false;
    std::shared_ptr<eng::Material> shieldMaterial;  // this mech's own copy
    eng::Color shieldColor;
    int startHealth = 0;
    int destructOrder = 0;
    float hitTime = -1;
    eng::Vector3 deathPosition;

    eng::Transform* Target() const { return tracker.target.get(); }
    bool IsDead() const { return mechState == MechStates::Dead; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void FirstShoot();
    void LateStart();
    void StopShoot();
    // Fires again after the defeat screen's continue.
    void ContinueShoot();
    void LeftLegOnGround();
    void RightLegOnGround();

    // The damage entry: one hit per game time; none while dead or shielded.
    void HitByBullet(const eng::RaycastHit& hit, int damage) override;

    // The waypoint landed on by a jump from point `nextPointId` of `count`.
    static int LandingIndex(int nextPointId, int count, bool alarmJump);
    // Launch velocity and jump-clock flight time from `from` to `to`; time 0 when
    // there is no horizontal distance to cover (the mech lands at once).
    static float FlightTime(const eng::Vector3& from, const eng::Vector3& to);
    static eng::Vector3 LaunchVelocity(const eng::Vector3& from, const eng::Vector3& to, const eng::Vector3& gravity);

private:
    void SetUpWeapons();
    void ResetAnimTrigger();
    void Trigger(const char* name);
    void SetMoveSpeed(float v);
    void UpdateTarget();
    void UpdateNextPointInfo();
    void Steer(float dt, bool yawOnly);
    void RotateBodyToHero(float dt);
    void WalkBackwardRule();
    void AimAndFire(float dt);
    void GroundShake();
    void PlaySound(int kind);
    void StartJump();
    void PartLoss(const eng::RaycastHit& hit);
    void LosePart(eng::Ref<eng::GameObject>& part, eng::GameObject* gun);
    void Die(eng::RaycastHit hit);
    void MakeDebris(eng::GameObject* part, std::vector<eng::Ref<eng::GameObject>>* pushList);
    void InstantiateBullet(const eng::Vector3& direction, eng::Transform* shootPoint);
    void InstantiateTankBullet(eng::Transform* shootPoint);
    void MuzzleFlash(const char* path, eng::Transform* shootPoint, float scale);

    eng::Routine JumpCor();
    eng::Routine Fire();
    eng::Routine ShootMissle(int number, bool shootFromBoth);
    eng::Routine ShieldCor();
    eng::Routine AddForceToBrokenParts(std::vector<eng::Ref<eng::GameObject>> list, eng::Vector3 at);

    bool landTriggered_ = false;
};

}  // namespace tg
