/*
 * Computes the speed of a craft on a route; moving it is left to the caller. Step accelerates
 * between ordinary points and slows down for a braking point until Halt sets isStoped. From then
 * on the speed stays zero until TryLeave releases a Wait point.
 */
#include "enemies/air_foot/WaypointBraking.h"

#include <algorithm>

namespace tg {

// While braking, just the id follows the tracker; the point and its type stay those being braked
// for.
void WaypointBraking::UpdateNextPointInfo(RouteProgressTracker& tracker, bool braking) {
    const int id = tracker.NextPointId();
    if (id < 0) return;
    nextPointId = id;
    if (braking) return;
    nextPoint = tracker.Waypoint(id);
    nextPointType = nextPoint ? WaypointCircuit::ReadCode(nextPoint->gameObject()->name(), canJump) : PointType::Move;
}

bool WaypointBraking::IsBrakingPoint() const {
    return nextPointType == PointType::Wait || nextPointType == PointType::Stop ||
           (canJump && nextPointType == PointType::Jump);
}

void WaypointBraking::Accelerate(float dt) {
    aircraftSpeed = std::min(aircraftSpeed + aircraftAcceleration * dt, aircraftMaxSpeed);
}

WaypointBraking::Result WaypointBraking::Step(RouteProgressTracker& tracker, const eng::Vector3& position, float dt,
                                              float now, bool braking) {
    // Point data is refreshed only while the current point needs no braking, so a braking point
    // stays in force until TryLeave replaces it.
    if (!IsBrakingPoint()) {
        UpdateNextPointInfo(tracker, braking);
        if (!IsBrakingPoint()) {
            Accelerate(dt);
            return Result::Moving;
        }
    }
    if (isStoped) return Result::Stopped;
    const eng::Vector3 at = nextPoint ? nextPoint->position() : position;
    eng::Vector3 gap = position - at;
    if (horizontal) gap.y = 0;
    // Squared distance plus a margin, compared directly with speed. At top speed 10 the margin is
    // 6, so braking starts within 2 units (4 + 6), and 1 unit away the value is 7.
    const float d = gap.sqrMagnitude() + 0.6f * aircraftMaxSpeed;
    float h = d;
    // A growing distance means the point was passed. The first measurement has nothing to compare
    // with and is exempt.
    if (d > lastDistance && lastDistance != kNoDistance) {
        if (missedPointTest && Overshot(tracker)) {
            aircraftSpeed -= deceleration * dt;
            if (aircraftSpeed < 0.1f) Halt(now);
            return isStoped ? Result::Stopped : Result::Braking;
        }
        h = canJump ? std::max(d - dt, 0.0f) : lastDistance;
    }
    if (h < aircraftMaxSpeed) {
        // While the value keeps shrinking it becomes the speed itself. Because the margin keeps it
        // above zero, the final slowing to a halt comes from the deceleration branch.
        if (h < slowDownDistance) {
            slowDownDistance = h;
            aircraftSpeed = h;
        } else {
            aircraftSpeed -= (nextPointType == PointType::Jump ? jumpDeceleration : deceleration) * dt;
        }
        if (aircraftSpeed < 0.1f) Halt(now);
    } else {
        Accelerate(dt);
    }
    lastDistance = std::min(lastDistance, h);
    return isStoped ? Result::Stopped : Result::Braking;
}

void WaypointBraking::Halt(float now) {
    aircraftSpeed = 0;
    lastStopTime = now;
    isStoped = true;
}

bool WaypointBraking::Overshot(RouteProgressTracker& tracker) const {
    WaypointCircuit* c = tracker.circuit.get();
    if (!c || nextPointId < 0 || size_t(nextPointId) >= c->distances.size()) return false;
    return tracker.progressDistance > c->distances[size_t(nextPointId)];
}

// Stop and Jump points are never released here. Both distance memories are reset, or the next
// approach would be judged against the old point.
bool WaypointBraking::TryLeave(RouteProgressTracker& tracker, float now, float waitTime) {
    if (!isStoped || nextPointType != PointType::Wait) return false;
    if (now - lastStopTime <= waitTime) return false;
    UpdateNextPointInfo(tracker, false);
    isStoped = false;
    slowDownDistance = 999;
    lastDistance = kNoDistance;
    return true;
}

}  // namespace tg
