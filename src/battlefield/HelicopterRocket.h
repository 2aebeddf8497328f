#pragma once
// The combat helicopter's rocket: straight at 80 units per second; fired at an
// exposed hero it hurts the hero whatever it strikes.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"

namespace tg {

class HelicopterRocket : public eng::Component {
    TG_COMPONENT(HelicopterRocket)
public:
    // A rocket that strikes nothing ends with the longest of the other rockets' lifetimes.
    static constexpr float kLifetime = 5.0f;

    enum class SoldierTypes { Rifle = 0 };  // nothing sets it

    eng::Vector3 shootDirection;
    float speed = 80;
    eng::Ref<eng::Rigidbody> _rb;
    eng::Ref<eng::GameObject> startPoint;
    eng::Ref<eng::GameObject> target;
    SoldierTypes soldierType = SoldierTypes::Rifle;
    bool isHit = false;
    bool isShootInTank = false;
    eng::Ref<eng::GameObject> enemy;
    eng::Ref<eng::GameObject> shotRoot;  // set when the shot is created (EnemyShot)

    eng::Vector3 ShootDirection() const { return shootDirection; }
    void ShootDirection(const eng::Vector3& v) { shootDirection = v; }
    eng::GameObject* Target() const { return target.get(); }
    void Target(eng::GameObject* v) { target = v; }
    bool IsShootInTank() const { return isShootInTank; }
    void IsShootInTank(bool v) { isShootInTank = v; }
    eng::GameObject* Enemy() const { return enemy.get(); }
    void Enemy(eng::GameObject* v) { enemy = v; }

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace tg
