// The static batcher on 5,000 small meshes over 1,000 cells: its bucketed plan
// (each mesh placed in its cell once) against the nested walk that tests every
// mesh for every cell and shadow setting, checked to give the same batches,
// plus the whole first frame (planning, combining, creating the objects).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battlefield/RuntimeStaticBatcher.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/core/World.h"
#include "platform/Log.h"

using namespace tg;
// A batch as the nested walk writes it out.
struct WalkBatch {
    // Counts cells in walk order with z fastest: with 10 starts an axis, the cell at x 1, y 2, z 3
    // is number 123.
    size_t cell;
    bool receiveShadows;
    ShadowCastingMode castMode;
    const Material* material;
    std::vector<int> members;
};
using Entry = RuntimeStaticBatcher::Entry;
using Mode = ShadowCastingMode;

namespace {

constexpr int kMeshes = 5000;
const Bounds kRegion({50, 50, 50}, {100, 100, 100});
const Vector3 kStep{10, 10, 10};  // 10 x 10 x 10 = 1,000 cells
// Shadow modes in the order the nested walk visits them; PlanBatches gets the same list, and Same
// needs both results in one order.
const std::vector<Mode> kModes{Mode::On, Mode::Off, Mode::ShadowsOnly, Mode::TwoSided};

// Slot i of pivots, material, receive and mode together describes mesh i, so the four must grow in
// step. material holds an index into materials, not a pointer.
struct Props {
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Vector3> pivots;
    std::vector<int> material;
    std::vector<bool> receive;
    std::vector<Mode> mode;
    std::shared_ptr<Mesh> mesh;  // 24 vertices, a box's worth
};

// Built on the first call and kept for the whole run: Entries hands out raw material pointers,
// which stay valid because the shared pointers are held here. The fixed seed gives repeated runs
// the same draws.
const Props& Scenery() {
    static Props p = [] {
        Props s;
        for (int m = 0; m < 8; ++m) s.materials.push_back(Material::Create("Standard", "m" + std::to_string(m)));
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(0, 100);
        for (int i = 0; i < kMeshes; ++i) {
            s.pivots.push_back({u(rng), u(rng), u(rng)});
            s.material.push_back(static_cast<int>(rng() % 8));
            s.receive.push_back(rng() % 4 != 0);
            // Draws a second number just when the first is a multiple of 5. That pick can be On as
            // well, so about 4/5 + 1/5 x 1/4 = 85% of the meshes end up On.
            s.mode.push_back(rng() % 5 == 0 ? kModes[rng() % 4] : Mode::On);
        }
        s.mesh = Mesh::Cube(1);
        return s;
    }();
    return p;
}

std::vector<Entry> Entries() {
    const Props& s = Scenery();
    std::vector<Entry> e;
    for (int i = 0; i < kMeshes; ++i)
        e.push_back(Entry{i, s.pivots[i], s.receive[i], s.mode[i], s.materials[s.material[i]].get(),
                          s.mesh->vertexCount()});
    return e;
}

// The walk as the nested loops put it: each cell, each setting, every mesh tested.
std::vector<WalkBatch> NestedWalk(const std::vector<Entry>& entries, const RuntimeStaticBatcher::CellGrid& grid) {
    std::vector<WalkBatch> out;
    size_t cell = 0;
    std::vector<const Entry*> picked;
    // Materials of the picked meshes in the order first met, so the batch order doesn't hang on
    // pointer values.
    std::vector<const Material*> order;
    for (float x : grid.xs)
        for (float y : grid.ys)
            for (float z : grid.zs) {
                for (bool receive : {true, false})
                    for (Mode mode : kModes) {
                        picked.clear();
                        // Each cell takes in its lower border and leaves out its upper one, so
                        // neighbours don't share a mesh: with a step of 10, a pivot at x = 10
                        // fails the test for the cell at 0 and passes for the one at 10.
                        for (const Entry& e : entries)
                            if (e.castMode == mode && e.receiveShadows == receive && x <= e.pivot.x &&
                                e.pivot.x < x + grid.step.x && y <= e.pivot.y && e.pivot.y < y + grid.step.y &&
                                z <= e.pivot.z && e.pivot.z < z + grid.step.z)
                                picked.push_back(&e);
                        order.clear();
                        for (const Entry* e : picked)
                            if (std::find(order.begin(), order.end(), e->material) == order.end())
                                order.push_back(e->material);
                        for (const Material* m : order) {
                            WalkBatch b{cell, receive, mode, m, {}};
                            int sum = 0;
                            for (const Entry* e : picked) {
                                if (e->material != m) continue;
                                // Closes the batch before the mesh that would pass the limit. With
                                // a limit of 100, counts of 60, 40 and 10 give {60, 40} and {10}.
                                // The check for members keeps a single mesh over the limit from
                                // first writing out an empty batch.
                                if (!b.members.empty() && sum + e->vertexCount > RuntimeStaticBatcher::kMaxVertices) {
                                    out.push_back(b);
                                    // push_back copied b, so clearing the members is enough to
                                    // start the next batch with the same cell, settings and
                                    // material.
                                    b.members.clear();
                                    sum = 0;
                                }
                                b.members.push_back(e->index);
                                sum += e->vertexCount;
                            }
                            out.push_back(std::move(b));
                        }
                    }
                ++cell;
            }
    return out;
}

// Compares batch by batch and in order, so the same groups listed in another order count as
// different. Materials compare by address.
bool Same(const RuntimeStaticBatcher::Plan& plan, const std::vector<WalkBatch>& walk) {
    // Equal sizes come first, as the loop uses i on both lists.
    if (plan.batches.size() != walk.size()) return false;
    for (size_t i = 0; i < walk.size(); ++i) {
        const auto& a = plan.batches[i];
        const auto members = plan.Members(a);
        if (a.cell != walk[i].cell || a.receiveShadows != walk[i].receiveShadows ||
            a.castMode != walk[i].castMode || a.material != walk[i].material ||
            !std::equal(members.begin(), members.end(), walk[i].members.begin(), walk[i].members.end()))
            return false;
    }
    return true;
}

RuntimeStaticBatcher::CellGrid Grid() {
    RuntimeStaticBatcher::CellGrid g;
    RuntimeStaticBatcher::MakeGrid(kRegion, kStep, g);
    return g;
}

// The input is made before the loop, so the time covers planning alone; PlanNestedWalk is laid out
// the same way, which keeps the two comparable.
void PlanBucketed(benchmark::State& state) {
    const auto entries = Entries();
    const auto grid = Grid();
    for (auto _ : state) {
        auto plan = RuntimeStaticBatcher::PlanBatches(entries, grid, kModes);
        benchmark::DoNotOptimize(plan.batches.data());
    }
}

void PlanNestedWalk(benchmark::State& state) {
    const auto entries = Entries();
    const auto grid = Grid();
    for (auto _ : state) {
        auto plan = NestedWalk(entries, grid);
        benchmark::DoNotOptimize(plan.data());
    }
}

// The component's first frame on a fresh scene: plan, combine, create objects.
void FirstFrame(benchmark::State& state) {
    const Props& s = Scenery();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        GameObject* go = GameObject::Create("Batcher");
        auto* box = go->AddComponent<BoxCollider>();
        box->SetCenter(kRegion.center);
        box->SetSize(kRegion.size());
        auto* b = go->AddComponent<RuntimeStaticBatcher>();
        b->boundsCollider = box;
        b->stepSize = kStep;
        for (int i = 0; i < kMeshes; ++i) {
            GameObject* prop = GameObject::Create("Prop");
            prop->transform()->SetPosition(s.pivots[i]);
            auto* f = prop->AddComponent<MeshFilter>();
            f->sharedMesh = s.mesh;
            auto* r = prop->AddComponent<MeshRenderer>();
            r->SetSharedMaterial(s.materials[s.material[i]]);
            r->receiveShadows = s.receive[i];
            r->shadowCastingMode = s.mode[i];
            // Filter and renderer go in as a pair, so the same slot in both lists means the same
            // prop.
            b->meshFilters.push_back(f);
            b->meshRenderers.push_back(r);
        }
        state.ResumeTiming();
        // Called directly and not through a world frame, so no other frame work enters the time.
        b->Start();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetEcho(false);
    const auto entries = Entries();
    const auto grid = Grid();
    const auto bucketed = RuntimeStaticBatcher::PlanBatches(entries, grid, kModes);
    const bool same = Same(bucketed, NestedWalk(entries, grid));
    std::printf("%d meshes, %zu cells, %zu batches; bucketed plan %s the nested walk's\n", kMeshes, grid.count(),
                bucketed.batches.size(), same ? "equals" : "DIFFERS FROM");
    // Times for two planners that disagree would mean nothing, so the run ends here with a failing
    // exit code.
    if (!same) return 1;

    benchmark::RegisterBenchmark("PlanBucketed", PlanBucketed)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlanNestedWalk", PlanNestedWalk)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FirstFrame", FirstFrame)->Unit(benchmark::kMicrosecond);
    bench::InitializeRepeated(argc, argv, false);
    bench::BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a command-line filter has no entry, and [] then gives 0, which the
    // tests below catch before dividing.
    const double bucket = reporter.ns["PlanBucketed"], walk = reporter.ns["PlanNestedWalk"],
                 frame = reporter.ns["FirstFrame"];
    // Times are in microseconds (the benchmarks' unit).
    if (bucket > 0 && walk > 0)
        std::printf("\nplan: %.0f us bucketed, %.0f us nested walk, ratio %.0f\n", bucket, walk, walk / bucket);
    // Swaps the planning share of the measured frame: for a frame of 5000, a bucketed plan of 200
    // and a walk of 20000, it prints 5.00 ms, 24.80 ms and 5.0x.
    if (bucket > 0 && walk > 0 && frame > 0)
        std::printf("first frame: %.2f ms bucketed, about %.2f ms with the nested walk (%.1fx)\n", frame / 1e3,
                    (frame - bucket + walk) / 1e3, (frame - bucket + walk) / frame);
    benchmark::Shutdown();
    return 0;
}
