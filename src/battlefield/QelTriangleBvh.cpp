#include "battlefield/QelTriangleBvh.h"

#include <algorithm>
#include <cmath>

namespace tg {
namespace {

constexpr uint32_t kLeafSize = 4;
constexpr int kBins = 12;
// Past this depth splits go by count, which keeps the traversal stack bounded.
constexpr int kMaxSahDepth = 40;
constexpr int kStackSize = 128;

struct BuildRef {
    Vector3 mn, mx, centroid;
    uint32_t prim;
};

float SurfaceArea(const Vector3& mn, const Vector3& mx) {
    const Vector3 d = mx - mn;
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

float MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

QelTriangleBvh::Line::Line(const Ray& ray) : origin(ray.origin), direction(ray.direction) {
    // A zero component would give 0 * inf = NaN in the slab test; a huge finite
    // inverse keeps the parallel case exact without a branch.
    auto inv = [](float d) {
        constexpr float kTiny = 1e-20f;
        if (std::fabs(d) < kTiny) return std::copysign(1.0f / kTiny, d);
        return 1.0f / d;
    };
    invDirection = {inv(direction.x), inv(direction.y), inv(direction.z)};
}

void QelTriangleBvh::PaddedBox(const Triangle& t, Vector3& mn, Vector3& mx) {
    mn = Vector3::Min(Vector3::Min(t.pt0, t.pt1), t.pt2);
    mx = Vector3::Max(Vector3::Max(t.pt0, t.pt1), t.pt2);
    const float extent = MaxAbs(mx - mn);
    const float magnitude = std::max(MaxAbs(mn), MaxAbs(mx));
    const float pad = 1e-2f * extent + 1e-5f * magnitude + 1e-7f;
    mn -= Vector3{pad, pad, pad};
    mx += Vector3{pad, pad, pad};
}

void QelTriangleBvh::Build(const std::vector<Triangle>& triangles, size_t count) {
    nodes_.clear();
    prims_.clear();
    indexed_ = std::min(count, triangles.size());
    if (indexed_ == 0) return;

    std::vector<BuildRef> refs(indexed_);
    prims_.resize(indexed_);
    for (size_t i = 0; i < indexed_; ++i) {
        const Triangle& t = triangles[i];
        prims_[i] = Prim{t.pt0, t.pt1 - t.pt0, t.pt2 - t.pt0, static_cast<uint32_t>(i)};
        Vector3 mn, mx;
        PaddedBox(t, mn, mx);
        refs[i] = BuildRef{mn, mx, (mn + mx) * 0.5f, static_cast<uint32_t>(i)};
    }

    struct Task {
        uint32_t node, begin, end;
        int depth;
    };
    nodes_.reserve(2 * indexed_ / kLeafSize + 1);
    nodes_.push_back({});
    std::vector<Task> tasks{{0, 0, static_cast<uint32_t>(indexed_), 0}};
    while (!tasks.empty()) {
        const Task task = tasks.back();
        tasks.pop_back();
        Vector3 mn = refs[task.begin].mn, mx = refs[task.begin].mx;
        Vector3 cmn = refs[task.begin].centroid, cmx = cmn;
        for (uint32_t i = task.begin; i < task.end; ++i) {
            mn = Vector3::Min(mn, refs[i].mn);
            mx = Vector3::Max(mx, refs[i].mx);
            cmn = Vector3::Min(cmn, refs[i].centroid);
            cmx = Vector3::Max(cmx, refs[i].centroid);
        }
        const uint32_t n = task.end - task.begin;
        auto makeLeaf = [&] { nodes_[task.node] = Node{mn, task.begin, mx, n}; };
        if (n <= kLeafSize) {
            makeLeaf();
            continue;
        }

        const Vector3 cext = cmx - cmn;
        int axis = 0;
        if (cext.y > cext[axis]) axis = 1;
        if (cext.z > cext[axis]) axis = 2;
        uint32_t mid = task.begin;
        if (cext[axis] > 0.0f && task.depth < kMaxSahDepth) {
            // Binned surface-area split.
            struct Bin {
                Vector3 mn{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
                Vector3 mx{Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
                uint32_t count = 0;
            } bins[kBins];
            const float scale = kBins / cext[axis];
            auto binOf = [&](const BuildRef& r) {
                return std::min(kBins - 1, static_cast<int>((r.centroid[axis] - cmn[axis]) * scale));
            };
            for (uint32_t i = task.begin; i < task.end; ++i) {
                Bin& b = bins[binOf(refs[i])];
                b.mn = Vector3::Min(b.mn, refs[i].mn);
                b.mx = Vector3::Max(b.mx, refs[i].mx);
                ++b.count;
            }
            float rightArea[kBins];
            uint32_t rightCount[kBins];
            Vector3 rmn = bins[kBins - 1].mn, rmx = bins[kBins - 1].mx;
            uint32_t rc = 0;
            for (int b = kBins - 1; b > 0; --b) {
                rmn = Vector3::Min(rmn, bins[b].mn);
                rmx = Vector3::Max(rmx, bins[b].mx);
                rc += bins[b].count;
                rightArea[b] = rc ? SurfaceArea(rmn, rmx) : 0.0f;
                rightCount[b] = rc;
            }
            Vector3 lmn = bins[0].mn, lmx = bins[0].mx;
            uint32_t lc = 0;
            float bestCost = Mathf::Infinity;
            int bestSplit = -1;
            for (int b = 1; b < kBins; ++b) {
                lmn = Vector3::Min(lmn, bins[b - 1].mn);
                lmx = Vector3::Max(lmx, bins[b - 1].mx);
                lc += bins[b - 1].count;
                if (lc == 0 || rightCount[b] == 0) continue;
                const float cost = lc * SurfaceArea(lmn, lmx) + rightCount[b] * rightArea[b];
                if (cost < bestCost) {
                    bestCost = cost;
                    bestSplit = b;
                }
            }
            if (bestSplit < 0) {
                makeLeaf();
                continue;
            }
            const float leafCost = n * SurfaceArea(mn, mx);
            if (bestCost >= leafCost && n <= 4 * kLeafSize) {
                makeLeaf();
                continue;
            }
            mid = static_cast<uint32_t>(
                std::partition(refs.begin() + task.begin, refs.begin() + task.end,
                               [&](const BuildRef& r) { return binOf(r) < bestSplit; }) -
                refs.begin());
        }
        if (mid == task.begin || mid == task.end) {
            // Coincident centroids or a deep tree: split by count.
            mid = task.begin + n / 2;
            std::nth_element(refs.begin() + task.begin, refs.begin() + mid, refs.begin() + task.end,
                             [axis](const BuildRef& a, const BuildRef& b) {
                                 return a.centroid[axis] < b.centroid[axis];
                             });
        }
        const uint32_t left = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back({});
        nodes_.push_back({});
        nodes_[task.node] = Node{mn, left, mx, 0};
        tasks.push_back({left, task.begin, mid, task.depth + 1});
        tasks.push_back({left + 1, mid, task.end, task.depth + 1});
    }

    rootMn_ = nodes_[0].mn;
    rootMx_ = nodes_[0].mx;
    // Prims in leaf order, so a leaf reads one contiguous run.
    std::vector<Prim> ordered(indexed_);
    for (size_t i = 0; i < indexed_; ++i) ordered[i] = prims_[refs[i].prim];
    prims_ = std::move(ordered);
}

void QelTriangleBvh::Query(const Line& line, std::vector<Hit>& out) const {
    if (nodes_.empty() || !LineTouches(line, rootMn_, rootMx_)) return;
    const size_t firstHit = out.size();
    // Every node on the stack is one the line touches.
    uint32_t stack[kStackSize];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        if (node.count == 0) {
            const uint32_t left = node.first;
            if (LineTouches(line, nodes_[left].mn, nodes_[left].mx)) stack[top++] = left;
            if (LineTouches(line, nodes_[left + 1].mn, nodes_[left + 1].mx)) stack[top++] = left + 1;
            continue;
        }
        for (uint32_t i = node.first; i < node.first + node.count; ++i) {
            const Prim& p = prims_[i];
            Hit h;
            if (Intersect(p.p0, p.edge1, p.edge2, line.origin, line.direction, h.distance, h.u, h.v)) {
                h.index = p.index;
                out.push_back(h);
            }
        }
    }
    if (out.size() - firstHit > 1)
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(firstHit), out.end(),
                  [](const Hit& a, const Hit& b) { return a.index < b.index; });
}

}  // namespace tg
