/*
 * Declares a component whose scene settings come first and whose running state follows, all
 * public, with the movement, weapon and break-up steps private. Besides the component callbacks it
 * implements IExplosion, through which bullet hits arrive. Movement state (boatState, route,
 * nextPoint), hatch state and hull damage are kept in separate fields, so a change to one does not
 * by itself change the others. The gun volley, the hatch covers and the missile launch are
 * coroutines, which can spread over several frames and must expect the shared fields to change
 * between their steps.
 */
#pragma once
// The submarine: lies submerged until the alarm, then follows its mid route up
// to its surfacing point and on along its attack route. Its three hull sections
// break by the struck shape's name; at zero health a chain of explosions takes
// what still stands and it sinks.
#include <array>
#include <memory>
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
#include "engine/render/Material.h"
#include "hero/IExplosion.h"

namespace tg {

class Submarine : public eng::Component, public IExplosion {
    TG_COMPONENT(Submarine)
public:
    // The values fall into parallel groups: 0 to 2 for idle, 3 to 5 for action, so IdleMoving (2)
    // and ActionMoving (5) lie three apart. A new state belongs at the end unless the numbers of
    // the others are kept.
    enum class BoatStates {
        Idle = 0,
        IdleMovingToMidPoint = 1,
        IdleMoving = 2,
        Action = 3,
        ActionMovingToMidPoint = 4,
        ActionMoving = 5,
        Wait = 6,
        Stop = 7,
        Dead = 8
    };
    using NextPointType = VehicleMechanics::NextPointType;
    enum class Section { Front = 0, Middle = 1, Back = 2 };
    enum class HatchState { Closed = 0, Opening = 1, Open = 2, Reload = 3, ReadyToFire = 4, Fired = 5, Destroyed = 6 };

    static constexpr float kChainStep = 0.35f;
    // SurfacingDepth() shrinks as the boat rises, so the larger threshold is met first: 3 below
    // the surfacing point neither weapon is ready, at 2 the gun alone, at 1.5 the hatches too.
    static constexpr float kGunDepth = 2.5f;     // surfaced enough for the deck gun
    static constexpr float kHatchDepth = 1.6f;   // surfaced enough for the hatches

    struct SinkParams {
        float sinkSpeed = 0.2f, sinkLimit = 2, slowDownSpeed = 0.1f;
        float rotationSpeedX = -1, rotationLimitX = 10, rotationSpeedZ = -1, rotationLimitZ = 10;
    };
    // Scene objects are held through eng::Ref and the material through shared ownership. The hatch
    // order matters, since the index decides whether a cover belongs to the front or the back
    // pair.
    struct Parts {
        std::shared_ptr<eng::Material> crashJeepMaterial;
        std::vector<eng::Ref<eng::GameObject>> gun;  // base, barrel
        std::vector<eng::Ref<eng::GameObject>> hatch;  // 0, 1 front; 2, 3 back
        std::vector<eng::Ref<eng::GameObject>> missileContainer;
        std::vector<eng::Ref<eng::GameObject>> midParts;
        eng::Ref<eng::Transform> gunShootPoint;
        eng::Ref<eng::GameObject> bodyFront, bodyMid, bodyBack;
        eng::Ref<eng::GameObject> explFront, explMid, explBack;
        eng::Ref<eng::GameObject> lamp;
        eng::Ref<eng::GameObject> boomPoints;
    };

    int health = 3500;
    float startTimeOut = 0;
    float idleSpeed = 2;
    eng::Ref<WaypointCircuit> midCircuit;
    eng::Ref<WaypointCircuit> circuitAtack;
    float atackBoatSpeed = 2;
    float waitOnPointTime = 2;
    float waterLineOffset = 0;
    float surfacingSpeed = 2;
    float boatRotationSpeed = 0.25f;
    float addPitch = 0;
    float boatSpeed = 0;
    int gunDamage = 0;
    int bulletsNumber = 3;
    float fireRate = 0.1f;
    float fireDelay = 0.5f;
    float missileDelay = 2;
    SinkParams sinkParams;
    Parts parts;

    // Running state
    BoatStates boatState = BoatStates::Idle;
    bool isAlarm = false;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    float timeOutAfterAlarm = 0;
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
    eng::Ref<eng::Transform> lastMidPoint;
    eng::Ref<eng::Transform> sinkContainer;
    // As a float it makes a division of health by it a float one: 1750 / 3500 gives 0.5, where two
    // ints would give 0. It holds 0 until assigned, so it must be set before any such division.
    float startHealth = 0;
    bool isFrontHit = false, isMiddleHit = false, isBackHit = false;
    bool isGunActive = true;
    bool isSink = false;
    bool isChain = false;
    float hitTime = 0;
    float startTime = 0;
    TrailingHealthBar bar;
    OffScreenArrow arrow;
    VehicleEngineMix engine;
    std::shared_ptr<eng::Material> crashMat;
    // Weapons
    eng::Ref<eng::Transform> targetForShot;
    bool isTankTarget = false;
    eng::Ref<eng::GameObject> targetContainer, missContainer;
    eng::Ref<eng::Transform> targetForMissile;
    bool isFire = false;
    float lastFire = 0;
    // One state per pair of hatches, so one pair can reload while the other is ready.
    HatchState hatchState1 = HatchState::Closed, hatchState2 = HatchState::Closed;
    std::array<eng::Ref<eng::GameObject>, 4> missile;
    int shootHatchId = 1;
    float lastMissileShoot = 0;

    // Death is read from isChain alone; neither zero health nor BoatStates::Dead makes this true
    // by itself.
    bool IsDead() const { return isChain; }
    // The surfacing point's height above the submarine's.
    float SurfacingDepth() const;
    bool SectionStands(Section s) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void FirstShoot();
    void LateStart();
    void StopShoot();
    // Drives again after the defeat screen's continue.
    void ContinueShoot();
    void HitByBullet(const eng::RaycastHit& hit, int damage) override;

    void UpdateTarget();
    void RotateBaseGun(float t);
    void OpenHatches();
    void UpdateHatchState();
    void StartReloadHatch1();
    void StartReloadHatch2();

private:
    eng::Routine Fire();
    // The cover and the rotation are taken by value because a coroutine outlives the call that
    // started it; a reference to a caller's temporary would dangle after the first wait.
    eng::Routine OpenCover(eng::Ref<eng::GameObject> cover, eng::Quaternion to, float delay, int group);
    eng::Routine ShootMissle(int slot, float wait);
    void InstantiateBullet();
    void AddRocketToHatch(int slot);
    // The state comes in by reference, so one body can serve both pairs and advance whichever
    // state it was given.
    void RaiseMissiles(int first, float threshold, HatchState& state);
    bool Paused() const;
    void UpdateNextPointInfo();
    void RouteMovement(float t);
    void UpdateSpeed(float t);
    void EndOfWait();
    void SwitchToAttack(bool resetProgress);
    void Sinking(float t);
    void FirstHit(Section s, const eng::Vector3& from);
    void DestroySection(Section s, const eng::Vector3& from, bool fromHit);
    void ExplosionShake();
    void BlowSubmarine();
};

}  // namespace tg
