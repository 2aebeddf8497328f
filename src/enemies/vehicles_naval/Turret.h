#pragma once
// The pop-up turret: hidden in the ground until the alarm, it rises, turns its
// column and its two guns onto the hero and fires bursts from its muzzles in
// turn. Down (or still rising) it is armoured: a hit costs a fifth of its
// damage and never destroys it. Up, any hit destroys it; its base stays.
#include <memory>
#include <vector>

#include "enemies/air_foot/OffScreenArrow.h"
#include "enemies/air_foot/TrailingHealthBar.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "hero/IExplosion.h"

namespace tg {

class Turret : public eng::Component, public IExplosion {
    TG_COMPONENT(Turret)
public:
    enum class TurretStates { Idle = 0, Action = 1, RotateToHero = 2, Fire = 3, Firing = 4, Dead = 5 };

    struct Parts {
        eng::Ref<eng::Transform> column;  // turns; its parent sinks at destruction
        std::vector<eng::Ref<eng::Transform>> guns;
        std::vector<eng::Ref<eng::Transform>> shootPoints;
    };

    static constexpr float kAimToleranceDeg = 2.0f;
    static constexpr float kArmour = 0.2f;          // share of a hit's damage taken while down
    static constexpr float kDebrisMass = 30;
    static constexpr float kDebrisForce = 180;
    static constexpr float kSinkDepth = 1;
    static constexpr float kSinkTime = 0.2f;
    static constexpr const char* kRiseTrigger = "Start";

    // Main
    int health = 100;
    // Turret movement
    float rotationSpeed = 0.5f;  // degrees per second
    // Atack
    float timeOutAfterAlarm = 0.5f;
    float randomTimeOutAfterAlarm = 0.5f;
    // Fire params
    int damage = 70;
    float fireRate = 0.5f;
    float fireDelay = 1;
    int bulletsNumber = 3;
    // Parts
    Parts parts;
    std::shared_ptr<eng::Material> crashTankMaterial;

    // Running state
    TurretStates turretState = TurretStates::Idle;
    bool isAlarm = false;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::GameObject> targetContainer, missContainer;
    eng::Ref<eng::Transform> targetForShot;
    bool isTankTarget = false;
    OffScreenArrow arrow;
    std::shared_ptr<eng::Material> crashMat;
    float lastFire = 0;
    int shootPointId = 0;
    TrailingHealthBar bar;
    float hitID = -1;

    bool IsDead() const { return turretState == TurretStates::Dead; }
    // Down or still rising: hits cannot destroy it.
    bool IsDown() const { return turretState == TurretStates::Idle; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void FirstShoot();
    void StopShoot();
    void LateStart();
    // Animation events of the rise.
    void StartAction();
    void StopAnim();
    // Fires again after the defeat screen's continue.
    void ContinueShoot();
    void HitByBullet(const eng::RaycastHit& hit, int damage) override;

private:
    void PickShotTarget();
    void Aim(float dt);
    eng::Routine Fire();
    void InstantiateBullet(const eng::Vector3& origin, const eng::Vector3& direction);
    void Destroyed(const eng::RaycastHit& hit);
    eng::Routine Push(std::vector<eng::Ref<eng::Rigidbody>> bodies, eng::Vector3 centre);
};

}  // namespace tg
