#pragma once
// One node of the raycast database's octree. The whole tree is built up front
// (eight children per node, none for a leaf) and never changes shape; triangles
// are placed at the deepest node whose box holds them whole. Each node keeps
// its triangles in placement order; a search index over them is rebuilt lazily
// when enough were added since the last query, and each node knows the box
// around everything stored at or below it.
#include <memory>
#include <vector>

#include "battlefield/QelTriangleBvh.h"
#include "battlefield/Triangle.h"
#include "engine/math/Math.h"

namespace tg {

using namespace eng;

class QelOctree {
public:
    // An empty node.
    QelOctree();
    // A node over parentBounds with its full subtree below it.
    QelOctree(const Bounds& parentBounds, int generations);
    ~QelOctree();
    QelOctree(const QelOctree&) = delete;
    QelOctree& operator=(const QelOctree&) = delete;

    // Gives `parent` eight children with half its extents, in the sign order
    // (+,+,+), (+,+,-), (+,-,+), (+,-,-), (-,+,+), (-,+,-), (-,-,+), (-,-,-),
    // and subdivides each further while `generations` is 1 or more.
    void CreateChildren(QelOctree* parent, int generations);

    // The deepest node at or below this one that holds the whole triangle, the
    // first child winning where boxes touch; parentNode when this box does not.
    QelOctree* IndexTriangle(QelOctree* parentNode, const Triangle& triangle);
    QelOctree* IndexTriangle(const Triangle& triangle) { return IndexTriangle(this, triangle); }
    bool AddTriangle(const Triangle& t);
    // Every corner inside the box, faces included.
    bool ContainsTriangle(const Triangle& triangle) const;

    // Empties o and everything below it; returns the number of nodes cleared.
    int ClearOctree(QelOctree* o);
    void Clear();

    // This node's own triangles that the ray's line hits (the sign of the
    // distance is not tested), in list order.
    void FindHits(const QelTriangleBvh::Line& line, std::vector<QelTriangleBvh::Hit>& out) const;
    // False when no triangle at or below this node can touch the line, so the
    // search may pass the whole subtree by.
    bool MayHit(const QelTriangleBvh::Line& line) const {
        return subtreeCount_ != 0 && QelTriangleBvh::LineTouches(line, contentMin_, contentMax_);
    }

    std::vector<std::unique_ptr<QelOctree>> m_children;
    QelOctree* parent = nullptr;
    Bounds bounds;
    // Added through AddTriangle: the search keeps per-subtree summaries of them.
    std::vector<Triangle> triangles;

private:
    // Below this many triangles a plain scan is as fast as the index.
    static constexpr size_t kIndexThreshold = 24;
    mutable QelTriangleBvh index_;
    // Triangles at or below this node and the padded box around them.
    size_t subtreeCount_ = 0;
    Vector3 contentMin_, contentMax_;
};

}  // namespace tg
