/*
 * Moves a route target and a progress distance along a circuit from a unit's position. Track
 * smooths the speed first, since both look-ahead distances use it, then places the target and
 * advances progressDistance, which NextPointId reads later. Without a target only the progress
 * moves; without a circuit only the speed does.
 */
#include "battlefield/RouteProgressTracker.h"

namespace tg {

using eng::Vector3;

eng::Transform* RouteProgressTracker::EnsureTarget(const eng::GameObject& unit) {
    if (!target) target = eng::GameObject::Create(unit.name() + kTargetSuffix)->transform();
    return target.get();
}

void RouteProgressTracker::Track(const eng::Transform& unit, float dt) {
    const Vector3 pos = unit.position();
    // Closes a share dt of the gap to the measured speed: at dt 0.02, 10 against a measured 20
    // becomes 10.2.
    if (dt > 0) speed = speed + ((pos - lastPosition).magnitude() / dt - speed) * eng::Mathf::Min(dt, 1.0f);
    WaypointCircuit* c = circuit.get();
    if (c) {
        if (eng::Transform* t = target.get()) {
            t->SetPosition(c->GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed).position);
            const Vector3 heading =
                c->GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed).direction;
            if (heading.sqrMagnitude() > 0) t->SetRotation(eng::Quaternion::LookRotation(heading));
        }
        progressPoint = c->GetRoutePoint(progressDistance);
        const Vector3 delta = progressPoint.position - pos;
        // A negative dot product means the unit is past the progress point; 4 units past adds 2 at
        // a step of 0.5.
        if (Vector3::Dot(delta, progressPoint.direction) < 0)
            progressDistance += delta.magnitude() * progressStep;
    }
    lastPosition = pos;
}

int RouteProgressTracker::NextPointId() {
    WaypointCircuit* c = circuit.get();
    if (!c) return -1;
    int id = c->GetNextPoint(LookAheadDistance());
    if (id >= int(c->Waypoints().size())) id = 0;
    return id;
}

eng::Transform* RouteProgressTracker::Waypoint(int id) const {
    WaypointCircuit* c = circuit.get();
    if (!c || id < 0 || id >= int(c->Waypoints().size())) return nullptr;
    return c->Waypoints()[size_t(id)].get();
}

}  // namespace tg
