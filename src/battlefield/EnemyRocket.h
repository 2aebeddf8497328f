#pragma once
// The rocket of a rocket-pod enemy tank: it waits in its pod until fired, then
// flies a ballistic arc to its target point.
#include "battlefield/BallisticArc.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"

namespace tg {

class EnemyRocket : public eng::Component {
    TG_COMPONENT(EnemyRocket)
public:
    static constexpr float kLifetime = 3.0f;
    static constexpr float kArcFactor = 0.05f;

    eng::Ref<eng::GameObject> trail;
    eng::Vector3 shootDirection;
    eng::Ref<eng::Rigidbody> _rb;
    eng::Vector3 startShootPoint;
    eng::Vector3 rocketDirection;
    eng::Ref<eng::GameObject> target;
    float startTime = 0;
    eng::Vector3 oldRocketPos;
    eng::Ref<eng::GameObject> enemyTank;
    bool isFire = false;
    // The root of this rocket's shot when it was created as one (EnemyShot), else itself.
    eng::Ref<eng::GameObject> shotRoot;

    eng::Vector3 ShootDirection() const { return shootDirection; }
    void ShootDirection(const eng::Vector3& v) { shootDirection = v; }
    eng::GameObject* Target() const { return target.get(); }
    void Target(eng::GameObject* v) { target = v; }
    eng::GameObject* EnemyTank() const { return enemyTank.get(); }
    void EnemyTank(eng::GameObject* v) { enemyTank = v; }

    void Start() override;
    void FixedUpdate() override;
    void Fire();
    void DestroyRocket(const eng::Vector3& point);
    void CalcRocket();

private:
    void LeaveTrail();
    BallisticArc arc_;
    // Removal waits for the end of the frame, and a frame may hold several
    // physics steps: without this a spent rocket would fly and explode again.
    bool exploded_ = false;
};

}  // namespace tg
