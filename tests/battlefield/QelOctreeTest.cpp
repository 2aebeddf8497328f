/*
 * Checks how an octree of triangles is built, filled and cleared, using real trees rather than
 * mocks. Finding a place and storing are separate steps: IndexTriangle returns the node where a
 * triangle belongs, and AddTriangle must then be called on that node. CountNodes walks down
 * through the children while Depth climbs the parent links, so between them they exercise both
 * directions of the tree.
 */
#include <gtest/gtest.h>

#include <string>

#include "battlefield/QelOctree.h"
#include "platform/Log.h"

namespace tg {
namespace {

int CountNodes(const QelOctree& o) {
    int n = 1;
    for (const auto& c : o.m_children) n += CountNodes(*c);
    return n;
}

int Depth(const QelOctree* node) {
    int d = 0;
    for (; node->parent; node = node->parent) ++d;
    return d;
}

Triangle Tri(Vector3 a, Vector3 b, Vector3 c) { return Triangle(a, b, c, {}, {}, {}, nullptr); }

// Root box: centre 0, edge 16; leaves have edge 1.
const Bounds kRoot({0, 0, 0}, {16, 16, 16});

TEST(QelOctree, BuiltCompleteWithChildrenInSignOrder) {
    QelOctree root(kRoot, 3);
    // A depth argument of 3 gives four levels below the root, so the count is 1 + 8 + 64 + 512 +
    // 4096 = 4681.
    EXPECT_EQ(CountNodes(root), 4681);
    ASSERT_EQ(root.m_children.size(), 8u);
    // Bit 2 of the index means negative x, bit 1 negative y and bit 0 negative z; index 6, for
    // example, is (-4, -4, 4).
    const Vector3 centres[8] = {{4, 4, 4},   {4, 4, -4},   {4, -4, 4},   {4, -4, -4},
                                {-4, 4, 4},  {-4, 4, -4},  {-4, -4, 4},  {-4, -4, -4}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(root.m_children[i]->bounds.center, centres[i]) << i;
        EXPECT_EQ(root.m_children[i]->bounds.extents, Vector3(4, 4, 4)) << i;
        EXPECT_EQ(root.m_children[i]->parent, &root);
    }
    const QelOctree* leaf = &root;
    while (!leaf->m_children.empty()) leaf = leaf->m_children.back().get();
    EXPECT_EQ(Depth(leaf), 4);
    EXPECT_EQ(leaf->bounds.size(), Vector3(1, 1, 1));
    EXPECT_EQ(leaf->bounds.center, Vector3(-7.5f, -7.5f, -7.5f));
}

TEST(QelOctree, ClearEmptiesEveryNodeAndCountsThem) {
    QelOctree root(kRoot, 3);
    const Triangle t = Tri({1, 1, 1}, {1.2f, 1, 1}, {1, 1.2f, 1});
    // One triangle goes down the tree and a second onto the root itself, so the root's own list is
    // not empty before the clear.
    root.IndexTriangle(t)->AddTriangle(t);
    root.AddTriangle(t);
    LogCapture log;
    EXPECT_EQ(root.ClearOctree(&root), 4681);
    EXPECT_TRUE(root.m_children.empty());
    EXPECT_TRUE(root.triangles.empty());
    EXPECT_EQ(root.parent, nullptr);

    QelOctree again(kRoot, 3);
    again.Clear();
    EXPECT_TRUE(log.Contains("Total Nodes Cleared: 4681"));
}

struct PlacementCase {
    std::string name;
    Triangle triangle;
    int depth;       // levels below the root
    int firstChild;  // index of the level-1 node on the way, -1 for the root
};

TEST(QelOctree, PlacesEachTriangleAtTheDeepestNodeHoldingItWhole) {
    // The root doubles as the fallback when no box holds the triangle. The 3.9 to 4.1 case fits
    // child 0, which spans 0 to 8, but crosses that child's centre plane x = 4, so it stops at
    // depth 1.
    const PlacementCase cases[] = {
        {"across the root's centre plane", Tri({-1, 1, 1}, {1, 1, 1}, {0, 2, 1}), 0, -1},
        {"inside one octant", Tri({1.2f, 1.2f, 1.2f}, {1.8f, 1.2f, 1.2f}, {1.2f, 1.8f, 1.2f}), 4, 0},
        {"inside another octant", Tri({-1.2f, -1.2f, -1.2f}, {-1.8f, -1.2f, -1.2f}, {-1.2f, -1.8f, -1.2f}),
         4, 7},
        {"across a level-2 plane", Tri({3.9f, 1, 1}, {4.1f, 1, 1}, {4, 1.5f, 1}), 1, 0},
        {"on a shared face: first child wins", Tri({0, 1.2f, 1.2f}, {0, 1.8f, 1.2f}, {0, 1.2f, 1.8f}), 4, 0},
        {"partly outside the root", Tri({7, 7, 7}, {9, 7, 7}, {7, 8, 7}), 0, -1},
        {"wholly outside the root", Tri({20, 0, 0}, {21, 0, 0}, {20, 1, 0}), 0, -1},
    };
    QelOctree root(kRoot, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QelOctree* node = root.IndexTriangle(c.triangle);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(Depth(node), c.depth);
        if (c.depth == 4) {
            EXPECT_TRUE(node->m_children.empty());
            EXPECT_TRUE(node->ContainsTriangle(c.triangle));
        }
        const QelOctree* level1 = node;
        while (level1->parent && level1->parent != &root) level1 = level1->parent;
        const int index = node == &root ? -1 : [&] {
            for (int i = 0; i < 8; ++i)
                if (root.m_children[i].get() == level1) return i;
            // No level-1 node matched. The value -2 equals no expected index, so the check fails
            // instead of being taken for the root's -1.
            return -2;
        }();
        EXPECT_EQ(index, c.firstChild);
    }
}

TEST(QelOctree, AddTriangleAppendsInOrder) {
    QelOctree node;
    EXPECT_TRUE(node.m_children.empty());
    const Triangle a = Tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const Triangle b = Tri({0, 0, 1}, {1, 0, 1}, {0, 1, 1});
    EXPECT_TRUE(node.AddTriangle(a));
    EXPECT_TRUE(node.AddTriangle(b));
    ASSERT_EQ(node.triangles.size(), 2u);
    EXPECT_EQ(node.triangles[1].pt0, b.pt0);
}

}  // namespace
}  // namespace tg
