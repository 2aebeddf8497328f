// Physics layer overhead: 1,000 raycasts and 1,000 sphere casts against 2,000
// mixed colliders, through Physics:: and straight on the same Bullet world with
// Bullet's stock callbacks; then one physics step with 500 active bodies.
// Prints our time over Bullet's for each query kind at the end.
//   build/bench/bench_physics_bench
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace {

using namespace eng;

constexpr int kColliders = 2000;
constexpr int kQueries = 1000;
constexpr int kBodies = 500;
constexpr float kRange = 100.0f;

struct Segment {
    Vector3 origin, dir;
    float length;
};

// One world with the query scene, built once.
struct QueryScene {
    std::unique_ptr<World> world;
    std::vector<Segment> segments;

    // Scatters the colliders through a flat slab, x and z within 60 of the centre and y within 12,
    // then draws the segments from the same slab. The fixed seed gives repeated runs of one build
    // the same scene, so their times can be compared.
    QueryScene() {
        world = std::make_unique<World>();
        std::mt19937 rng(20240611);
        std::uniform_real_distribution<float> pos(-60.0f, 60.0f), size(0.3f, 3.0f), turn(0.0f, 360.0f);
        std::shared_ptr<Mesh> rock = Mesh::Sphere(1.0f, 10);
        for (int i = 0; i < kColliders; ++i) {
            GameObject* go = GameObject::Create("c" + std::to_string(i));
            go->transform()->SetPosition({pos(rng), pos(rng) * 0.2f, pos(rng)});
            go->transform()->SetRotation(Quaternion::Euler(turn(rng), turn(rng), turn(rng)));
            // Out of five colliders in a row two are boxes, and one each is a sphere, a capsule
            // and a mesh: 800, 400, 400 and 400 of the 2,000.
            switch (i % 5) {
                case 0:
                case 1: go->AddComponent<BoxCollider>()->SetSize({size(rng), size(rng), size(rng)}); break;
                case 2: go->AddComponent<SphereCollider>()->SetRadius(size(rng) * 0.5f); break;
                case 3: {
                    auto* c = go->AddComponent<CapsuleCollider>();
                    c->SetRadius(size(rng) * 0.3f);
                    c->SetHeight(size(rng) * 2);
                    break;
                }
                default: {
                    auto* m = go->AddComponent<MeshCollider>();
                    m->SetMesh(rock);
                    // The mesh colliders share one mesh, so their differing sizes have to come
                    // from the object's scale.
                    go->transform()->SetLocalScale(Vector3::one() * size(rng));
                }
            }
            if (i % 7 == 0) go->SetLayer(8);  // some on a layer the queries leave out
        }
        for (int i = 0; i < kQueries; ++i) {
            Vector3 o(pos(rng), pos(rng) * 0.2f, pos(rng));
            // Drawing y from a tenth of the range keeps most directions close to level, so the
            // segments run along the slab instead of leaving it at once.
            Vector3 d = Vector3(pos(rng), pos(rng) * 0.1f, pos(rng)).normalized();
            segments.push_back({o, d, kRange});
        }
        // Runs after the last transform and collider change, because the Bullet benchmarks query
        // the Bullet world directly.
        PhysicsWorld::Get().Sync();
    }
};

std::unique_ptr<QueryScene> g_scene;

// Builds the scene on first use, which falls before the caller's timed loop. The four query
// benchmarks share it, so both sides search the same colliders with the same segments.
QueryScene& Scene() {
    if (!g_scene) g_scene = std::make_unique<QueryScene>();
    return *g_scene;
}

btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

// Every layer bit but 8. Colliders 0, 7, 14 and so on up to 1995 sit on layer 8, so 286 are left
// out and 1,714 can be hit.
constexpr int kMask = ~(1 << 8);

void OurRaycasts(benchmark::State& state) {
    QueryScene& s = Scene();
    int hits = 0;
    for (auto _ : state) {
        // Reset per pass, so the counter gives the hits among 1,000 rays. BulletRaycasts reports
        // the same counter, which lets the two sides be checked against each other.
        hits = 0;
        for (const Segment& q : s.segments) {
            RaycastHit hit;
            hits += Physics::Raycast(q.origin, q.dir, hit, q.length, kMask);
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// Bullet's own callback, told to skip the same layer through the proxy group.
struct BulletRay : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // Replaces Bullet's two-way group and mask test with a check of the collider's group alone:
    // group 1 << 8 gives 0 against kMask and is skipped, group 1 << 0 gives 1 and is tested.
    bool needsCollision(btBroadphaseProxy* p) const override { return (p->m_collisionFilterGroup & kMask) != 0; }
};

void BulletRaycasts(benchmark::State& state) {
    QueryScene& s = Scene();
    btDiscreteDynamicsWorld& bw = PhysicsWorld::Get().bullet();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Segment& q : s.segments) {
            // Bullet takes two end points where Physics:: takes a direction and a length; the
            // conversion is part of the timed work.
            const btVector3 from = Bt(q.origin), to = Bt(q.origin + q.dir * q.length);
            // A new callback per ray, because it keeps the closest hit fraction found so far and a
            // reused one would cut later rays short.
            BulletRay cb(from, to);
            bw.rayTest(from, to, cb);
            hits += cb.hasHit();
            benchmark::DoNotOptimize(cb.m_hitPointWorld);
        }
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void OurSphereCasts(benchmark::State& state) {
    QueryScene& s = Scene();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Segment& q : s.segments) {
            RaycastHit hit;
            hits += Physics::SphereCast(q.origin, 0.3f, q.dir, hit, q.length, kMask);
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kQueries);
}

struct BulletSweep : btCollisionWorld::ClosestConvexResultCallback {
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    bool needsCollision(btBroadphaseProxy* p) const override { return (p->m_collisionFilterGroup & kMask) != 0; }
};

void BulletSphereCasts(benchmark::State& state) {
    QueryScene& s = Scene();
    btDiscreteDynamicsWorld& bw = PhysicsWorld::Get().bullet();
    // Same radius as in OurSphereCasts, built once outside the timed loop.
    btSphereShape sphere(0.3f);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Segment& q : s.segments) {
            const btVector3 from = Bt(q.origin), to = Bt(q.origin + q.dir * q.length);
            BulletSweep cb(from, to);
            bw.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), cb);
            hits += cb.hasHit();
            benchmark::DoNotOptimize(cb.m_hitPointWorld);
        }
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// 500 bodies falling onto a ground in a loose grid, put back up every 40 steps
// so they never settle.
void Step500(benchmark::State& state) {
    World world;
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    std::vector<Rigidbody*> bodies;
    std::vector<Vector3> starts;
    for (int i = 0; i < kBodies; ++i) {
        GameObject* go = GameObject::Create("b");
        // 25 columns, 4 rows and 5 layers of 100 bodies, 1.5 apart: body 137 is in column 12, row
        // 1, layer 1, so it starts at (0, 3.5, 1.5).
        const Vector3 p(float(i % 25) * 1.5f - 18.0f, 2.0f + float(i / 100) * 1.5f, float((i / 25) % 4) * 1.5f);
        go->transform()->SetPosition(p);
        if (i % 2) go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        else go->AddComponent<BoxCollider>();
        bodies.push_back(go->AddComponent<Rigidbody>());
        starts.push_back(p);
    }
    PhysicsWorld& pw = PhysicsWorld::Get();
    int n = 0;
    for (auto _ : state) {
        if (++n % 40 == 0) {
            state.PauseTiming();
            for (int i = 0; i < kBodies; ++i) {
                bodies[size_t(i)]->transform()->SetPosition(starts[size_t(i)]);
                bodies[size_t(i)]->transform()->SetRotation(Quaternion::identity());
                // Speeds are cleared along with the positions, or the bodies would begin the next
                // fall with the speed of the last one.
                bodies[size_t(i)]->SetVelocity(Vector3::zero());
                bodies[size_t(i)]->SetAngularVelocity(Vector3::zero());
            }
            // Called while the timer is still paused, so that moving 500 bodies by hand does not
            // count as step time.
            pw.Sync();
            state.ResumeTiming();
        }
        pw.OnPhysicsStep(0.02f);
    }
    // Counts the bodies still awake after the last step; 500 means that none was asleep at that
    // point.
    int active = 0;
    for (Rigidbody* rb : bodies) active += !rb->IsSleeping();
    state.counters["awake"] = active;
}

BENCHMARK(OurRaycasts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletRaycasts)->Unit(benchmark::kMicrosecond);
BENCHMARK(OurSphereCasts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletSphereCasts)->Unit(benchmark::kMicrosecond);
BENCHMARK(Step500)->Unit(benchmark::kMicrosecond);

}  // namespace

// Takes the place of the stock benchmark main because the ratios need the times the reporter has
// gathered during the run.
int main(int argc, char** argv) {
    eng::Log::SetEcho(false);
    bench::InitializeRepeated(argc, argv, true);
    bench::BestTimeReporter collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    auto ratio = [&](const char* ours, const char* bullet) {
        // A run limited to some benchmarks can lack one side, and then there is no ratio to print.
        // The names must match the registered functions; 130 ns against 100 ns prints 1.300.
        if (!collector.ns.count(ours) || !collector.ns.count(bullet)) return;
        std::printf("%s / %s = %.3f (goal <= 1.3)\n", ours, bullet, collector.ns[ours] / collector.ns[bullet]);
    };
    ratio("OurRaycasts", "BulletRaycasts");
    ratio("OurSphereCasts", "BulletSphereCasts");
    // Destroys the world here instead of during static destruction after main, when other globals
    // may already be gone.
    g_scene.reset();
    benchmark::Shutdown();
    return 0;
}
