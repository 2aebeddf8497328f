/*
 * Checks ray queries against the triangle octree, both on small hand-placed scenes and on random
 * ones. The queries are static and take no database, so a test only has to create one in its world
 * before it casts. Add puts each triangle into the tree and also into a plain list; BruteForce
 * runs the same intersection test over that list, which gives an independent answer for what the
 * tree search should find. Hits are expected in order of signed distance, and the single-hit query
 * must agree with the front of the full list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "battlefield/QelObjectDictionary.h"
#include "battlefield/QelRaycast.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace tg {
namespace {

const Bounds kRoot({0, 0, 0}, {16, 16, 16});

Triangle Tri(Vector3 a, Vector3 b, Vector3 c, Transform* t = nullptr) {
    return Triangle(a, b, c, {0, 0}, {1, 0}, {0, 1}, t);
}

// Each test gets a fresh world and an empty triangle list, so no database carries over from the
// test before.
class QelRaycastTest : public ::testing::Test {
protected:
    QelObjectDictionary* MakeDatabase(const Bounds& box = kRoot) {
        auto* d = GameObject::Create("Database")->AddComponent<QelObjectDictionary>();
        d->Init(nullptr, box);
        return d;
    }
    // Places and adds, keeping the insertion order for the brute-force search.
    void Add(QelObjectDictionary* d, const Triangle& t) {
        // The triangle must go to the node IndexTriangle picks, and the same triangle must be
        // recorded in the list below; adding to only one of the two would make the comparison with
        // BruteForce meaningless.
        d->octree->IndexTriangle(t)->AddTriangle(t);
        all.push_back(t);
    }
    std::vector<QelRaycastHit> BruteForce(const Ray& ray) const {
        std::vector<QelRaycastHit> hits;
        for (const Triangle& t : all) {
            float dist;
            Vector2 bary;
            if (QelRaycast::TestIntersection(t, ray, dist, bary))
                hits.push_back(QelRaycast::BuildRaycastHit(t, ray, dist, bary));
        }
        return QelRaycast::SortResults(hits);
    }

    World world;
    std::vector<Triangle> all;
};

// Distances and points are compared exactly, not within a tolerance, so the tree search must
// produce the same floats as the plain search. The size assertion returns from this helper only,
// which keeps the indexing below in range but lets the calling test run on.
void ExpectSameHits(const std::vector<QelRaycastHit>& got, const std::vector<QelRaycastHit>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i));
        EXPECT_EQ(got[i].distance, want[i].distance);
        EXPECT_EQ(got[i].transform, want[i].transform);
        EXPECT_EQ(got[i].barycentricCoordinate, want[i].barycentricCoordinate);
        EXPECT_EQ(got[i].textureCoord, want[i].textureCoord);
        EXPECT_EQ(got[i].point, want[i].point);
    }
}

TEST_F(QelRaycastTest, TriangleAtTheRootAndOneInAnOctantAreBothFound) {
    QelObjectDictionary* d = MakeDatabase();
    // Facing a ray along -y: one across the root's x = 0 plane, one inside an octant.
    const Triangle across = Tri({-1, 1, 1}, {1.5f, 1, 5}, {4, 1, 1});
    // Added second and stored deeper, yet nearer to the ray's origin at y = 10: it is hit at 10 -
    // 1.2 = 8.8 and the root's triangle at 10 - 1 = 9. The result must therefore be sorted, not
    // left in insertion or root-first order.
    const Triangle inside = Tri({1.2f, 1.2f, 1.2f}, {1.5f, 1.2f, 1.8f}, {1.8f, 1.2f, 1.2f});
    Add(d, across);
    Add(d, inside);
    ASSERT_EQ(d->octree->triangles.size(), 1u);
    ASSERT_EQ(QelObjectDictionary::GetTriangleCount(d->octree.get()), 2);

    const Ray ray({1.5f, 10, 1.4f}, {0, -1, 0});
    const auto hits = QelRaycast::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].distance, 8.8f);  // the octant one at y = 1.2
    EXPECT_FLOAT_EQ(hits[1].distance, 9.0f);
    ExpectSameHits(hits, BruteForce(ray));
}

TEST_F(QelRaycastTest, EqualDistancesComeInSearchOrder) {
    QelObjectDictionary* d = MakeDatabase();
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    auto* c = GameObject::Create("c")->transform();
    auto* r = GameObject::Create("root")->transform();
    // All in the plane y = 1.5, facing up, edges of power-of-two length so that the
    // distances come out exactly equal; the ray goes through all of them.
    auto flat = [](float x0, float x1, float z0, float z1, Transform* t) {
        return Tri({x0, 1.5f, z0}, {x0, 1.5f, z1}, {x1, 1.5f, z0}, t);
    };
    // Insertion runs from the leaf up to the root while the expected order runs from the root
    // down, so insertion order cannot explain the result. Each hit lies at 5 - 1.5 = 3.5; within
    // one node the list order decides, which puts a before b.
    Add(d, flat(1.25f, 1.75f, 1.25f, 1.75f, a));  // a leaf
    Add(d, flat(1.25f, 1.75f, 1.25f, 1.75f, b));  // the same leaf, later in its list
    Add(d, flat(0.5f, 2.5f, 0.5f, 2.5f, c));      // a level-2 node above that leaf
    Add(d, flat(-2, 6, -2, 6, r));                // the root
    const auto hits = QelRaycast::RaycastAll(Ray({1.3f, 5, 1.3f}, {0, -1, 0}));
    ASSERT_EQ(hits.size(), 4u);
    for (const auto& h : hits) EXPECT_EQ(h.distance, hits[0].distance);
    EXPECT_EQ(hits[0].transform.get(), r);
    EXPECT_EQ(hits[1].transform.get(), c);
    EXPECT_EQ(hits[2].transform.get(), a);
    EXPECT_EQ(hits[3].transform.get(), b);
}

TEST_F(QelRaycastTest, HitBehindTheOriginComesFirstWithANegativeDistance) {
    QelObjectDictionary* d = MakeDatabase();
    // All facing up. The origin's leaf [1,2]^3 holds one triangle below and one
    // above it; a third above sits in a leaf the downward ray never crosses.
    const Triangle below = Tri({1, 1.25f, 1}, {1, 1.25f, 2}, {2, 1.25f, 1});
    const Triangle behind = Tri({1, 1.75f, 1}, {1, 1.75f, 2}, {2, 1.75f, 1});
    // At y = 3.5 this one would be a hit at distance -2 if the search looked at boxes the ray does
    // not cross, and the list would then hold three hits.
    const Triangle behindElsewhere = Tri({1, 3.5f, 1}, {1, 3.5f, 2}, {2, 3.5f, 1});
    Add(d, below);
    Add(d, behind);
    Add(d, behindElsewhere);
    const Ray ray({1.2f, 1.5f, 1.2f}, {0, -1, 0});
    const auto hits = QelRaycast::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].distance, -0.25f);
    EXPECT_FLOAT_EQ(hits[1].distance, 0.25f);
    // The single-hit query goes by signed distance, so it returns the triangle behind the origin
    // even though another lies equally far ahead.
    QelRaycastHit nearest;
    EXPECT_TRUE(QelRaycast::Raycast(ray, nearest));
    EXPECT_FLOAT_EQ(nearest.distance, -0.25f);
}

TEST_F(QelRaycastTest, HitPointIsOnTheRayAndTextureCoordinatesInterpolate) {
    QelObjectDictionary* d = MakeDatabase();
    GameObject* go = GameObject::Create("moved");
    // With the offset applied once the triangle covers x from 2 to 4 and z from 2 to 4. Without it
    // the corners would end at x = 2, and applied twice they would start at x = 4, so the ray at x
    // = 2.5 would miss either way.
    go->transform()->SetPosition({2, 0, 2});
    // Local corners; the object's offset must count once.
    const Triangle t({0, 1, 0}, {0, 1, 2}, {2, 1, 0}, {0, 0}, {0, 1}, {1, 0}, go->transform());
    Add(d, t);
    const Ray ray({2.5f, 4, 3}, {0, -1, 0});
    QelRaycastHit hit;
    ASSERT_TRUE(QelRaycast::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3);
    EXPECT_EQ(hit.point, ray.GetPoint(3));
    EXPECT_EQ(hit.transform.get(), go->transform());
    // u along pt1 (uv (0,1)), v along pt2 (uv (1,0)).
    EXPECT_FLOAT_EQ(hit.barycentricCoordinate.x, 0.5f);
    // The ray meets the plane at (2.5, 1, 3). Along pt1 that is (3 - 2) / 2 = 0.5 and along pt2
    // (2.5 - 2) / 2 = 0.25, so the texture coordinate is 0.5 * (0, 1) + 0.25 * (1, 0) = (0.25,
    // 0.5).
    EXPECT_FLOAT_EQ(hit.barycentricCoordinate.y, 0.25f);
    EXPECT_FLOAT_EQ(hit.textureCoord.x, 0.25f);
    EXPECT_FLOAT_EQ(hit.textureCoord.y, 0.5f);
}

TEST_F(QelRaycastTest, MissGivesTheDefaultRecord) {
    QelObjectDictionary* d = MakeDatabase();
    Add(d, Tri({1, 1, 1}, {1, 1, 2}, {2, 1, 1}));
    // The first ray passes through the root's box without meeting the triangle; the second starts
    // outside the box and points away from it.
    for (const Ray& ray : {Ray({5, 5, 5}, {0, -1, 0}), Ray({30, 30, 30}, {1, 0, 0})}) {
        QelRaycastHit hit;
        // A leftover value from an earlier query must not survive a miss, so the record is made
        // dirty first.
        hit.distance = 7;
        EXPECT_FALSE(QelRaycast::Raycast(ray, hit));
        EXPECT_EQ(hit.distance, 0);
        EXPECT_FALSE(hit.transform);
        EXPECT_EQ(hit.point, Vector3::zero());
        EXPECT_EQ(hit.textureCoord, Vector2::zero());
        EXPECT_TRUE(QelRaycast::RaycastAll(ray).empty());
    }
}

TEST_F(QelRaycastTest, WithoutADatabaseNothingIsHit) {
    QelRaycastHit hit;
    EXPECT_FALSE(QelRaycast::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit));
    EXPECT_TRUE(QelRaycast::RaycastAll(Ray({0, 5, 0}, {0, -1, 0}), 100, -1).empty());
}

TEST_F(QelRaycastTest, FilteredByDistanceAndLayer) {
    QelObjectDictionary* d = MakeDatabase();
    GameObject* near = GameObject::Create("near");
    GameObject* far = GameObject::Create("far");
    near->SetLayer(8);
    far->SetLayer(9);
    Add(d, Tri({1, 3, 1}, {1, 3, 2}, {2, 3, 1}, near->transform()));  // distance 2
    Add(d, Tri({1, 1, 1}, {1, 1, 2}, {2, 1, 1}, far->transform()));   // distance 4
    const Ray ray({1.2f, 5, 1.2f}, {0, -1, 0});
    // A mask of -1 has each bit set and lets all layers through. The second case shows that a
    // filtered-out triangle does not block the ray: the far hit at 4 is returned although the near
    // one at 2 lies in front of it.
    struct Case {
        std::string name;
        float dist;
        int mask;
        std::vector<GameObject*> want;
    } cases[] = {
        {"everything", 100, -1, {near, far}},
        {"only the far layer", 100, 1 << 9, {far}},
        {"a layer nobody has", 100, 1 << 3, {}},
        {"up to the nearest, inclusive", 2, -1, {near}},
        {"short of the nearest", 1.9f, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hits = QelRaycast::RaycastAll(ray, c.dist, c.mask);
        ASSERT_EQ(hits.size(), c.want.size());
        for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].transform->gameObject(), c.want[i]);
    }
}

TEST_F(QelRaycastTest, EachQueryLogsItsSearchTime) {
    MakeDatabase();
    LogCapture log;
    QelRaycastHit hit;
    QelRaycast::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit);
    QelRaycast::RaycastAll(Ray({0, 5, 0}, {0, -1, 0}));
    // Even over an empty tree each of the two queries writes its own line. The count is an
    // assertion because back() below needs at least one line.
    ASSERT_EQ(log.Count("Search Time: "), 2);
    const std::string line = log.Lines().back().text;
    EXPECT_EQ(line.rfind("Search Time: ", 0), 0u);
    EXPECT_EQ(line.substr(line.size() - 3), " ms");
}

// Random triangle soups of mixed sizes (many cross split planes, some nodes hold
// enough triangles to be indexed) against a search over the plain list.
TEST_F(QelRaycastTest, MatchesBruteForceOnRandomMeshes) {
    // The fixed seed repeats the same sequence of engine values on each run, so a failing ray
    // number can be reproduced.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> unit(-1, 1);
    auto point = [&](float r) { return Vector3{unit(rng) * r, unit(rng) * r, unit(rng) * r}; };
    std::vector<Transform*> owners;
    for (int layer : {0, 3, 8, 9}) {
        GameObject* go = GameObject::Create("soup " + std::to_string(layer));
        go->SetLayer(layer);
        owners.push_back(go->transform());
    }
    QelObjectDictionary* d = MakeDatabase();
    auto addBatch = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const float size = (i % 7 == 0) ? 3.0f : (i % 3 == 0 ? 0.6f : 0.15f);
            // A dense cluster fills a few leaves well past the indexing threshold.
            const Bounds inner({0, 0, 0}, {15.8f, 15.8f, 15.8f});
            Triangle t;
            // Corners and centre are redrawn until the triangle lies within 7.9 of the centre on
            // each axis, inside the root's 8. Triangles reaching outside would be in the plain
            // list but beyond the box that the tree covers.
            do {
                const Vector3 c = (i % 2 == 0) ? point(7.5f) : Vector3{2.5f, 2.5f, 2.5f} + point(1.2f);
                t = Triangle(c + point(size), c + point(size), c + point(size), {unit(rng), unit(rng)},
                             {unit(rng), unit(rng)}, {unit(rng), unit(rng)}, owners[rng() % owners.size()]);
            } while (!inner.Contains(t.pt0) || !inner.Contains(t.pt1) || !inner.Contains(t.pt2));
            Add(d, t);
        }
    };
    auto check = [&](int rays) {
        int compared = 0;
        for (int i = 0; i < rays; ++i) {
            SCOPED_TRACE("ray " + std::to_string(i));
            const bool outside = i % 2 == 0;
            Vector3 away = point(1);
            // A very short vector gives a poor direction, and a zero one gives none, so it is
            // replaced before it is normalized.
            if (away.magnitude() < 0.1f) away = {1, 0.3f, 0.2f};
            // The root's corners are 8 * sqrt(3), about 13.9, from the centre, so an origin 20
            // away is always outside. The other origins stay within 7 on each axis and are always
            // inside.
            const Vector3 origin = outside ? away.normalized() * 20.0f : point(7);
            const Vector3 target = (i % 3 == 0) ? Vector3{2.5f, 2.5f, 2.5f} + point(1) : point(8);
            const Ray ray(origin, target - origin);
            const auto got = QelRaycast::RaycastAll(ray);
            auto want = BruteForce(ray);
            if (outside) {
                // The whole line through the root lies ahead of an outside origin.
                ExpectSameHits(got, want);
            } else {
                // Hits behind the origin count only inside crossed boxes; ahead, all of them.
                std::vector<QelRaycastHit> ahead;
                for (const auto& h : got)
                    if (h.distance >= 0) ahead.push_back(h);
                std::erase_if(want, [](const QelRaycastHit& h) { return h.distance < 0; });
                ExpectSameHits(ahead, want);
                EXPECT_TRUE(std::is_sorted(got.begin(), got.end(),
                                           [](auto& a, auto& b) { return a.distance < b.distance; }));
            }
            // The nearest hit and the filtered form agree with the same list.
            QelRaycastHit nearest;
            const bool any = QelRaycast::Raycast(ray, nearest);
            ASSERT_EQ(any, !got.empty());
            if (any) ExpectSameHits({nearest}, {got.front()});
            // The limit ranges from 4 to 44, so it cuts some hit lists short and leaves others
            // whole. Layer 8 is never in the mask, and layer 0 only on each fourth ray.
            const float dist = 4.0f + 20.0f * (unit(rng) + 1);
            const int mask = (1 << 3) | (1 << 9) | (i % 4 == 0 ? 1 : 0);
            std::vector<QelRaycastHit> filtered;
            for (const auto& h : got)
                if (h.distance <= dist && (mask & (1 << h.transform->gameObject()->layer()))) filtered.push_back(h);
            ExpectSameHits(QelRaycast::RaycastAll(ray, dist, mask), filtered);
            compared += static_cast<int>(got.size());
            // This leaves the lambda alone, but the failure flag stays set, so a later call stops
            // after its first ray instead of repeating the same errors.
            if (HasFailure()) return;
        }
        // Guards against an empty success: if most rays hit nothing, two empty lists would agree
        // and prove little.
        EXPECT_GT(compared, rays);  // the rays do meet the soup
    };
    addBatch(1500);
    check(150);
    // Triangles added after the nodes were indexed are still found, in order.
    addBatch(400);
    check(150);
}

}  // namespace
}  // namespace tg
