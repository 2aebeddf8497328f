#include "battlefield/BallisticArc.h"

#include "engine/physics/Physics.h"

namespace tg {

using eng::Vector3;

BallisticArc BallisticArc::Compute(const Vector3& from, const Vector3& target, float k) {
    return Compute(from, target, k, eng::Physics::gravity());
}

BallisticArc BallisticArc::Compute(const Vector3& from, const Vector3& target, float k, const Vector3& gravity) {
    BallisticArc arc;
    arc.start = from;
    const Vector3 d = target - from;
    const float h = Vector3(d.x, 0, d.z).magnitude();
    // Straight above or below there is no horizontal run to time the flight by:
    // it is timed by the whole distance instead.
    const float run = h > 0.00001f ? h : d.magnitude();
    arc.flightTime = k * run;
    if (arc.flightTime <= 0) return arc;  // already at the target
    const float T = arc.flightTime;
    if (h > 0.00001f) {
        const Vector3 flat = Vector3(d.x, 0, d.z) / h;
        arc.velocity = flat * (h / T) + Vector3(0, d.y / T + T * eng::Mathf::Abs(gravity.y) / 2, 0);
    } else {
        arc.velocity = d / T - gravity * (T / 2);
    }
    return arc;
}

Vector3 BallisticArc::At(float t) const { return At(t, eng::Physics::gravity()); }

Vector3 BallisticArc::At(float t, const Vector3& gravity) const {
    return start + velocity * t + gravity * (t * t / 2);
}

}  // namespace tg
