#pragma once
// The gunboat: moves like the landing boat and fires bursts from a two-axis
// machine gun once its alarm delay ends; a follow boat makes it keep station.
#include <memory>
#include <vector>

#include "enemies/vehicles_naval/BoatMovement.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "hero/IExplosion.h"

namespace tg {

class BoatMachineGun : public eng::Component, public IExplosion {
    TG_COMPONENT(BoatMachineGun)
public:
    using BoatStates = BoatMovement::BoatStates;
    using BoatIdleLogic = BoatMovement::BoatIdleLogic;
    using NextPointType = BoatMovement::NextPointType;

    static constexpr float kDeadZoneFrom = 130, kDeadZoneTo = 230;  // base yaw where the gun points up
    static constexpr float kFireGate = 7;                            // degrees off the target a burst may start
    static constexpr float kFollowNear = 100, kFollowFar = 150;      // squared distances to the follow boat

    struct Parts {
        std::vector<eng::Ref<eng::GameObject>> gun;  // yaw base, then the barrel (muzzle along local -x)
        eng::Ref<eng::Transform> shootPoint;
        eng::Ref<eng::GameObject> soldier;
        eng::Ref<eng::GameObject> soldierSitting;
        eng::Ref<eng::GameObject> healthBar;
        std::shared_ptr<eng::Material> crashJeepMaterial;
        eng::Ref<eng::Transform> followBoat;
    };

    BoatMovement boat;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    int bulletsNumber = 3;
    float fireRate = 0.1f;
    float fireDelay = 0.5f;
    Parts parts;

    bool isGunUp = false;
    bool isFire = false;
    float lastFire = 0;
    eng::Ref<eng::Transform> targetForShot;
    bool isTankTarget = false;
    eng::Ref<eng::GameObject> targetContainer, missContainer;

    bool IsDead() const { return boat.IsDead(); }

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

    void RotateBaseGun(float dt);
    void CheckFollowShip(float dt);
    void UpdateTarget();
    static bool InDeadZone(float yaw) { return yaw > kDeadZoneFrom && yaw < kDeadZoneTo; }

private:
    eng::Routine Fire();
    void InstantiateBullet();
    void Wreck(const eng::RaycastHit& hit);
};

}  // namespace tg
