// Ray queries on one large static mesh: the octree database against a scan of
// every triangle and against Bullet's BVH triangle mesh (all hits along the ray,
// back faces culled, and Bullet's nearest-hit query for reference). Prints the
// time ratios at the end. Meshes: a rolling terrain and a soup of small
// triangles, each at about 10^5 and 10^6 triangles.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battlefield/QelObjectDictionary.h"
#include "battlefield/QelRaycast.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/Log.h"

using namespace tg;

namespace {

constexpr int kRays = 4096;

// One mesh held twice: vertices and indices feed Bullet, triangles feed the octree and the plain
// scan. Bullet keeps pointers into the first two, so they mustn't grow or move once btMesh exists.
struct Scene {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<Triangle> triangles;
    std::vector<Ray> rays;
    Bounds box;
    float rayLength = 0;
    std::unique_ptr<btTriangleIndexVertexArray> btMesh;
    // Declared after btMesh and so destroyed before it, as the shape refers to the mesh data.
    std::unique_ptr<btBvhTriangleMeshShape> btShape;
};

// Adds three new vertices for each triangle and shares none, so the fourth triangle gets indices
// 9, 10 and 11.
void AddTriangle(Scene& s, Vector3 a, Vector3 b, Vector3 c) {
    const int base = static_cast<int>(s.vertices.size());
    s.vertices.insert(s.vertices.end(), {a, b, c});
    s.indices.insert(s.indices.end(), {base, base + 1, base + 2});
    s.triangles.emplace_back(a, b, c, Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, nullptr);
}

// n x n quads over 1000 x 1000 units, heights within +-40, facing up.
std::unique_ptr<Scene> Terrain(int n) {
    auto s = std::make_unique<Scene>();
    auto height = [](float x, float z) {
        return 25.0f * std::sin(x * 0.013f) * std::cos(z * 0.011f) + 10.0f * std::sin(x * 0.071f + z * 0.053f);
    };
    const float step = 1000.0f / n;
    auto p = [&](int i, int j) {
        const float x = -500 + i * step, z = -500 + j * step;
        return Vector3{x, height(x, z), z};
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Winding faces +y, so a downward ray meets the front faces.
            AddTriangle(*s, p(i, j), p(i, j + 1), p(i + 1, j));
            AddTriangle(*s, p(i + 1, j), p(i, j + 1), p(i + 1, j + 1));
        }
    // The two waves reach at most 25 + 10 = 35, within the box's 50 above and below zero; eyes at
    // 120 are above all the ground.
    s->box = Bounds({0, 0, 0}, {1000, 100, 1000});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int k = 0; k < kRays; ++k) {
        // A camera above the ground looking down at a point up to 150 units away.
        const Vector3 eye{u(rng) * 400, 120, u(rng) * 400};
        const Vector3 target{eye.x + u(rng) * 150, 0, eye.z + u(rng) * 150};
        s->rays.emplace_back(eye, target - eye);
    }
    s->rayLength = 2000;
    return s;
}

// Random small triangles (edge up to 12) filling a 1000-unit cube; rays from
// outside the cube through random inner points.
std::unique_ptr<Scene> Soup(int count) {
    auto s = std::make_unique<Scene>();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1, 1);
    auto v = [&](float r) { return Vector3{u(rng) * r, u(rng) * r, u(rng) * r}; };
    for (int k = 0; k < count; ++k) {
        const Vector3 c = v(490);
        AddTriangle(*s, c + v(6), c + v(6), c + v(6));
    }
    s->box = Bounds({0, 0, 0}, {1000, 1000, 1000});
    for (int k = 0; k < kRays; ++k) {
        Vector3 dir = v(1);
        // A direction close to zero has no dependable unit vector, so a fixed one takes its place.
        if (dir.magnitude() < 0.1f) dir = {1, 0.5f, 0.25f};
        // The cube's corners lie about 866 from the centre, so an eye at 900 is outside whatever
        // its direction. The far side is then at most 900 + 866 = 1766 away, which the ray length
        // of 2000 covers.
        const Vector3 eye = dir.normalized() * 900.0f;
        s->rays.emplace_back(eye, v(400) - eye);
    }
    s->rayLength = 2000;
    return s;
}

struct Fixture {
    std::unique_ptr<World> world;
    std::unique_ptr<Scene> scene;
    QelObjectDictionary* db = nullptr;
};

std::map<std::string, Fixture>& Fixtures() {
    static std::map<std::string, Fixture> f;
    return f;
}

// The expected answer for Get's check: it uses QelRaycast's own hit test, hit builder and sort,
// with no tree to skip a triangle. dist and bary are read just after a successful test.
std::vector<QelRaycastHit> BruteForce(const Scene& s, const Ray& ray) {
    std::vector<QelRaycastHit> hits;
    for (const Triangle& t : s.triangles) {
        float dist;
        Vector2 bary;
        if (QelRaycast::TestIntersection(t, ray, dist, bary))
            hits.push_back(QelRaycast::BuildRaycastHit(t, ray, dist, bary));
    }
    return QelRaycast::SortResults(hits);
}

// All hits along the segment, nothing shortened.
struct AllHits : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    int hits = 0;
    btScalar reportHit(const btVector3&, btScalar, int, int) override {
        ++hits;
        // Bullet takes the returned value as its new limit; handing back the current one leaves
        // the segment at full length, so farther triangles are still reported.
        return m_hitFraction;
    }
};
// Returns each hit's fraction as the new limit, so later reports must be nearer and the last one
// is the nearest. best stays 1 when nothing is hit.
struct Nearest : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    btScalar best = 1;
    btScalar reportHit(const btVector3&, btScalar fraction, int, int) override {
        best = fraction;
        return fraction;
    }
};

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

// Builds a mesh, its octree and its Bullet shape at the first request for a name and then returns
// the stored one, since the library can call a benchmark function several times. The work falls
// outside the timed loops.
Fixture& Get(const std::string& name) {
    auto& all = Fixtures();
    auto it = all.find(name);
    if (it != all.end()) return it->second;
    Fixture f;
    f.world = std::make_unique<World>();
    const bool terrain = name.rfind("terrain", 0) == 0;
    const bool big = name.find("1e6") != std::string::npos;
    // A terrain of n x n quads has 2 x n x n triangles: 224 gives 100,352 and 708 gives 1,002,528.
    f.scene = terrain ? Terrain(big ? 708 : 224) : Soup(big ? 1000000 : 100000);
    Scene& s = *f.scene;
    f.db = GameObject::Create("Database")->AddComponent<QelObjectDictionary>();  // now the current one
    f.db->Init(nullptr, s.box);
    for (const Triangle& t : s.triangles) f.db->octree->IndexTriangle(t)->AddTriangle(t);

    // Bullet reads the arrays in place with byte strides: three ints a triangle, one Vector3 a
    // vertex, starting at x.
    s.btMesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(s.indices.size() / 3), s.indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(s.vertices.size()), &s.vertices[0].x, static_cast<int>(sizeof(Vector3)));
    s.btShape = std::make_unique<btBvhTriangleMeshShape>(s.btMesh.get(), true, true);

    // Same answers as the plain scan (and builds the node indexes before timing).
    int same = 0, hitsOctree = 0, agreeBullet = 0;
    // One scan of the big mesh tests a million triangles, so fewer rays are checked there.
    const int checks = big ? 64 : 256;
    for (int k = 0; k < checks; ++k) {
        const Ray& ray = s.rays[k];
        const auto got = QelRaycast::RaycastAll(ray);
        const auto want = BruteForce(s, ray);
        bool equal = got.size() == want.size();
        for (size_t i = 0; equal && i < got.size(); ++i)
            equal = got[i].distance == want[i].distance && got[i].point == want[i].point;
        same += equal;
        hitsOctree += static_cast<int>(got.size());
        AllHits cb(Bt(ray.origin), Bt(ray.GetPoint(s.rayLength)), btTriangleRaycastCallback::kF_FilterBackfaces);
        s.btShape->performRaycast(&cb, cb.m_from, cb.m_to);
        int ahead = 0;
        // Bullet's segment starts at the ray's origin, so hits with a negative distance are left
        // out before the counts are compared.
        for (const auto& h : got) ahead += h.distance >= 0;
        agreeBullet += cb.hits == ahead;
    }
    // Sends the remaining rays once too, so their node indexes are also built before a timed loop
    // needs them.
    for (int k = checks; k < kRays; ++k) QelRaycast::RaycastAll(s.rays[k]);
    std::printf("%s: %zu triangles, %d/%d rays match the scan exactly, %.1f hits a ray, "
                "Bullet finds the same number ahead on %d/%d\n",
                name.c_str(), s.triangles.size(), same, checks, double(hitsOctree) / checks, agreeBullet,
                checks);
    // Moving f moves the pointer to the Scene, not the Scene, so the addresses Bullet holds stay
    // good.
    return all.emplace(name, std::move(f)).first->second;
}

void Octree(benchmark::State& state, std::string name) {
    Fixture& f = Get(name);
    // RaycastAll takes no database, and building another mesh may have made that one current, so
    // this one is set back before the loop.
    QelObjectDictionary::singleton = f.db;  // queries go to the newest database
    size_t k = 0, hits = 0;
    for (auto _ : state) {
        auto r = QelRaycast::RaycastAll(f.scene->rays[k++ % kRays]);
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
    }
    // Divided by the iterations, this gives the mean hits a ray: 300 hits over 100 iterations show
    // as 3.
    state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}

void Brute(benchmark::State& state, std::string name) {
    Fixture& f = Get(name);
    size_t k = 0;
    for (auto _ : state) {
        auto r = BruteForce(*f.scene, f.scene->rays[k++ % kRays]);
        benchmark::DoNotOptimize(r.data());
    }
}

void BulletAll(benchmark::State& state, std::string name) {
    Fixture& f = Get(name);
    size_t k = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = f.scene->rays[k++ % kRays];
        // A new callback for each ray, since the count would carry over otherwise. Building it is
        // part of the time.
        AllHits cb(Bt(ray.origin), Bt(ray.GetPoint(f.scene->rayLength)),
                   btTriangleRaycastCallback::kF_FilterBackfaces);
        f.scene->btShape->performRaycast(&cb, cb.m_from, cb.m_to);
        hits += cb.hits;
        benchmark::DoNotOptimize(cb.hits);
    }
    state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}

void BulletNearest(benchmark::State& state, std::string name) {
    Fixture& f = Get(name);
    size_t k = 0;
    for (auto _ : state) {
        const Ray& ray = f.scene->rays[k++ % kRays];
        Nearest cb(Bt(ray.origin), Bt(ray.GetPoint(f.scene->rayLength)),
                   btTriangleRaycastCallback::kF_FilterBackfaces);
        f.scene->btShape->performRaycast(&cb, cb.m_from, cb.m_to);
        benchmark::DoNotOptimize(cb.best);
    }
}

}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetEcho(false);  // one timing line a query
    const char* meshes[] = {"terrain_1e5", "terrain_1e6", "soup_1e5", "soup_1e6"};
    for (const char* m : meshes) {
        benchmark::RegisterBenchmark((std::string("Octree/") + m).c_str(), Octree, m);
        benchmark::RegisterBenchmark((std::string("BruteForce/") + m).c_str(), Brute, m);
        benchmark::RegisterBenchmark((std::string("BulletAllHits/") + m).c_str(), BulletAll, m);
        benchmark::RegisterBenchmark((std::string("BulletNearest/") + m).c_str(), BulletNearest, m);
    }
    // Repeated and interleaved by default, so the ratios hold up on a busy machine.
    bench::InitializeRepeated(argc, argv, true);
    bench::BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-12s %12s %12s %12s %14s %16s\n", "mesh", "octree us", "scan/octree",
                "octree/bullet", "bullet all us", "bullet nearest us");
    for (const char* m : meshes) {
        // Gives 0 for a benchmark that did not run, such as one left out by a filter.
        auto t = [&](const char* kind) {
            auto it = reporter.ns.find(std::string(kind) + "/" + m);
            return it == reporter.ns.end() ? 0.0 : it->second;
        };
        const double o = t("Octree"), b = t("BruteForce"), ba = t("BulletAllHits"), bn = t("BulletNearest");
        // The octree time is a divisor below, so a mesh without one gets no row.
        if (o <= 0) continue;
        // Times are in nanoseconds here. For 5000 octree, 500000 scan and 4000 Bullet, the row
        // shows 5.00 us, 100.0, 1.25 and 4.00 us.
        std::printf("%-12s %12.2f %12.1f %12.2f %14.2f %16.2f\n", m, o / 1e3, b / o, ba > 0 ? o / ba : 0.0,
                    ba / 1e3, bn / 1e3);
    }
    benchmark::Shutdown();
    return 0;
}
