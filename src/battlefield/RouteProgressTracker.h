#pragma once
// Keeps a unit's progress along a route circuit and the route target it steers
// at: a point on the circuit ahead of the unit, further ahead the faster it goes.
#include <string>

#include "battlefield/WaypointCircuit.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"

namespace tg {

class RouteProgressTracker {
public:
    static constexpr const char* kTargetSuffix = " Waypoint Target";

    float lookAheadForTargetOffset = 2;
    float lookAheadForTargetFactor = 0.1f;
    float lookAheadForSpeedOffset = 20;
    float lookAheadForSpeedFactor = 12;
    // Share of the gap to the progress point gained once the unit is past it.
    float progressStep = 0.5f;

    eng::Ref<WaypointCircuit> circuit;
    eng::Ref<eng::Transform> target;
    float progressDistance = 0;
    int progressNum = 0;
    WaypointCircuit::RoutePoint progressPoint;
    float speed = 0;
    eng::Vector3 lastPosition;

    // The route target, created at the scene root when the scene gave none.
    eng::Transform* EnsureTarget(const eng::GameObject& unit);
    void Reset() {
        progressDistance = 0;
        progressNum = 0;
    }
    // One frame of tracking for a unit at `unit`, `dt` seconds after the last.
    void Track(const eng::Transform& unit, float dt);
    // Distance the next waypoint is looked up at.
    float LookAheadDistance() const { return progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed; }
    // Index of the next waypoint (0 for the loop's closing end); -1 without a circuit.
    int NextPointId();
    eng::Transform* Waypoint(int id) const;
};

}  // namespace tg
