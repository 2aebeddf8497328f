/*
 * Moves an object in a straight horizontal line toward a stored target, one fixed step at a time.
 * SetDestination starts the path, FixedUpdate advances it and drops it on arrival, and Stop or
 * disabling clears it.
 */
#include "engine/physics/NavigationAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {

TG_REGISTER_COMPONENT(NavigationAgent, k) {
    k.Field("speed", &NavigationAgent::speed);
    k.Field("angularSpeed", &NavigationAgent::angularSpeed);
    k.Field("stoppingDistance", &NavigationAgent::stoppingDistance);
}

namespace {

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

bool NavigationAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) return false;
    target_ = target;
    hasPath_ = true;
    return true;
}

void NavigationAgent::Stop() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
}

Vector3 NavigationAgent::destination() const { return hasPath_ ? target_ : transform()->position(); }

float NavigationAgent::remainingDistance() const {
    return hasPath_ ? Flat(target_ - transform()->position()).magnitude() : 0.0f;
}

void NavigationAgent::OnDisable() { Stop(); }

void NavigationAgent::FixedUpdate() {
    velocity_ = Vector3::zero();
    if (!hasPath_) return;
    const float dt = Time::fixedDeltaTime();
    Transform* t = transform();
    const Vector3 here = t->position();
    const Vector3 gap = Flat(target_ - here);
    const float left = gap.magnitude();
    const float step = speed * dt;
    // Ends the path when within the stopping distance or when this step would reach the target. At
    // speed 3.5 and a 0.02 s step, a step is 0.07; with 0.05 left the object snaps to the target
    // at its own height and reports a velocity of 0.05 / 0.02 = 2.5.
    if (left <= stoppingDistance || left <= step || !(dt > 0)) {
        if (left > stoppingDistance && dt > 0) {
            t->SetPosition(Vector3(target_.x, here.y, target_.z));
            velocity_ = gap / dt;
        }
        hasPath_ = false;
        return;
    }
    // left exceeds stoppingDistance here, so with a non-negative stopping distance the division is
    // by a positive length.
    const Vector3 dir = gap / left;
    t->SetPosition(here + dir * step);
    velocity_ = dir * speed;
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(dir), angularSpeed * dt));
}

}  // namespace eng
