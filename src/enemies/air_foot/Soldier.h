#pragma once
// The infantry soldier: stands, strays or walks a waypoint route while the level
// is quiet; after the alarm turns to the hero tank and fires bursts from where he
// stands, or runs an attack route and fires at its marked points. The same
// component is the crew of helicopters, jeeps, gunboats and landing boats (the
// carrier is found among his parents). He stays on the ground below him, falls
// dead when it goes, and dies as a ragdoll: shot, with his carrier, or by a fall.
#include <string>

#include "enemies/air_foot/OffScreenArrow.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "hero/IExplosion.h"

namespace tg {

class Aircraft;
class Jeep;
class BoatMachineGun;
class BoatDesant;

class Soldier : public eng::Component, public IExplosion {
    TG_COMPONENT(Soldier)
public:
    enum class SoldierTypes { Rifle = 0, RPG = 1, RifleHelicopter = 2, RPGHelicopter = 3, RifleBoat = 4 };
    enum class SoldierStates {
        Idle = 0, IdleMoving = 1, Action = 2, ActionMoving = 3, RotateToHero = 4,
        Fire = 5, Firing = 6, Dead = 7, NotActive = 8,
    };
    enum class SoldierIdleLogic { Idle = 0, IdleStraying = 1, IdleWayPoints = 2 };
    enum class SoldierAtackLogic { ShootAtPoint = 0, AtackWayPoints = 1 };

    static constexpr const char* kRifleShot = "prebaf/SoldierBulletEffects/BulletVFXStandart";
    static constexpr const char* kRocketShot = "prebaf/SoldierBulletEffects/BulletVFXRocket";
    static constexpr float kArrivedSqr = 0.1f;      // squared distance at which a walk point is reached
    static constexpr float kWalkTurnLimit = 45;     // degrees off the point within which he walks on
    static constexpr float kAimTolerance = 7;       // degrees off the hero at which the first burst starts
    static constexpr float kHelicopterCone = 45;    // the helicopter gunner's field of fire
    static constexpr float kPushAway = 50;          // death push, away from the hit
    static constexpr float kPushUp = 30;
    static constexpr float kWeaponPush = 100;       // explosion impulse on the dropped weapon

    // Editor fields.
    int health = 100;
    SoldierTypes soldierType = SoldierTypes::Rifle;
    SoldierIdleLogic idleLogic = SoldierIdleLogic::Idle;
    float walkSpeed = 2;
    float waitTime = 2;
    float walkRadius = 2;
    float rotationSpeed = 3;
    eng::Ref<eng::GameObject> waypointsContainer;
    SoldierAtackLogic atackLogic = SoldierAtackLogic::ShootAtPoint;
    int bulletsNumber = 3;
    float fireRate = 0.1f;
    float fireDelay = 0.5f;
    float runSpeed = 2;
    float delayOnPoints = 2;
    eng::Ref<eng::GameObject> atackWaypointsContainer;
    bool inHouse = false;
    eng::Ref<eng::GameObject> firePoint;
    eng::Ref<eng::GameObject> lookPoint;
    eng::Ref<eng::GameObject> weapon;
    eng::Ref<eng::GameObject> housePart;

    // Running state.
    SoldierStates soldierState = SoldierStates::Idle;
    float lastFire = 0;  // game time from which the next burst may start
    eng::Ref<eng::GameObject> targetContainer, missContainer;
    eng::Ref<eng::Transform> targetForShot;
    bool isTankTarget = false;
    float timeOfDeath = -1;  // game time of death; blasts leave a fresh body alone
    bool isOnJeep = false;   // a jeep's gunner: hero shells stop at him
    eng::Ref<Jeep> jeep;
    bool isOnBoat = false;   // a gunboat's gunner
    bool isDesant = false;   // landing troops still aboard
    eng::Ref<Aircraft> aircraft;
    eng::Ref<BoatMachineGun> boat;
    eng::Ref<BoatDesant> boatDesant;
    float hitTime = -1;  // game time of the last hit taken
    eng::Vector3 startPosition;
    eng::Vector3 startPos;  // reference height for the fall test
    float lastStopWalkTime = -10;
    int navPointId = 0;
    bool isGoingBackward = false;
    float timeAtPoint = 0;
    bool firstShoot = false;  // alarmed
    bool animFireTrigger = false;
    bool ikActive = false;
    float ikWeight = 0;
    eng::Ref<eng::Transform> lookPointChild;
    eng::Coroutine moveCoroutine;
    eng::Ref<eng::Rigidbody> housePartRb;
    float startCheckGround = 0;
    float current = 0;  // last in-house ground distance; nothing reads it
    OffScreenArrow arrow;
    eng::Ref<eng::Animator> animator;
    bool isDead = false;  // never set

    float TimeOfDeath() const { return timeOfDeath; }
    void TimeOfDeath(float v) { timeOfDeath = v; }
    bool IsOnJeep() const { return isOnJeep; }
    void IsOnJeep(bool v) { isOnJeep = v; }
    SoldierTypes SoldierType() const { return soldierType; }
    void SoldierType(SoldierTypes v) { soldierType = v; }
    SoldierIdleLogic IdleLogic() const { return idleLogic; }
    void IdleLogic(SoldierIdleLogic v) { idleLogic = v; }
    SoldierAtackLogic AtackLogic() const { return atackLogic; }
    void AtackLogic(SoldierAtackLogic v) { atackLogic = v; }
    eng::GameObject* WaypointsContainer() const { return waypointsContainer.get(); }
    void WaypointsContainer(eng::GameObject* v) { waypointsContainer = v; }
    eng::GameObject* AtackWaypointsContainer() const { return atackWaypointsContainer.get(); }
    void AtackWaypointsContainer(eng::GameObject* v) { atackWaypointsContainer = v; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;
    void OnCollisionStay(const eng::Collision& c) override;
    void OnCollisionExit(const eng::Collision& c) override;

    // Alarm, stop and continue (the level events and the continue walk).
    void FirstShoot();
    void StopShoot();
    void ContinueShoot();
    // The landing boat sets its troops down (after moving them under the level container).
    void Desant();
    // The shooting animation's release frame.
    void AnimFireTrigger();

    // The damage entry: ignored for crew and landing troops; one hit per game time.
    void HitByBullet(const eng::RaycastHit& hit, int damage) override;
    // Killed with his carrier: a death pushed from where he stands. A dead soldier is left alone.
    void KillSoldier();
    // A death without push: a fall, or his helicopter's crash.
    void FallDown();

    // Ground and fall rules, every frame and once at the first frame.
    void CheckGround();
    // The in-house ground distance at the first frame.
    void StartCheckGround();
    // The ragdoll posed by animation (true) or loose (false).
    void SetKinematic(bool kinematic);
    // The ragdoll root goes to the level container's debris list.
    void AddToBrokenParts();

    // Helicopter crew, counted apart from the foot soldiers.
    bool IsHelicopterCrew() const {
        return soldierType == SoldierTypes::RifleHelicopter || soldierType == SoldierTypes::RPGHelicopter;
    }
    // Rifle, RPG and boat-rifle soldiers off jeeps: in the registry and reported at death.
    bool IsCounted() const { return !IsHelicopterCrew() && !isOnJeep; }

    // The walk's index step over a container of `count` children after reaching a point named `name`.
    static void AdvanceIndex(const std::string& name, int count, int& index, bool& goingBackward);

private:
    // The alarm's switch to the attack, shared by the alarm and the landing.
    void Alarm();
    void UpdateArrow();
    void TurnToHero();
    void UpdateTarget();
    bool CheckIfCanShoot() const;
    void ResetAnimTrigger();
    void Trigger(const char* name);
    void StartWalk(eng::GameObject* container, bool stopCurrent);
    // The name of the walk's point `navPointId` in the container, "" without one.
    std::string PointName(const eng::Transform* container) const;
    void InstantiateBullet(const char* path);
    void PlaySound(int kind);
    bool HeroWithinCone() const;
    eng::Vector3 HeroPosition() const;
    void Die(const eng::Vector3* pushFrom, bool reportAlways);
    void FallOnContact(const eng::Collision& c);

    eng::Routine CoroutineMove(eng::Vector3 point);
    eng::Routine Fire();
    eng::Routine IdleLookCoroutine();
    eng::Routine ExplosionEffect(eng::Vector3 pushPoint);
};

}  // namespace tg
