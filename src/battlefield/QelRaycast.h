#pragma once
// Ray queries against the exact triangles held by the raycast database
// (QelObjectDictionary). Every node whose box the ray crosses has its own
// triangles tested with a back-face-culled test on the ray's line; hits come
// back nearest first, hits at equal distance in search order (a node's own
// triangles in list order, before its children's, children in their fixed
// order). Hits behind the origin inside a crossed box have a negative distance.
// Main thread only.
#include <vector>

#include "battlefield/QelOctree.h"
#include "battlefield/QelRaycastHit.h"
#include "battlefield/QelTriangleBvh.h"
#include "battlefield/Triangle.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace tg {

using namespace eng;

class QelRaycast : public Component {
    TG_COMPONENT(QelRaycast)
public:
    static constexpr float epsilon = QelTriangleBvh::kEpsilon;

    // The nearest hit; false with a default record when nothing is hit or no
    // database exists.
    static bool Raycast(const Ray& ray, QelRaycastHit& hit);
    // Every hit, nearest first.
    static std::vector<QelRaycastHit> RaycastAll(const Ray& ray);
    // The hits within dist whose object's layer is in mask, nearest first.
    static std::vector<QelRaycastHit> RaycastAll(const Ray& ray, float dist, int mask);

    // The search itself, timed and logged.
    static std::vector<QelRaycastHit> INTERNAL_RaycastAll(const Ray& ray);
    // The nearest hit without the timing line.
    static bool INTERNAL_Raycast(const Ray& ray, QelRaycastHit& hit);

    // Appends the hits of every child of octree that the ray crosses, each child's
    // own triangles before those below it.
    static void RecurseOctreeBounds(const QelOctree* octree, const Ray& ray,
                                    const QelTriangleBvh::Line& line,
                                    std::vector<QelTriangleBvh::Hit>& scratch,
                                    std::vector<QelRaycastHit>& out);
    static bool TestIntersection(const Triangle& triangle, const Ray& ray, float& dist,
                                 Vector2& baryCoord);
    static QelRaycastHit BuildRaycastHit(const Triangle& hitTriangle, const Ray& ray, float distance,
                                         const Vector2& barycentricCoordinate);
    // Stable by distance: equal distances keep search order.
    static std::vector<QelRaycastHit>& SortResults(std::vector<QelRaycastHit>& input);

    // The ray (a half-line; an origin inside counts) touches the box.
    static bool Crosses(const Bounds& box, const QelTriangleBvh::Line& line);

private:
    static std::vector<QelRaycastHit> Search(const Ray& ray);
    static void TestNode(const QelOctree* node, const Ray& ray, const QelTriangleBvh::Line& line,
                         std::vector<QelTriangleBvh::Hit>& scratch, std::vector<QelRaycastHit>& out);
};

}  // namespace tg
