// Breaking 100 crates into box fragments in one frame, then stepping the
// fragments for one second of game time (50 physics steps) on a ground plane.
// "fresh" makes every fragment; "reused" takes them all from a pool the level
// flows switched off. per_object is the time per broken crate.
//   build/bench/bench_demolition_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"

namespace {

using namespace eng;

// Used both for the warm-up frame in Scene and for the timed frames, so the two step the world
// alike.
constexpr int kObjects = 100;
constexpr double kFrame = 1.0 / 60.0;

// Lays the crates out ten to a row, 3 units apart, with their centres at 0.5: crate 37 stands at x
// = 7 * 3 = 21, z = 3 * 3 = 9. The whole set shares one mesh and one material.
std::vector<GameObject*> Crates(const std::shared_ptr<Mesh>& mesh,
                                const std::shared_ptr<Material>& material) {
    std::vector<GameObject*> out;
    for (int i = 0; i < kObjects; ++i) {
        GameObject* go = GameObject::Create("Crate " + std::to_string(i));
        go->transform()->SetPosition(
            {static_cast<float>(i % 10) * 3.0f, 0.5f, static_cast<float>(i / 10) * 3.0f});
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        go->AddComponent<BoxCollider>();
        auto* o = go->AddComponent<FractureOptions>();
        o->localForce = true;
        o->explosionForce = 2.0f;
        out.push_back(go);
    }
    return out;
}

// The world has to exist before the first GameObject::Create, and the caller must keep it alive
// for as long as it uses the raw pointers put in crates. A warm scene breaks a first set of crates
// on the same spots, then switches the pieces off for the timed set to pick up.
std::unique_ptr<World> Scene(bool warmPool, std::vector<GameObject*>& crates) {
    auto world = std::make_unique<World>();
    // Seeding again for each scene lets repeated iterations start from the same random numbers.
    Random::InitState(1);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    auto mesh = Mesh::Cube(1.0f);
    auto material = Material::Create("Standard", "Crate");
    if (warmPool) {
        for (GameObject* go : Crates(mesh, material)) Fracture::Get().FractureObject(go);
        GameObject* pool = Fracture::Get().pool();
        // The search also returns the pool's own transform, which is passed over so that the pool
        // object itself stays on.
        for (Transform* t : pool->GetComponentsInChildren<Transform>(true))
            if (t->gameObject() != pool) t->gameObject()->SetActive(false);
    }
    crates = Crates(mesh, material);
    // Spends the new objects' first frame here, while Run has the timer paused.
    world->Frame(kFrame);
    return world;
}

void Run(benchmark::State& state, bool warmPool, bool step) {
    std::unique_ptr<World> world;
    std::vector<GameObject*> crates;
    size_t fragments = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Frees the old world before the next is built; the assignment alone would build the new
        // one while the old still lived.
        world.reset();
        world = Scene(warmPool, crates);
        state.ResumeTiming();
        // Starts from zero in each iteration, so the counter shows the pieces of one pass and not
        // a running sum.
        fragments = 0;
        for (GameObject* go : crates) fragments += Fracture::Get().FractureObject(go).size();
        world->Frame(kFrame);
        if (step) world->RunSeconds(1.0, kFrame);
        benchmark::ClobberMemory();
    }
    world.reset();
    state.counters["fragments"] = static_cast<double>(fragments);
    // A rate of 100 crates per iteration, inverted to seconds per crate: 50 ms an iteration gives
    // 0.05 / 100 = 0.0005 s.
    state.counters["per_object"] = benchmark::Counter(
        kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Fracture100_Fresh(benchmark::State& s) {
    Run(s, false, false);
}
void BM_Fracture100_Reused(benchmark::State& s) {
    Run(s, true, false);
}
void BM_Fracture100AndStep1s_Fresh(benchmark::State& s) {
    Run(s, false, true);
}
void BM_Fracture100AndStep1s_Reused(benchmark::State& s) {
    Run(s, true, true);
}

BENCHMARK(BM_Fracture100_Fresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fracture100_Reused)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fracture100AndStep1s_Fresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fracture100AndStep1s_Reused)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
