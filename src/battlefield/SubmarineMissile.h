#pragma once
// The ballistic missile of mechs, the cruiser and the submarine: it may first
// climb straight up, then eases onto its arc, and hurts an exposed hero
// whatever it strikes.
#include "battlefield/BallisticArc.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"

namespace tg {

class SubmarineMissile : public eng::Component {
    TG_COMPONENT(SubmarineMissile)
public:
    static constexpr float kLifetime = 5.0f;

    eng::Ref<eng::GameObject> trail;
    eng::Vector3 shootDirection;
    eng::Ref<eng::Rigidbody> _rb;
    eng::Vector3 startShootPoint;
    eng::Vector3 rocketDirection;
    eng::Ref<eng::GameObject> target;
    float startTime = 0;
    eng::Vector3 oldRocketPos;
    eng::Ref<eng::GameObject> enemy;
    bool isHit = false;
    float missileShootTime = 0;
    bool isMovigUp = true;
    eng::Vector3 startPoint;
    eng::Vector3 movingUpPos;
    eng::Vector3 movingToHit;
    float damage = 0;
    float slerp = 0;
    bool fastMissle = false;
    bool isFire = false;
    eng::Ref<eng::GameObject> shotRoot;  // set when the shot is created (EnemyShot)

    eng::GameObject* Target() const { return target.get(); }
    void Target(eng::GameObject* v) { target = v; }
    eng::GameObject* Enemy() const { return enemy.get(); }
    void Enemy(eng::GameObject* v) { enemy = v; }
    float Damage() const { return damage; }
    void Damage(float v) { damage = v; }
    bool FastMissle() const { return fastMissle; }
    void FastMissle(bool v) { fastMissle = v; }
    bool IsMovigUp() const { return isMovigUp; }
    void IsMovigUp(bool v) { isMovigUp = v; }

    void Start() override;
    void FixedUpdate() override;
    void Fire();
    void DestroyRocket(const eng::Vector3& point);
    void CalcRocket();

private:
    eng::GameObject* Root() const;
    BallisticArc arc_;
    // Removals wait for the end of the frame, which may hold several physics
    // steps: a missile that struck or exploded must not do it again meanwhile.
    bool exploded_ = false;
};

}  // namespace tg
