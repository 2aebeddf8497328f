#include "battlefield/QelOctree.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace tg {

QelOctree::QelOctree() = default;

QelOctree::QelOctree(const Bounds& parentBounds, int generations) : bounds(parentBounds) {
    CreateChildren(this, generations);
}

QelOctree::~QelOctree() = default;

void QelOctree::CreateChildren(QelOctree* parentNode, int generations) {
    static constexpr float kSigns[8][3] = {{1, 1, 1},  {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                                           {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
    const Vector3 c = parentNode->bounds.center;
    const Vector3 e = parentNode->bounds.extents;
    parentNode->m_children.clear();
    parentNode->m_children.reserve(8);
    // Siblings first, then their subtrees: the eight boxes a query tests together
    // end up next to each other in memory.
    for (const auto& s : kSigns) {
        auto child = std::make_unique<QelOctree>();
        // Size e: the child's extents are half the parent's.
        child->bounds = Bounds(c + Vector3{s[0] * e.x / 2, s[1] * e.y / 2, s[2] * e.z / 2}, e);
        child->parent = parentNode;
        parentNode->m_children.push_back(std::move(child));
    }
    if (generations >= 1)
        for (auto& child : parentNode->m_children) CreateChildren(child.get(), generations - 1);
}

QelOctree* QelOctree::IndexTriangle(QelOctree* parentNode, const Triangle& triangle) {
    if (!ContainsTriangle(triangle)) return parentNode;
    for (auto& child : m_children) {
        QelOctree* found = child->IndexTriangle(this, triangle);
        if (found != this) return found;
    }
    return this;
}

bool QelOctree::AddTriangle(const Triangle& t) {
    triangles.push_back(t);
    Vector3 mn, mx;
    QelTriangleBvh::PaddedBox(t, mn, mx);
    for (QelOctree* node = this; node; node = node->parent) {
        if (node->subtreeCount_++ == 0) {
            node->contentMin_ = mn;
            node->contentMax_ = mx;
        } else {
            node->contentMin_ = Vector3::Min(node->contentMin_, mn);
            node->contentMax_ = Vector3::Max(node->contentMax_, mx);
        }
    }
    return true;
}

bool QelOctree::ContainsTriangle(const Triangle& triangle) const {
    return bounds.Contains(triangle.pt0) && bounds.Contains(triangle.pt1) &&
           bounds.Contains(triangle.pt2);
}

int QelOctree::ClearOctree(QelOctree* o) {
    int count = 0;
    for (auto& child : o->m_children) count += ClearOctree(child.get());
    o->triangles.clear();
    o->triangles.shrink_to_fit();
    o->index_ = QelTriangleBvh{};
    o->subtreeCount_ = 0;
    o->parent = nullptr;
    o->m_children.clear();
    o->m_children.shrink_to_fit();
    return 1 + count;
}

void QelOctree::Clear() {
    Log::Info("Total Nodes Cleared: " + std::to_string(ClearOctree(this)));
}

void QelOctree::FindHits(const QelTriangleBvh::Line& line,
                         std::vector<QelTriangleBvh::Hit>& out) const {
    const size_t n = triangles.size();
    size_t indexed = index_.indexedCount();
    if (indexed > n) {  // the list was emptied from outside
        index_ = QelTriangleBvh{};
        indexed = 0;
    }
    if (n >= kIndexThreshold && n - indexed > std::max(kIndexThreshold, indexed / 4)) {
        index_.Build(triangles, n);
        indexed = n;
    }
    index_.Query(line, out);
    // Triangles added since the index was built, scanned in order after it.
    for (size_t i = indexed; i < n; ++i) {
        const Triangle& t = triangles[i];
        QelTriangleBvh::Hit h;
        if (QelTriangleBvh::Intersect(t.pt0, t.pt1 - t.pt0, t.pt2 - t.pt0, line.origin,
                                      line.direction, h.distance, h.u, h.v)) {
            h.index = static_cast<uint32_t>(i);
            out.push_back(h);
        }
    }
}

}  // namespace tg
