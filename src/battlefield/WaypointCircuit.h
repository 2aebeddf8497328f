#pragma once
// A closed route through an editor-set list of waypoint objects, looked up by
// the distance travelled along it. Letters in the waypoint names are orders to
// the units that reach them (waypoint codes).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"

namespace tg {

class WaypointCircuit : public eng::Component {
    TG_COMPONENT(WaypointCircuit)
public:
    struct WaypointList {
        eng::Ref<WaypointCircuit> circuit;
        std::vector<eng::Ref<eng::Transform>> items;
    };

    struct RoutePoint {
        eng::Vector3 position;
        eng::Vector3 direction;
        RoutePoint() = default;
        RoutePoint(eng::Vector3 position_, eng::Vector3 direction_) : position(position_), direction(direction_) {}
    };

    // What a waypoint's name orders the unit that reaches it. The first letter
    // found in this order wins; "J" is read only by units that can jump.
    enum class Code { Move, Wait, Stop, Jump };
    static Code ReadCode(std::string_view waypointName, bool canJump = false);
    // "R" on a route walked by index: walk it backwards from there.
    static bool IsReverse(std::string_view waypointName) { return waypointName.find('R') != std::string_view::npos; }
    // The next child index of a route walked by index, after arriving at child k.
    static int NextIndexOnWalk(int k, std::string_view arrivedName, int childCount, bool& backwards);

    WaypointList waypointList;
    bool smoothRoute = true;
    eng::Color color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    int numPoints = 0;
    std::vector<eng::Vector3> points;
    std::vector<float> distances;
    float editorVisualisationSubsteps = 100;

    const std::vector<eng::Ref<eng::Transform>>& Waypoints() const { return waypointList.items; }
    std::vector<float>& Distances() { return distances; }
    void Distances(std::vector<float> d) { distances = std::move(d); }
    float Length() const { return length_; }
    void Length(float v) { length_ = v; }

    void Awake() override;

    RoutePoint GetRoutePoint(float dist);
    eng::Vector3 GetRoutePosition(float dist);
    int GetNextPoint(float dist);
    float GetDistance(float dist);
    static eng::Vector3 CatmullRom(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 p2, eng::Vector3 p3, float i);
    void CachePositionsAndDistances();

private:
    float Wrap(float dist);
    bool HasCache() const { return numPoints >= 2 && int(distances.size()) == numPoints + 1; }

    float length_ = 0;
    int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
    float i = 0;
    eng::Vector3 P0, P1, P2, P3;
};

}  // namespace tg
