#include "enemies/air_foot/WaypointBraking.h"

#include <algorithm>

namespace tg {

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
    if (!IsBrakingPoint()) {
        UpdateNextPointInfo(tracker, braking);
        if (!IsBrakingPoint()) {
            Accelerate(dt);
            return Result::Moving;
        }
    }
    if (isStoped) return Result::Stopped;
    const eng::Vector3 at = nextPoint ? nextPoint->position() : position;
    const float d = (position - at).sqrMagnitude() + 0.6f * aircraftMaxSpeed;
    float h = d;
    if (d > lastDistance && lastDistance != kNoDistance) h = canJump ? std::max(d - dt, 0.0f) : lastDistance;
    if (h < aircraftMaxSpeed) {
        if (h < slowDownDistance) {
            slowDownDistance = h;
            aircraftSpeed = h;
        } else {
            aircraftSpeed -= (nextPointType == PointType::Jump ? jumpDeceleration : deceleration) * dt;
        }
        if (aircraftSpeed < 0.1f) {
            aircraftSpeed = 0;
            lastStopTime = now;
            isStoped = true;
        }
    } else {
        Accelerate(dt);
    }
    lastDistance = std::min(lastDistance, h);
    return isStoped ? Result::Stopped : Result::Braking;
}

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
