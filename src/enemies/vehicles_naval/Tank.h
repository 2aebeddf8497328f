#pragma once
// The patrol tank: drives between its patrol points, turns turret and gun onto
// the hero and fires on its own timer; its shot hurts the hero by a fixed delayed
// hit rather than by the bullet. Each direct hero hit costs it the hero's full
// damage; destroyed, it burns and falls apart where it stands.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/NavigationAgent.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace tg {

class HeroController;

class Tank : public eng::Component {
    TG_COMPONENT(Tank)
public:
    static constexpr float kAimToleranceDeg = 2.0f;
    static constexpr float kDamageDelay = 0.3f;   // from the shot to the hero's hit
    static constexpr float kArrivedWithin = 1.0f;  // a patrol point this near is reached

    // Tank stats
    int health = 0;
    float fireRate = 1;
    // Tank movement
    eng::Ref<eng::GameObject> navPointContainer;
    bool isMovingOnAwake = false;
    bool stopOnLastPoint = false;
    float timeOutAfterAlarm = 0;
    // Tank parts
    eng::Ref<eng::ParticleSystem> shootEffect;
    std::shared_ptr<eng::Material> crashTankMaterial;
    eng::Ref<eng::GameObject> boomVFX;

    // Running state
    eng::Ref<eng::GameObject> tower, canon, wheels, firePoint;
    float lastFire = 0;
    bool isDead = false;
    bool isAlarm = false;
    float alarmStartTime = 0;  // the level's start until the alarm
    bool stopShoot = false;
    eng::Ref<HeroController> _hero;
    eng::Ref<eng::GameObject> heroPos;
    eng::Ref<eng::GameObject> targetContainer;
    eng::Ref<eng::NavigationAgent> navMeshAgent;
    eng::Ref<eng::AudioSource> engineSound;
    std::shared_ptr<eng::Material> crashMat;
    std::vector<eng::Ref<eng::GameObject>> navPoints;
    int navPointId = 0;

    bool IsDead() const { return isDead; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void FirstShoot();
    void StopShoot();
    // Drives and fires again after the defeat screen's continue.
    void ContinueShoot();
    // The alarm's start after its delay: off to the current patrol point.
    void LateStart();
    // One direct hit by the hero.
    void Hit();

private:
    void AimAndFire(float dt, float now);
    void Drive();
    bool LineOfFireClear(const eng::Vector3& from, const eng::Vector3& to) const;
    void SendToPoint();
    eng::Routine DamageHeroLater();
};

}  // namespace tg
