#pragma once
// A bounding-volume hierarchy over one octree node's triangle list. It only
// narrows down which triangles a line can touch: every candidate still goes
// through the same culled intersection test, so the hits are exactly those of
// testing the whole list, and they are reported in list order.
// Boxes are padded so that rounding in the box test never drops a triangle the
// intersection test would accept.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battlefield/Triangle.h"
#include "engine/math/Math.h"

namespace tg {

using namespace eng;

class QelTriangleBvh {
public:
    static constexpr float kEpsilon = 0.0001f;

    // A ray with what the box tests need precomputed.
    struct Line {
        Vector3 origin, direction;
        Vector3 invDirection;  // never infinite: tiny components are clamped
        explicit Line(const Ray& ray);
    };

    struct Hit {
        uint32_t index;  // in the node's triangle list
        float distance;
        float u, v;
    };

    // Culled Moller-Trumbore on the line (the sign of the distance is not tested).
    // Rejects NaN and infinite results so that sorting by distance stays well defined.
    static bool Intersect(const Vector3& p0, const Vector3& edge1, const Vector3& edge2,
                          const Vector3& origin, const Vector3& direction, float& dist, float& u,
                          float& v) {
        const Vector3 pVec = Vector3::Cross(direction, edge2);
        const float det = Vector3::Dot(edge1, pVec);
        if (!(det >= kEpsilon)) return false;
        const Vector3 tVec = origin - p0;
        u = Vector3::Dot(tVec, pVec);
        if (!(u >= 0.0f && u <= det)) return false;
        const Vector3 qVec = Vector3::Cross(tVec, edge1);
        v = Vector3::Dot(direction, qVec);
        if (!(v >= 0.0f && u + v <= det)) return false;
        const float invDet = 1.0f / det;
        dist = Vector3::Dot(edge2, qVec) * invDet;
        if (!std::isfinite(dist)) return false;
        u *= invDet;
        v *= invDet;
        return true;
    }

    // True when the line (both directions) touches the box [mn, mx].
    static bool LineTouches(const Line& line, const Vector3& mn, const Vector3& mx) {
        const Vector3& o = line.origin;
        const Vector3& inv = line.invDirection;
        float t1 = (mn.x - o.x) * inv.x, t2 = (mx.x - o.x) * inv.x;
        float tn = std::min(t1, t2), tf = std::max(t1, t2);
        t1 = (mn.y - o.y) * inv.y;
        t2 = (mx.y - o.y) * inv.y;
        tn = std::max(tn, std::min(t1, t2));
        tf = std::min(tf, std::max(t1, t2));
        t1 = (mn.z - o.z) * inv.z;
        t2 = (mx.z - o.z) * inv.z;
        tn = std::max(tn, std::min(t1, t2));
        tf = std::min(tf, std::max(t1, t2));
        // Slack proportional to the distances absorbs rounding of far-away origins.
        return tn <= tf + 1e-5f * std::max(std::fabs(tn), std::fabs(tf));
    }

    // The triangle's box, grown well beyond the rounding by which the intersection
    // test may accept a line just outside the exact triangle.
    static void PaddedBox(const Triangle& t, Vector3& mn, Vector3& mx);

    // Indexes triangles [0, count) of the list.
    void Build(const std::vector<Triangle>& triangles, size_t count);
    size_t indexedCount() const { return indexed_; }
    // Appends the hits among the indexed triangles, in ascending index order.
    void Query(const Line& line, std::vector<Hit>& out) const;

private:
    struct Node {
        Vector3 mn;
        uint32_t first;  // leaf: first prim; inner: left child (right = left + 1)
        Vector3 mx;
        uint32_t count;  // 0 for an inner node
    };
    struct Prim {
        Vector3 p0, edge1, edge2;
        uint32_t index;
    };

    // The root box kept here too, so a line that misses a node's content is
    // turned away without touching the node array.
    Vector3 rootMn_, rootMx_;
    std::vector<Node> nodes_;
    std::vector<Prim> prims_;
    size_t indexed_ = 0;
};

}  // namespace tg
