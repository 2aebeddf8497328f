/*
 * Solves ray queries against planes and boxes, and prints boxes and rectangles as text. Both
 * queries treat a near-zero divisor as its own case before dividing. Both write their out
 * parameter on every path, including when they return false.
 */
#include "engine/math/Geometry.h"

#include <algorithm>
#include <ostream>

namespace eng {

// --- Plane, Bounds ----------------------------------------------------------------------------

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction, normal);
    // Solves Dot(normal, origin + t * direction) + distance = 0 for t. Origin (0, 5, 0), direction
    // (0, -1, 0) and plane y = 0 give -5 / -1 = 5.
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vector3 mn = min(), mx = max();
    float tMin = -Mathf::Infinity, tMax = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[i] || o > mx[i]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        // A negative d meets the max face first. Slab [1, 3] with o = 0, d = -1 gives -1 and -3,
        // swapped to [-3, -1].
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
    }
    if (tMax < 0.0f || tMin > tMax) {
        distance = 0.0f;
        return false;
    }
    distance = tMin;
    return true;
}


std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
              << ')';
}

}  // namespace eng
