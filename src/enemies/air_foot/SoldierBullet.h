#pragma once
// The small-arms bullet or rocket of soldiers, aircraft, jet-pack troopers, mechs
// and gunboats: it flies straight at 80 units per second, sweeps its path every
// physics step, shatters windows and doors it passes, and hurts the hero tank only
// when it was fired at an exposed hero. A rifle bullet drags a short tracer.
#include "enemies/air_foot/Soldier.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace tg {

class SoldierBullet : public eng::Component {
    TG_COMPONENT(SoldierBullet)
public:
    static constexpr float kSweepRadius = 0.2f;
    static constexpr float kLifetime = 3.0f;
    static constexpr float kCatchUpSqr = 1.0f;    // the tracer has caught up within this squared distance
    static constexpr float kTracerLagSqr = 30.0f;  // the tracer follows once farther than this
    static constexpr float kGlassPush = 10.0f;

    eng::Vector3 shootDirection;
    float speed = 80;
    eng::Ref<eng::Rigidbody> _rb;
    eng::Ref<eng::GameObject> enemySoldier;
    eng::Ref<eng::GameObject> startPoint;  // the tracer's start (rifle bullets)
    eng::Vector3 startShootPoint;          // nothing reads it
    eng::Ref<eng::Transform> target;       // set for rockets; nothing reads it
    Soldier::SoldierTypes soldierType = Soldier::SoldierTypes::Rifle;
    float damage = 0;  // a rifle bullet's damage; 0 takes the saved rifle share
    bool isHit = false;
    bool isShootInTank = false;  // the hero was exposed when it was fired
    bool helicopterRPG = false;  // nothing sets it
    // The root of this bullet's shot, set when the shot is created (EnemyShot).
    eng::Ref<eng::GameObject> shotRoot;

    const eng::Vector3& ShootDirection() const { return shootDirection; }
    void ShootDirection(const eng::Vector3& v) { shootDirection = v; }
    eng::GameObject* EnemySoldier() const { return enemySoldier.get(); }
    void EnemySoldier(eng::GameObject* v) { enemySoldier = v; }
    eng::Transform* Target() const { return target.get(); }
    void Target(eng::Transform* v) { target = v; }
    Soldier::SoldierTypes SoldierType() const { return soldierType; }
    void SoldierType(Soldier::SoldierTypes v) { soldierType = v; }
    bool IsShootInTank() const { return isShootInTank; }
    void IsShootInTank(bool v) { isShootInTank = v; }
    bool HelicopterRPG() const { return helicopterRPG; }
    void HelicopterRPG(bool v) { helicopterRPG = v; }
    float Damage() const { return damage; }
    void Damage(float v) { damage = v; }

    void Start() override;
    void FixedUpdate() override;

    void CalcRocket() { startShootPoint = transform()->position(); }

    // The exact damage a hit on the hero deals now: the rifle bullet's own damage or
    // its saved share, the rocket's saved share, of the balance enemy damage.
    int HitDamage();

private:
    bool IsRocket() const {
        return soldierType == Soldier::SoldierTypes::RPG || soldierType == Soldier::SoldierTypes::RPGHelicopter;
    }
    bool Flies() const { return soldierType == Soldier::SoldierTypes::Rifle || IsRocket(); }
    eng::GameObject* Root() const;
    void Stop(const eng::RaycastHit& hit);
    void OnHero(const eng::RaycastHit& hit);
    void OnOther(const eng::RaycastHit& hit);
    void MoveTracer(float dt);
    eng::Routine HitGlass(eng::Ref<eng::GameObject> glass);
};

}  // namespace tg
