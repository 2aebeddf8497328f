/*
 * Holds a foot target in place against the moving body, then carries it to its probe when the gap
 * reaches moveDistance. `moving` keeps a step going across frames, while isMoving tells the paired
 * leg to wait.
 */
#include "enemies/air_foot/SpiderConstraintController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace tg {

TG_REGISTER_COMPONENT(SpiderConstraintController, k) {
    k.Field("moveCube", &SpiderConstraintController::moveCube);
    k.Field("legMoveSpeed", &SpiderConstraintController::legMoveSpeed);
    k.Field("moveDistance", &SpiderConstraintController::moveDistance);
    k.Field("moveStoppingDistance", &SpiderConstraintController::moveStoppingDistance);
    k.Field("oppsiteLeg", &SpiderConstraintController::oppsiteLeg);
    k.Field("sphere", &SpiderConstraintController::sphere);
}

using eng::Vector3;

// With radius 2 around the origin, (4, 0, 0) has length 4, is scaled by 0.5 and becomes (2, 0, 0).
Vector3 SpiderConstraintController::ClosestOnSphere(const Vector3& centre, float radius, const Vector3& p) {
    const Vector3 d = p - centre;
    const float len = d.magnitude();
    if (len <= radius || len <= 0) return p;
    return centre + d * (radius / len);
}

void SpiderConstraintController::Start() {
    eng::Transform* me = transform();
    if (moveCube) me->SetPosition(moveCube->transform()->position());
    originalPosition = me->position();
    center = me->parent();
}

void SpiderConstraintController::Update() {
    if (!moveCube) return;
    eng::Transform* me = transform();
    eng::Transform* probe = moveCube->transform();
    const float dt = eng::Time::deltaTime();
    const float d = Vector3::Distance(me->position(), probe->position());
    if (!moving) {
        // Consulted just before a step begins; a step under way runs to its end whatever the other
        // leg does.
        const bool pairedStepping = oppsiteLeg && oppsiteLeg->isMoving;
        if (d < moveDistance || pairedStepping) {
            // originalPosition is a world position, so this pulls the foot back after its parent
            // has carried it along.
            me->SetPosition(Vector3::Lerp(me->position(), originalPosition, eng::Mathf::Clamp01(3 * legMoveSpeed * dt)));
            isMoving = false;
            return;
        }
        if (sphere && center) {
            const Vector3 wanted = center->position() + (probe->position() - me->position());
            const eng::Transform* st = sphere->transform();
            const Vector3 c = st->TransformPoint(sphere->center());
            const Vector3 s = st->lossyScale();
            // The largest axis scale sets the radius; absolute values keep a mirrored scale from
            // making it negative.
            const float r = sphere->radius() * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            probe->SetPosition(ClosestOnSphere(c, r, wanted));
        }
    }
    moving = true;
    const Vector3 goal = probe->position() + Vector3(0, 0.2f, 0);
    me->SetPosition(Vector3::Lerp(me->position(), goal, eng::Mathf::Clamp01(legMoveSpeed * dt)));
    originalPosition = me->position();
    isMoving = true;
    // The foot settles 0.2 above the probe, so moveStoppingDistance must stay above 0.2 or the
    // step never ends. `d` was measured before this frame's move.
    if (d < moveStoppingDistance) moving = false;
}

}  // namespace tg
