#pragma once
// The laser robot: walks by its animation along an idle route or stands and burns
// a house part by part with its eye beams; after the alarm it walks its attack
// route, charges at wait and stop points and fires its twin beam at the hero, or
// sweeps the hero's cover. Hits are judged by the zone struck; its armour comes
// apart plate by plate and it dies in two steps (the fall, then the report).
#include <memory>
#include <string>
#include <vector>

#include "battlefield/RouteProgressTracker.h"
#include "enemies/air_foot/OffScreenArrow.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/tween/Sequence.h"

namespace eng {
class AudioSource;
class DemolitionRigid;
}  // namespace eng

namespace tg {

class WaypointCircuit;

class Robot : public eng::Component {
    TG_COMPONENT(Robot)
public:
    enum class RobotTypes { Rabbit = 0, Plimo = 1, Zartok = 2 };
    enum class RobotIdleLogic { Idle = 0, IdleWayPoints = 1 };
    enum class RobotAtackLogic { AtackWayPoints = 0 };
    enum class RobotStates { Idle = 0, IdleMoving = 1, IdleWait = 2, IdleHousePrepear = 3, IdleHouseFire = 4,
                             Action = 5, ActionMoving = 6, ActionPrepear = 7, ActionFire = 8, Dead = 9 };
    enum class Zone { None, Limb, Head, Body };

    struct VFXParts {
        eng::Ref<eng::GameObject> leftEye, rigthEye, laserEndPoint;
        eng::Ref<eng::GameObject> leftEyeEnergyIn, rigthEyeEnergyIn, leftEyeEnergyOut, rigthEyeEnergyOut;
        eng::Ref<eng::GameObject> laserEffect, lightning, energy, energyHit, energyDeath;
        eng::Ref<eng::GameObject> leftLegSmoke, rightLegSmoke, healthBar;
    };

    static constexpr int kLaserDamage = 10;
    static constexpr float kLaserTick = 0.1f;
    static constexpr float kLaserDelay = 0.7f;  // beam seconds before the first tick
    static constexpr float kGlideSpeed = 10;    // end point glide on a cover change
    static constexpr float kArriveSqr = 5;

    // Editor fields.
    RobotTypes soldierType = RobotTypes::Rabbit;
    int health = 100;
    RobotIdleLogic idleLogic = RobotIdleLogic::Idle;
    float walkSpeed = 2;
    float waitTime = 2;
    float rotationSpeed = 3;
    eng::Ref<WaypointCircuit> waypointsContainer;
    eng::Ref<eng::GameObject> house;
    float fireTimeHouse = 2;
    float fireDelayHouse = 5;
    float attackPrepareHouse = 2;
    RobotAtackLogic atackLogic = RobotAtackLogic::AtackWayPoints;
    float fireTime = 2;
    float fireDelay = 5;
    float runSpeed = 2;
    float attackPrepare = 2;
    eng::Ref<WaypointCircuit> atackWaypointsContainer;
    eng::Ref<eng::Transform> targetLook;
    std::vector<eng::Ref<eng::Transform>> skelet, body, armor;
    VFXParts vfxParts;

    // Running state.
    RobotStates robotState = RobotStates::Idle;
    int startHealth = 0;
    float lastFire = -99;
    float fireStart = 0;
    float lastStopWalkTime = -10;
    bool firstShoot = false;
    bool stop = false;
    bool atackIK = false;
    float targetWeight = 0;
    std::shared_ptr<eng::Material> lineMat;
    eng::Vector3 hitPoint;
    float lastLaserHit = 0;
    bool changingTarget = false;
    bool lastCoverState = true;
    float laserWidth = 1;
    float laserSizeChangeTime = 1;
    eng::Ref<eng::Transform> housePartTarget;
    eng::Vector3 idleTarget;
    eng::Ref<eng::Transform> nextPoint, waitPoint;
    int nextPointId = 0;
    bool chargeShown = false;  // the charge effects came on during this charge
    eng::Ref<eng::AudioSource> accumulateEnergySound, fireSound, hitHeroSound, explosionPrepear;
    float maxFireVolume = 1, maxHitHeroVolume = 1;
    bool isHitHeroSoundOn = false;
    OffScreenArrow arrow;
    RouteProgressTracker tracker;
    eng::Ref<eng::Animator> animator;
    int headHit = 0, bodyHit = 0;
    float hitTime = -1;
    std::vector<eng::Ref<eng::Transform>> partLightning;
    float lightingChange = 0;
    eng::Ref<eng::Transform> _red, _orange;
    eng::Sequence healthSequence;
    bool isHealthBarOn = false;

    int Health() const { return health; }
    bool IsDead() const { return robotState == RobotStates::Dead; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;

    void FirstShoot();
    void StopShoot();
    // After the defeat screen's continue: the alarm again.
    void ContinueShoot();
    void StartPrepearIdleHouse();
    void LeftLegOnGround();
    void RightLegOnGround();
    // The damage entry, reached by shells on colliders tagged "Robot"; one hit per game time.
    virtual void HitByBullet(const eng::RaycastHit& hit, int damage);
    // The end of the dying animation: the kill report and the burst apart.
    void DestroyRobot();
    // Laser demolition at the end of a house burn: no house shake, no house fall.
    void ImpactHit(eng::DemolitionRigid* rigid, const eng::RaycastHit& hit, eng::Vector3 impactPoint);

    // The zone named by a hit collider's object name; the damage a zone hit takes.
    static Zone ZoneOf(const std::string& name);
    static int ZoneDamage(Zone zone, int damage, int hitsBefore);

private:
    void Trigger(const char* name);
    void ResetAnimTrigger();
    void UpdateNextPointInfo();
    void UpdateArrow(float dt);
    bool UpdateHouseTargetPart();
    void Turn(float dt);
    void Arrive(float now);
    void HouseStep(float now, float dt);
    void HousePrepare(float now, float dt);
    void HouseFire(float now, float dt);
    void Charge(float now, float dt);
    void FireAtHero(float now, float dt);
    void BeamVisuals(float dt, bool followEnd);
    void FallEmission(float dt);
    void EffectsOn(bool charge, bool fire);
    void StopEffects();
    void StopSounds();
    void ShowCharge(float now);
    void BeamStart(float now);
    void BeamEnd(float now);
    void FaceNormal(const eng::Vector3& normal);
    void LightShake(float power, float time);
    void LightningUpdate(float now);
    void UpdateHealthBar();
    void DropArmor();
    void ActivateArmorParts(eng::Transform* parts);
    void DropRandomPart(eng::Transform* main, int count);
    void PartHit(eng::Transform* part);
    void CutPart(eng::GameObject* part, const eng::Vector3& at, const eng::Vector3* direction);
    void ArmorFx(const eng::Vector3& at);
    eng::Vector3 EndPoint() const;
    void SetEndPoint(const eng::Vector3& p);
    eng::Vector3 LeftEye() const;
    eng::Transform* TargetForRobot() const;
    void FadeSound(eng::AudioSource* s, float to, float seconds);

    eng::Routine LateAddForce(eng::Ref<eng::Transform> cherep);
};

}  // namespace tg
