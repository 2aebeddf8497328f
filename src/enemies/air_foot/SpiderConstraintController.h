#pragma once
// Moves one leg's target in steps: planted while the body walks on, it lifts and
// steps to its probe once the probe has drawn too far away, but never starts
// while the paired leg is stepping.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/SphereCollider.h"

namespace tg {

class SpiderConstraintController : public eng::Component {
    TG_COMPONENT(SpiderConstraintController)
public:
    eng::Ref<eng::GameObject> moveCube;  // the probe: where the foot should be
    float legMoveSpeed = 7;
    float moveDistance = 0.7f;
    float moveStoppingDistance = 0.4f;
    eng::Ref<SpiderConstraintController> oppsiteLeg;
    eng::Ref<eng::SphereCollider> sphere;  // clamps a new landing point
    bool isMoving = false;  // this frame was spent stepping; read by the paired leg
    bool moving = false;    // a step is under way
    eng::Vector3 originalPosition;
    eng::Ref<eng::Transform> center;

    bool isItMoving() const { return isMoving; }

    void Start() override;
    void Update() override;

    // The point of a sphere closest to `p` (p itself when inside).
    static eng::Vector3 ClosestOnSphere(const eng::Vector3& centre, float radius, const eng::Vector3& p);
};

}  // namespace tg
