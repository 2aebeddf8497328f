#pragma once
// Speed of a route-following unit around the waypoints whose codes ask for a
// wait or a stop: it accelerates on plain stretches, brakes into the zone of a
// wait or stop point, stands there, and leaves a wait point after its time.
#include "battlefield/RouteProgressTracker.h"
#include "battlefield/WaypointCircuit.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"

namespace tg {

class WaypointBraking {
public:
    using PointType = WaypointCircuit::Code;
    enum class Result { Moving, Braking, Stopped };

    static constexpr float kNoDistance = 99;

    eng::Ref<eng::Transform> nextPoint;
    int nextPointId = 0;
    PointType nextPointType = PointType::Move;
    float aircraftSpeed = 0;
    float aircraftMaxSpeed = 0;
    float aircraftAcceleration = 10;
    float deceleration = 3;       // speed lost per second once no longer closing in
    float jumpDeceleration = 30;  // the same at jump points
    float lastDistance = kNoDistance;
    float slowDownDistance = 10;
    bool isStoped = false;
    float lastStopTime = 0;
    // Units that jump brake for "J" points too, and when they stop closing in
    // take the braking value less one step instead of the held minimum.
    bool canJump = false;
    // Ground vehicles measure the distance on the ground plane only.
    bool horizontal = false;
    // When no longer closing in, a unit whose progress is already past the point
    // it brakes for (it overshot) slows down by `deceleration` to a stop instead
    // of holding its closest approach.
    bool missedPointTest = false;

    // The next waypoint at the tracker's look-ahead. While braking (`braking`)
    // only its index moves on, so the point braked for stays fixed.
    void UpdateNextPointInfo(RouteProgressTracker& tracker, bool braking);
    bool IsBrakingPoint() const;
    // One physics step at `position`; `braking` tells whether the unit is already
    // in its braking state. Stopped means the unit stands and skips the rest of its step.
    Result Step(RouteProgressTracker& tracker, const eng::Vector3& position, float dt, float now, bool braking);
    // At a standstill: true when the unit leaves its wait point now (never for a stop
    // point) after `waitTime` seconds, and the next waypoint is looked up again.
    bool TryLeave(RouteProgressTracker& tracker, float now, float waitTime);

private:
    void Accelerate(float dt);
    void Halt(float now);
    bool Overshot(RouteProgressTracker& tracker) const;
};

}  // namespace tg
