#pragma once
// The laser robot's aim point over the hero's cover: while the hero hides it
// walks from point to point of the hero's robot points, back to the first after the last.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace tg {

class RobotTargetMovement : public eng::Component {
    TG_COMPONENT(RobotTargetMovement)
public:
    eng::Vector3 targetMovePoint;
    int targetPointId = 0;
    eng::Ref<eng::GameObject> robotTarget;
    float speed = 2;
    bool isMoving = true;  // set by the robot at every beam start

    void Start() override;
    void Update() override;
};

}  // namespace tg
