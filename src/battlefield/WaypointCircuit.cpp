/*
 * Turns a list of waypoints into a closed loop that can be sampled by distance travelled. Awake
 * fills the position and distance tables, and the distance lookups wrap their input to one lap and
 * search those tables. Until Awake has run with at least two waypoints, the lookups return
 * fallbacks. The static helpers serve units that read waypoint names or walk by child index.
 */
#include "battlefield/WaypointCircuit.h"

#include <cmath>

namespace tg {

using eng::Vector3;

TG_REGISTER_COMPONENT(WaypointCircuit, k) {
    k.FieldFn("waypointList", [](WaypointCircuit& c, const nlohmann::json& j, eng::FieldContext& ctx) {
        if (!j.is_object() || !j.contains("items")) return false;
        return eng::FieldCodec<std::vector<eng::Ref<eng::Transform>>>::Read(j["items"], c.waypointList.items, ctx);
    });
    k.Field("smoothRoute", &WaypointCircuit::smoothRoute);
    k.Field("color", &WaypointCircuit::color);
    k.Field("editorVisualisationSubsteps", &WaypointCircuit::editorVisualisationSubsteps);
}

WaypointCircuit::Code WaypointCircuit::ReadCode(std::string_view name, bool canJump) {
    if (name.find('W') != std::string_view::npos) return Code::Wait;
    if (name.find('S') != std::string_view::npos) return Code::Stop;
    if (canJump && name.find('J') != std::string_view::npos) return Code::Jump;
    return Code::Move;
}

// With 4 children, an "R" at child 3 leads to 2, 1, 0; stepping below 0 clears backwards and goes
// on to 1. Walking forwards, child 3 is followed by 0.
int WaypointCircuit::NextIndexOnWalk(int k, std::string_view arrivedName, int childCount, bool& backwards) {
    if (IsReverse(arrivedName)) backwards = true;
    int next = backwards ? k - 1 : k + 1;
    if (next < 0) {
        backwards = false;
        next = 1;
    }
    if (next >= childCount) next = 0;
    return next;
}

void WaypointCircuit::Awake() {
    if (waypointList.items.size() >= 2) CachePositionsAndDistances();
    numPoints = int(waypointList.items.size());
}

// Both tables get n + 1 entries, the last one repeating the first waypoint to close the loop. A
// square with sides of 10 gives distances 0, 10, 20, 30, 40, so entry n is the lap length.
void WaypointCircuit::CachePositionsAndDistances() {
    const int n = int(waypointList.items.size());
    points.assign(size_t(n) + 1, Vector3::zero());
    distances.assign(size_t(n) + 1, 0.0f);
    if (n == 0) return;
    float total = 0;
    for (int k = 0; k <= n; ++k) {
        eng::Transform* a = waypointList.items[size_t(k % n)].get();
        eng::Transform* b = waypointList.items[size_t((k + 1) % n)].get();
        if (!a || !b) continue;
        points[size_t(k)] = a->position();
        distances[size_t(k)] = total;
        total += Vector3::Distance(a->position(), b->position());
    }
}

float WaypointCircuit::Wrap(float dist) {
    if (length_ == 0) length_ = distances[size_t(numPoints)];
    if (length_ <= 0) return 0;  // every waypoint on one spot: nowhere to go
    // floor also brings negative distances into the lap: on a lap of 40, -5 becomes 35 and 45
    // becomes 5.
    float d = dist - std::floor(dist / length_) * length_;
    return eng::Mathf::Clamp(d, 0.0f, length_);
}

float WaypointCircuit::GetDistance(float dist) {
    if (!HasCache()) return 0;
    return Wrap(dist);
}

// The result may be numPoints itself, the closing entry: 35 on a lap of 40 with four equal sides
// gives 4.
int WaypointCircuit::GetNextPoint(float dist) {
    if (!HasCache()) return 0;
    const float d = Wrap(dist);
    int point = 0;
    while (point < numPoints && distances[size_t(point)] < d) ++point;
    return point;
}

Vector3 WaypointCircuit::GetRoutePosition(float dist) {
    if (!HasCache()) {
        // Too short to be a route: stand on the single waypoint, if any.
        if (!waypointList.items.empty() && waypointList.items[0]) return waypointList.items[0]->position();
        return Vector3::zero();
    }
    const int n = numPoints;
    const float d = Wrap(dist);
    int point = 0;
    while (point < n && distances[size_t(point)] < d) ++point;
    // At d = 0 the search stops at point 0 and this wraps to the last waypoint. With distances 0
    // to 40 in tens, span is -30 and i is -30 / -30 = 1, which lands on waypoint 0. For d = 25,
    // point is 3, p1n is 2 and i is 0.5.
    p1n = ((point - 1) % n + n) % n;
    p2n = point;
    const float span = distances[size_t(point)] - distances[size_t(p1n)];
    i = span == 0 ? 0.0f : eng::Mathf::Clamp01((d - distances[size_t(p1n)]) / span);
    if (smoothRoute) {
        p0n = ((point - 2) % n + n) % n;
        p3n = (point + 1) % n;
        p2n = point % n;
        P0 = points[size_t(p0n)];
        P1 = points[size_t(p1n)];
        P2 = points[size_t(p2n)];
        P3 = points[size_t(p3n)];
        return CatmullRom(P0, P1, P2, P3, i);
    }
    return points[size_t(p1n)] + (points[size_t(point)] - points[size_t(p1n)]) * i;
}

// The direction comes from a second sample 0.1 further on; when both samples coincide it is zero
// instead of a division by zero.
WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float dist) {
    const Vector3 p1 = GetRoutePosition(dist);
    const Vector3 p2 = GetRoutePosition(dist + 0.1f);
    const Vector3 delta = p2 - p1;
    const float len = delta.magnitude();
    return RoutePoint(p1, len > 0.00001f ? delta / len : Vector3::zero());
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend.
Vector3 WaypointCircuit::CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t * t);
}

}  // namespace tg
