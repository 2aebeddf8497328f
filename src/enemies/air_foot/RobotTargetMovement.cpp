/*
 * Moves its own object along the hero's robot points at constant speed while the hero is in cover.
 * Start puts it on one point and aims at the next; Update slides it there and then picks the
 * following point, and it stands still when the hero is out of cover or isMoving is off.
 */
#include "enemies/air_foot/RobotTargetMovement.h"

#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"

namespace tg {

TG_REGISTER_COMPONENT(RobotTargetMovement, k) {
    k.Field("speed", &RobotTargetMovement::speed);
    k.Field("isMoving", &RobotTargetMovement::isMoving);
}

void RobotTargetMovement::Start() {
    if (HeroController::Instance) robotTarget = HeroController::Instance->robotPoints;
    if (!robotTarget) return;
    eng::Transform* points = robotTarget->transform();
    const int n = points->childCount();
    if (n == 0) return;
    targetPointId %= n;
    transform()->SetPosition(points->GetChild(targetPointId)->position());
    // With one point the walker stays on it.
    targetMovePoint = points->GetChild((targetPointId + 1) % n)->position();
}

void RobotTargetMovement::Update() {
    if (!isMoving || !robotTarget || !EnemyUnitProtocol::HeroInCover()) return;
    eng::Transform* points = robotTarget->transform();
    const int n = points->childCount();
    if (n == 0) return;
    eng::Transform* me = transform();
    const eng::Vector3 to = targetMovePoint - me->position();
    // The limit is on the squared distance, so arrival means within about 0.32 units. The goal is
    // a stored position, so a point that moves meanwhile is not followed until it is picked again.
    if (to.sqrMagnitude() > 0.1f) {
        me->SetPosition(me->position() + to.normalized() * (speed * eng::Time::deltaTime()));
        return;
    }
    targetPointId = (targetPointId + 1) % n;
    targetMovePoint = points->GetChild(targetPointId)->position();
}

}  // namespace tg
