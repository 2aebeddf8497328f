#include "battlefield/QelRaycast.h"

#include <algorithm>
#include <string>

#include "battlefield/QelObjectDictionary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(QelRaycast, k) {}

bool QelRaycast::Raycast(const Ray& ray, QelRaycastHit& hit) {
    hit = QelRaycastHit{};
    std::vector<QelRaycastHit> hits = INTERNAL_RaycastAll(ray);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<QelRaycastHit> QelRaycast::RaycastAll(const Ray& ray) {
    return INTERNAL_RaycastAll(ray);
}

std::vector<QelRaycastHit> QelRaycast::RaycastAll(const Ray& ray, float dist, int mask) {
    std::vector<QelRaycastHit> hits = INTERNAL_RaycastAll(ray);
    std::erase_if(hits, [&](const QelRaycastHit& h) {
        if (!(h.distance <= dist)) return true;
        const Transform* t = h.transform.get();
        if (!t) return true;  // the object is gone: no layer to match
        const int layer = t->gameObject()->layer();
        return layer < 0 || layer > 31 || (static_cast<unsigned>(mask) & (1u << layer)) == 0;
    });
    return hits;
}

std::vector<QelRaycastHit> QelRaycast::INTERNAL_RaycastAll(const Ray& ray) {
    // Timed on the engine's real-time clock, so a headless run logs the same text every time.
    auto now = [] { return World::HasCurrent() ? static_cast<double>(Time::realtimeSinceStartup()) : 0.0; };
    const double start = now();
    std::vector<QelRaycastHit> hits = Search(ray);
    const long long ms = static_cast<long long>((now() - start) * 1000.0);
    Log::Info("Search Time: " + std::to_string(ms) + " ms");
    return hits;
}

bool QelRaycast::INTERNAL_Raycast(const Ray& ray, QelRaycastHit& hit) {
    hit = QelRaycastHit{};
    std::vector<QelRaycastHit> hits = Search(ray);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<QelRaycastHit> QelRaycast::Search(const Ray& ray) {
    std::vector<QelRaycastHit> results;
    const QelOctree* root = QelObjectDictionary::GetOctree();
    if (!root) return results;
    const QelTriangleBvh::Line line(ray);
    std::vector<QelTriangleBvh::Hit> scratch;
    if (root->MayHit(line) && Crosses(root->bounds, line)) {
        TestNode(root, ray, line, scratch, results);
        RecurseOctreeBounds(root, ray, line, scratch, results);
    }
    SortResults(results);
    return results;
}

void QelRaycast::RecurseOctreeBounds(const QelOctree* octree, const Ray& ray,
                                     const QelTriangleBvh::Line& line,
                                     std::vector<QelTriangleBvh::Hit>& scratch,
                                     std::vector<QelRaycastHit>& out) {
    for (const auto& child : octree->m_children) {
        // Subtrees whose content the line misses have nothing to report.
        if (!child->MayHit(line) || !Crosses(child->bounds, line)) continue;
        TestNode(child.get(), ray, line, scratch, out);
        RecurseOctreeBounds(child.get(), ray, line, scratch, out);
    }
}

void QelRaycast::TestNode(const QelOctree* node, const Ray& ray, const QelTriangleBvh::Line& line,
                          std::vector<QelTriangleBvh::Hit>& scratch,
                          std::vector<QelRaycastHit>& out) {
    if (node->triangles.empty()) return;
    scratch.clear();
    node->FindHits(line, scratch);
    for (const QelTriangleBvh::Hit& h : scratch)
        out.push_back(BuildRaycastHit(node->triangles[h.index], ray, h.distance, {h.u, h.v}));
}

bool QelRaycast::TestIntersection(const Triangle& triangle, const Ray& ray, float& dist,
                                  Vector2& baryCoord) {
    dist = Mathf::Infinity;
    baryCoord = Vector2::zero();
    float d, u, v;
    if (!QelTriangleBvh::Intersect(triangle.pt0, triangle.pt1 - triangle.pt0,
                                   triangle.pt2 - triangle.pt0, ray.origin, ray.direction, d, u, v))
        return false;
    dist = d;
    baryCoord = {u, v};
    return true;
}

QelRaycastHit QelRaycast::BuildRaycastHit(const Triangle& hitTriangle, const Ray& ray,
                                          float distance, const Vector2& barycentricCoordinate) {
    QelRaycastHit hit;
    hit.distance = distance;
    hit.transform = hitTriangle.trans;
    hit.barycentricCoordinate = barycentricCoordinate;
    const float u = barycentricCoordinate.x, v = barycentricCoordinate.y;
    hit.textureCoord = hitTriangle.uv_pt0 + u * (hitTriangle.uv_pt1 - hitTriangle.uv_pt0) +
                       v * (hitTriangle.uv_pt2 - hitTriangle.uv_pt0);
    // The point on the ray at the hit distance (the corners are already in world space).
    hit.point = ray.GetPoint(distance);
    return hit;
}

std::vector<QelRaycastHit>& QelRaycast::SortResults(std::vector<QelRaycastHit>& input) {
    std::stable_sort(input.begin(), input.end(), [](const QelRaycastHit& a, const QelRaycastHit& b) {
        return a.distance < b.distance;
    });
    return input;
}

bool QelRaycast::Crosses(const Bounds& box, const QelTriangleBvh::Line& line) {
    const Vector3 mn = box.center - box.extents, mx = box.center + box.extents;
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
    return tf >= 0.0f && tn <= tf;
}

}  // namespace tg
