/*
 * Checks the ray test of QelRaycast against hand-placed triangles, then the world-space corners a
 * Triangle stores. A table covers winding, parallel rays, misses and hits behind the origin;
 * separate tests cover NaN corners and a transform that moves after construction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battlefield/QelRaycast.h"
#include "battlefield/Triangle.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tg {
namespace {

// A triangle at z = 5 that faces a ray travelling along +z.
constexpr Vector3 kA{0, 0, 5}, kB{0, 1, 5}, kC{1, 0, 5};

struct IntersectionCase {
    std::string name;
    Vector3 p0, p1, p2;
    Vector3 origin, direction;
    bool hit;
    // u weighs p1 and v weighs p2, leaving 1 - u - v for p0. Miss rows fill these with zeros that
    // are not compared.
    float dist, u, v;
};

TEST(TriangleIntersection, Table) {
    // Winding decides the face: (p1 - p0) x (p2 - p0) is (0, 0, -1) for kA, kB, kC, against the
    // ray. A hit may lie behind the origin (5 - 8 = -3), so callers must look at the sign.
    const IntersectionCase cases[] = {
        {"front face", kA, kB, kC, {0.25f, 0.25f, 0}, {0, 0, 1}, true, 5, 0.25f, 0.25f},
        {"back face is culled", kA, kC, kB, {0.25f, 0.25f, 0}, {0, 0, 1}, false, 0, 0, 0},
        {"the culled one with two corners swapped", kC, kA, kB, {0.25f, 0.25f, 0}, {0, 0, 1}, true, 5,
         0.5f, 0.25f},
        {"edge-on", {0, 0, 5}, {0, 1, 5}, {0, 0, 6}, {0, 0.2f, 0}, {0, 0, 1}, false, 0, 0, 0},
        {"outside the corners", kA, kB, kC, {0.75f, 0.75f, 0}, {0, 0, 1}, false, 0, 0, 0},
        {"behind the origin: negative distance", kA, kB, kC, {0.25f, 0.25f, 8}, {0, 0, 1}, true, -3,
         0.25f, 0.25f},
        {"on a corner", kA, kB, kC, {0, 0, 0}, {0, 0, 1}, true, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Triangle t(c.p0, c.p1, c.p2, {}, {}, {}, nullptr);
        // Odd starting values prove that a miss overwrites both outputs.
        float dist = 123;
        Vector2 bary{9, 9};
        EXPECT_EQ(QelRaycast::TestIntersection(t, Ray(c.origin, c.direction), dist, bary), c.hit);
        if (c.hit) {
            EXPECT_FLOAT_EQ(dist, c.dist);
            EXPECT_FLOAT_EQ(bary.x, c.u);
            EXPECT_FLOAT_EQ(bary.y, c.v);
        } else {
            EXPECT_EQ(dist, Mathf::Infinity);
            EXPECT_EQ(bary, Vector2::zero());
        }
    }
}

// Comparisons with NaN are false, so rejecting only on "less than" or "greater than" would report
// a hit.
TEST(TriangleIntersection, NonFiniteCornersNeverHit) {
    const float nan = std::nanf("");
    const Triangle t({0, 0, 5}, {0, nan, 5}, {1, 0, 5}, {}, {}, {}, nullptr);
    float dist;
    Vector2 bary;
    EXPECT_FALSE(QelRaycast::TestIntersection(t, Ray({0.25f, 0.25f, 0}, {0, 0, 1}), dist, bary));
}

TEST(TriangleVerts, ConvertedToWorldSpaceOnceAtConstruction) {
    World world;
    GameObject* go = GameObject::Create("mesh");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    const Triangle t({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0}, {1, 0}, {0, 1}, go->transform());
    EXPECT_EQ(t.pt0, Vector3(10, 0, 0));
    EXPECT_EQ(t.pt1, Vector3(12, 0, 0));
    EXPECT_EQ(t.pt2, Vector3(10, 2, 0));
    // The corners were computed as 10 + 2 * 1 = 12 and stay put when the transform moves.
    go->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(t.pt1, Vector3(12, 0, 0));
    EXPECT_EQ(t.trans.get(), go->transform());
}

}  // namespace
}  // namespace tg
