#pragma once
// The bullet enemy guns fire at the hero tank: it flies to where its target
// was, sweeps its path every physics step, and hurts the hero only when it was
// fired at an exposed hero and strikes the hero tank.
#include <memory>

#include "battlefield/BallisticArc.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"
#include "enemies/vehicles_naval/EnemyTank.h"

namespace tg {

class EnemyBullet : public eng::Component {
    TG_COMPONENT(EnemyBullet)
public:
    static constexpr float kTracerLifetime = 3.0f;
    static constexpr float kLaserLifetime = 2.0f;
    // A fire shot that strikes nothing ends with the longest of the other lifetimes.
    static constexpr float kFireLifetime = kTracerLifetime;

    bool isStart = false;
    eng::Ref<eng::GameObject> _target;
    float Speed = 2;
    eng::Vector3 _vec;
    eng::Vector3 _targetForEffect;
    eng::Ref<eng::Rigidbody> _rb;
    eng::Ref<eng::GameObject> enemyTank;
    EnemyTank::EnemyBulletTypes bulletTypes = EnemyTank::EnemyBulletTypes::Standart;
    float startTime = 0;
    eng::Vector3 rocketDirection;
    eng::Vector3 startPoint;
    int damageValue = 0;
    bool isShootInTank = false;
    bool isHit = false;
    eng::Ref<eng::GameObject> startPointObj;
    std::shared_ptr<eng::Material> lineMat;
    // The root of this bullet's shot, set when the shot is created (EnemyShot).
    eng::Ref<eng::GameObject> shotRoot;

    EnemyTank::EnemyBulletTypes BulletTypes() const { return bulletTypes; }
    void BulletTypes(EnemyTank::EnemyBulletTypes v) { bulletTypes = v; }
    int DamageValue() const { return damageValue; }
    void DamageValue(int v) { damageValue = v; }
    bool IsShootInTank() const { return isShootInTank; }
    void IsShootInTank(bool v) { isShootInTank = v; }

    void setVector(eng::GameObject* target);
    void setVector(const eng::Vector3&) {}

    void Start() override;
    void FixedUpdate() override;
    void HideLaser();

private:
    eng::GameObject* Root() const;
    void CalcRocket();
    void OnStrike(const eng::RaycastHit& hit);
    BallisticArc arc_;
};

}  // namespace tg
