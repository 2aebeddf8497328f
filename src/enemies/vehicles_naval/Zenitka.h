#pragma once
// The anti-aircraft gun: a two-barrelled gun on a yaw mount carrying a tilting
// barrel block, on a base platform, served by a gunner. Before the alarm it
// sweeps to and fro; after it, it turns onto the hero and fires bursts from its
// two muzzles. It dies when its health runs out, or a second after blasts or
// debris pushed its platform off its place.
#include <memory>
#include <vector>

#include "enemies/air_foot/OffScreenArrow.h"
#include "enemies/air_foot/TrailingHealthBar.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "hero/IExplosion.h"

namespace tg {

class Zenitka : public eng::Component, public IExplosion {
    TG_COMPONENT(Zenitka)
public:
    enum class ZenitkaStates { Idle = 0, Action = 1, RotateToHero = 2, Fire = 3, Firing = 4, Dead = 5, Fall = 6 };

    static constexpr float kAimToleranceDeg = 2.0f;
    static constexpr float kAlarmDelayMax = 0.5f;
    static constexpr float kFallDistanceSqr = 0.1f;  // platform displacement that topples the gun
    static constexpr float kFallKillDelay = 1;
    static constexpr int kFallDamage = 2147483647;
    static constexpr float kDebrisMass = 30;
    static constexpr float kDebrisForce = 40;
    static constexpr float kWreckLifetime = 3;

    int health = 100;
    float rotationSpeedIdle = 10;
    float rotationSpeedAtack = 20;
    int damage = 70;
    float fireRate = 0.5f;
    float fireDelay = 1;
    int bulletsNumber = 3;
    eng::Ref<eng::GameObject> towerY, towerX;
    eng::Ref<eng::GameObject> firePoint1, firePoint2;
    std::shared_ptr<eng::Material> crashTankMaterial;
    eng::Ref<eng::GameObject> soldier;

    // Running state
    ZenitkaStates zenitkaState = ZenitkaStates::Idle;
    bool firstShoot = false;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    int fireOrder = 0;
    float lastFire = 0;
    eng::Ref<eng::GameObject> targetContainer, missContainer;
    eng::Ref<eng::Transform> targetForShot;
    bool isTankTarget = false;
    eng::Vector3 startPosition;
    eng::Ref<eng::GameObject> basePlatform;
    TrailingHealthBar bar;
    float hitTime = -1;
    std::shared_ptr<eng::Material> crashMat;
    OffScreenArrow arrow;

    bool IsDead() const { return zenitkaState == ZenitkaStates::Dead; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void FirstShoot();
    void StopShoot();
    // Fires again after the defeat screen's continue.
    void ContinueShoot();
    void HitByBullet(const eng::RaycastHit& hit, int damage) override;

    // The muzzle of the next shot; moves the counter on.
    eng::GameObject* NextMuzzle();

private:
    void PickShotTarget();
    void Aim(float dt);
    void FallCheck();
    void Die(const eng::RaycastHit& hit);
    eng::Routine FirstShootDelay();
    eng::Routine IdleSweep();
    eng::Routine Burst();
    eng::Routine FallKill();
    eng::Routine Push(std::vector<eng::Ref<eng::Rigidbody>> bodies, eng::Vector3 centre);
    void InstantiateBullet(eng::GameObject* muzzle);
};

}  // namespace tg
