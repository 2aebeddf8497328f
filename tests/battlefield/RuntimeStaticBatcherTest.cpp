/*
 * Checks the merging of static meshes into one mesh per grid cell, shadow setting and material.
 * The scene tests put a batcher and props into a world, run one frame and then inspect the
 * "Renderer" objects that appeared and whether the source renderers were switched off. The last
 * test skips the scene and compares PlanBatches with Literal, a slow walk that spells out the
 * expected order and splits. Batcher must be called before Add, because Add appends to the lists
 * of the current batcher.
 */
#include <gtest/gtest.h>

#include <cmath>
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

namespace tg {
namespace {

// A batch as the nested walk writes it out.
struct WalkBatch {
    // Counts cells with x outermost and z innermost, empty cells included.
    size_t cell;
    bool receiveShadows;
    ShadowCastingMode castMode;
    const Material* material;
    // Holds Entry::index values, not positions in a batch, in the order the entries were given.
    std::vector<int> members;
};
using Entry = RuntimeStaticBatcher::Entry;
using Mode = ShadowCastingMode;

std::shared_ptr<Mesh> MeshOf(int vertices) {
    auto m = std::make_shared<Mesh>();
    // Only the vertex count matters to most tests. Vertex 0 is the origin, so once a mesh is moved
    // to its pivot its first vertex equals the pivot; the triangle needs at least three vertices.
    for (int i = 0; i < vertices; ++i) m->vertices.push_back({static_cast<float>(i % 7), 0, 0});
    m->SetTriangles({0, 1, 2});
    return m;
}

class RuntimeStaticBatcherTest : public ::testing::Test {
protected:
    // A batcher whose region is the box min (0,0,0) + offset, size 10 x 10 x 10.
    RuntimeStaticBatcher* Batcher(Vector3 step = {5, 5, 5}, Vector3 offset = {}) {
        GameObject* go = GameObject::Create("Batcher");
        // Position 1 plus collider centre 4 puts the box centre at 5, and half of size 10 reaches
        // back to 0. The region thus depends on both the transform and the collider's own centre.
        go->transform()->SetPosition(Vector3{1, 1, 1} + offset);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetCenter({4, 4, 4});
        box->SetSize({10, 10, 10});
        batcher = go->AddComponent<RuntimeStaticBatcher>();
        batcher->boundsCollider = box;
        batcher->stepSize = step;
        return batcher;
    }
    MeshRenderer* Add(Vector3 pivot, std::shared_ptr<Material> material, int vertices = 3,
                      bool receive = true, Mode mode = Mode::On) {
        GameObject* go = GameObject::Create("Prop");
        go->transform()->SetPosition(pivot);
        auto* filter = go->AddComponent<MeshFilter>();
        filter->sharedMesh = MeshOf(vertices);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        r->receiveShadows = receive;
        r->shadowCastingMode = mode;
        // The two lists run in parallel: a filter and its renderer must share the same index, so
        // they are always appended together.
        batcher->meshFilters.push_back(filter);
        batcher->meshRenderers.push_back(r);
        return r;
    }
    // The created "Renderer" objects, in creation order.
    std::vector<MeshRenderer*> Combined() const {
        std::vector<MeshRenderer*> out;
        for (GameObject* go : AllObjects())
            if (go && go->name() == "Renderer") out.push_back(go->GetComponent<MeshRenderer>());
        return out;
    }
    static int Vertices(const MeshRenderer* r) {
        return r->GetComponent<MeshFilter>()->sharedMesh->vertexCount();
    }

    World world;
    LogCapture log;
    RuntimeStaticBatcher* batcher = nullptr;
    std::shared_ptr<Material> stone = Material::Create("Standard", "stone");
    std::shared_ptr<Material> wood = Material::Create("Standard", "wood");
};

TEST_F(RuntimeStaticBatcherTest, SplitsAGroupAtTheVertexLimit) {
    struct Case {
        int meshes, vertices;
        // A batch takes meshes until the next one would exceed the limit of 65534 vertices. Two of
        // 40000 would make 80000 and stay apart; three of 20000 make 60000 and fit, and a fourth
        // starts a new batch.
        std::vector<int> combined;
    } cases[] = {{2, 40000, {40000, 40000}}, {3, 20000, {60000}}, {4, 20000, {60000, 20000}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.meshes) + " x " + std::to_string(c.vertices));
        // A world for each case keeps the merged objects of one case out of the next case's
        // Combined() list.
        World local;
        Batcher();
        std::vector<MeshRenderer*> own;
        for (int i = 0; i < c.meshes; ++i) own.push_back(Add({2, 2, 2}, stone, c.vertices));
        local.Frame(1.0 / 60);
        const auto combined = Combined();
        ASSERT_EQ(combined.size(), c.combined.size());
        for (size_t i = 0; i < combined.size(); ++i) {
            EXPECT_EQ(Vertices(combined[i]), c.combined[i]);
            EXPECT_EQ(combined[i]->sharedMaterial(), stone);
            EXPECT_TRUE(combined[i]->enabled());
            EXPECT_EQ(combined[i]->transform()->parent(), nullptr);
        }
        // The sources must be switched off, or each prop would be drawn twice, once by itself and
        // once in the merged mesh.
        for (MeshRenderer* r : own) EXPECT_FALSE(r->enabled());
    }
}

TEST_F(RuntimeStaticBatcherTest, ShadowSettingsNeverShareAndComeInWalkOrder) {
    Batcher();
    // Props are added in the reverse of the expected order, so insertion order cannot pass for
    // walk order. The first one added, not receiving shadows and TwoSided, has to come out last.
    const Mode modes[] = {Mode::TwoSided, Mode::ShadowsOnly, Mode::Off, Mode::On};
    for (bool receive : {false, true})
        for (Mode m : modes) Add({2, 2, 2}, stone, 3, receive, m);
    world.Frame(1.0 / 60);
    const auto combined = Combined();
    ASSERT_EQ(combined.size(), 8u);
    const Mode walk[] = {Mode::On, Mode::Off, Mode::ShadowsOnly, Mode::TwoSided};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combined[i]->receiveShadows, i < 4);
        EXPECT_EQ(combined[i]->shadowCastingMode, walk[i % 4]);
        EXPECT_EQ(Vertices(combined[i]), 3);
    }
}

TEST_F(RuntimeStaticBatcherTest, TenCubedWithStepFourGivesTwentySevenCellsInWalkOrder) {
    Batcher({4, 4, 4});
    // One mesh is needed even though only the cells are checked, because with empty lists the
    // batcher stops before it fills allBounds.
    Add({2, 2, 2}, stone);
    world.Frame(1.0 / 60);
    // A region of 10 with step 4 has cell starts 0, 4 and 8 on each axis, so 3 * 3 * 3 cells. The
    // cell at (ix, iy, iz) has index 9 * ix + 3 * iy + iz.
    ASSERT_EQ(batcher->allBounds.size(), 27u);
    EXPECT_EQ(batcher->allBounds.front().min(), Vector3(0, 0, 0));
    EXPECT_EQ(batcher->allBounds[1].min(), Vector3(0, 0, 4));  // z innermost
    EXPECT_EQ(batcher->allBounds[3].min(), Vector3(0, 4, 0));
    EXPECT_EQ(batcher->allBounds[9].min(), Vector3(4, 0, 0));  // x outermost
    EXPECT_EQ(batcher->allBounds.back().max(), Vector3(12, 12, 12));  // 2 past the region
}

TEST_F(RuntimeStaticBatcherTest, OutputFollowsCellsThenMaterialsInFirstMetOrder) {
    Batcher();  // cells of 5: x in [0,5) and [5,10), likewise y, z
    Add({7, 1, 1}, wood);   // cell (1,0,0)
    Add({1, 1, 7}, stone);  // cell (0,0,1)
    Add({1, 1, 6}, wood);   // cell (0,0,1)
    Add({1, 7, 1}, stone);  // cell (0,1,0)
    Add({8, 1, 1}, wood);   // cell (1,0,0)
    world.Frame(1.0 / 60);
    const auto combined = Combined();
    ASSERT_EQ(combined.size(), 4u);
    // (0,0,1) stone then wood, (0,1,0) stone, (1,0,0) wood with both of its meshes.
    const std::shared_ptr<Material> materials[] = {stone, wood, stone, wood};
    // The two wooden meshes in cell (1,0,0) were added first and last, yet share one batch of 6
    // vertices. The wood in cell (0,0,1) stays separate, since batches never reach across cells.
    const int vertices[] = {3, 3, 3, 6};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(combined[i]->sharedMaterial(), materials[i]) << i;
        EXPECT_EQ(Vertices(combined[i]), vertices[i]) << i;
    }
    // Combined into world space.
    const Mesh& last = *combined[3]->GetComponent<MeshFilter>()->sharedMesh;
    EXPECT_EQ(last.vertices[0], Vector3(7, 1, 1));
    // Vertex 3 is the first vertex of the second mesh, so it shows that each member is moved by
    // its own transform and that members keep their insertion order.
    EXPECT_EQ(last.vertices[3], Vector3(8, 1, 1));
}

TEST_F(RuntimeStaticBatcherTest, PivotOnASharedFaceIsMergedOnce) {
    Batcher();
    // Cells include their lower face and exclude the upper one, so x = 5 belongs to [5,10) alone.
    // A test inclusive at both ends would merge this mesh twice, and the corner mesh eight times.
    MeshRenderer* onFace = Add({5, 1, 1}, stone);     // between cells x [0,5) and [5,10)
    MeshRenderer* onCorner = Add({5, 5, 5}, stone);   // eight cells meet here
    world.Frame(1.0 / 60);
    const auto combined = Combined();
    ASSERT_EQ(combined.size(), 2u);
    EXPECT_EQ(Vertices(combined[0]), 3);
    EXPECT_EQ(Vertices(combined[1]), 3);
    EXPECT_FALSE(onFace->enabled());
    EXPECT_FALSE(onCorner->enabled());
}

TEST_F(RuntimeStaticBatcherTest, LeavesAloneWhatCannotBeMergedSafely) {
    Batcher();
    MeshRenderer* merged = Add({1, 1, 1}, stone);
    MeshRenderer* disabled = Add({1, 1, 1}, stone);
    disabled->SetEnabled(false);
    MeshRenderer* hidden = Add({1, 1, 1}, stone);
    hidden->gameObject()->SetActive(false);
    MeshRenderer* twoMaterials = Add({1, 1, 1}, stone);
    twoMaterials->SetSharedMaterials({stone, wood});
    MeshRenderer* huge = Add({1, 1, 1}, stone, 70000);
    MeshRenderer* outside = Add({-3, 1, 1}, stone);
    // With step 5 the last cell ends at 10 and excludes it, so this pivot belongs to no cell even
    // though it lies on the region's own face.
    MeshRenderer* pastTheLastCell = Add({10, 1, 1}, stone);
    world.Frame(1.0 / 60);
    const auto combined = Combined();
    ASSERT_EQ(combined.size(), 1u);
    // Three vertices mean that just the first prop went in; taking the disabled or the hidden one
    // as well would give at least 6.
    EXPECT_EQ(Vertices(combined[0]), 3);
    EXPECT_FALSE(merged->enabled());
    EXPECT_FALSE(disabled->enabled());
    for (MeshRenderer* r : {twoMaterials, huge, outside, pastTheLastCell}) EXPECT_TRUE(r->enabled());
    // Inactivity belongs to the game object, so the renderer's own flag must still be true, and
    // the prop shows again once it is activated.
    EXPECT_TRUE(hidden->enabled());
}

TEST_F(RuntimeStaticBatcherTest, StopsWithALogLineOnEmptyListsOrABadStep) {
    struct Case {
        std::string name;
        Vector3 step;
        bool withMesh;
        std::string line;
        // Moves the region and the mesh together. At z = 1e6 neighbouring floats are 0.0625 apart,
        // so adding a step of 0.01 rounds back to the same number and a loop over z would stand
        // still.
        Vector3 offset;
    } cases[] = {
        {"no meshes", {5, 5, 5}, false, "RuntimeStaticBatcher: no objects in index", {}},
        {"zero step", {5, 0, 5}, true, "RuntimeStaticBatcher: step size must be above 0", {}},
        {"negative step", {-1, 5, 5}, true, "RuntimeStaticBatcher: step size must be above 0", {}},
        {"not a number", {5, std::nanf(""), 5}, true, "RuntimeStaticBatcher: step size must be above 0", {}},
        // Far out a float no longer moves by 0.01; the walk would never end.
        {"too small to advance", {5, 5, 0.01f}, true, "RuntimeStaticBatcher: step size too small for the region",
         {0, 0, 1e6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        // The capture belongs to the fixture and several cases expect the same text, so without
        // clearing it a line from an earlier case could satisfy a later one.
        log.Clear();
        Batcher(c.step, c.offset);
        MeshRenderer* r = c.withMesh ? Add(Vector3{1, 1, 1} + c.offset, stone) : nullptr;
        local.Frame(1.0 / 60);
        EXPECT_TRUE(log.Contains(c.line));
        // The batcher must stop before it writes any cell or touches a renderer, leaving the scene
        // as it was.
        EXPECT_TRUE(batcher->allBounds.empty());
        EXPECT_TRUE(Combined().empty());
        if (r) {
            EXPECT_TRUE(r->enabled());
        }
    }
}

// The nested walk as written out: every cell, setting and entry tested in turn.
std::vector<WalkBatch> Literal(const std::vector<Entry>& entries, const RuntimeStaticBatcher::CellGrid& grid,
                           const std::vector<Mode>& modes) {
    std::vector<WalkBatch> out;
    size_t cell = 0;
    for (float x : grid.xs)
        for (float y : grid.ys)
            for (float z : grid.zs) {
                for (bool receive : {true, false})
                    for (Mode mode : modes) {
                        std::vector<const Entry*> picked;
                        for (const Entry& e : entries)
                            if (e.castMode == mode && e.receiveShadows == receive && x <= e.pivot.x &&
                                e.pivot.x < x + grid.step.x && y <= e.pivot.y && e.pivot.y < y + grid.step.y &&
                                z <= e.pivot.z && e.pivot.z < z + grid.step.z)
                                picked.push_back(&e);
                        // Materials are listed in the order their first mesh is met among the
                        // picked entries, never by address, so the output order does not depend on
                        // where materials sit in memory.
                        std::vector<const Material*> order;
                        for (const Entry* e : picked)
                            if (std::find(order.begin(), order.end(), e->material) == order.end())
                                order.push_back(e->material);
                        for (const Material* m : order) {
                            WalkBatch b{cell, receive, mode, m, {}};
                            int sum = 0;
                            for (const Entry* e : picked) {
                                if (e->material != m) continue;
                                // The empty check keeps a single oversized mesh from pushing out
                                // an empty batch before it. A sum of exactly 65534 still fits:
                                // 40000 + 25534 stays together, while 40000 + 25535 splits. A
                                // closed batch is never reopened for a smaller mesh that comes
                                // later.
                                if (!b.members.empty() && sum + e->vertexCount > 65534) {
                                    out.push_back(b);
                                    b.members.clear();
                                    sum = 0;
                                }
                                b.members.push_back(e->index);
                                sum += e->vertexCount;
                            }
                            // The last batch always has a member, because each material in the
                            // list came from a picked entry.
                            out.push_back(b);
                        }
                    }
                // Counted for empty cells too, so the number matches the position in the grid and
                // not the number of filled cells.
                ++cell;
            }
    return out;
}

TEST_F(RuntimeStaticBatcherTest, PlanMatchesTheNestedWalkOnRandomScenes) {
    // The plan only carries pointers to these, so three distinct addresses are enough.
    const Material mats[3];
    const std::vector<Mode> modes{Mode::On, Mode::Off, Mode::ShadowsOnly, Mode::TwoSided};
    struct Case {
        unsigned seed;
        Vector3 step;
        int entries;
    } cases[] = {
        {1, {1.5f, 1, 2.25f}, 2000},   // few cells for many meshes
        {2, {1.5f, 1, 2.25f}, 2000},
        {3, {0.7f, 0.4f, 0.55f}, 300},  // many cells for few meshes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        std::mt19937 rng(c.seed);
        RuntimeStaticBatcher::CellGrid grid;
        ASSERT_TRUE(RuntimeStaticBatcher::MakeGrid(Bounds({0.3f, -1, 2}, {7.1f, 4, 5.5f}), c.step, grid));
        std::uniform_real_distribution<float> u(-4.5f, 4.5f);
        std::vector<Entry> entries;
        for (int i = 0; i < c.entries; ++i) {
            // The spread is wider than the region, for example 4.5 against 3.55 to each side in x,
            // so some pivots fall outside it and must be left out of the plan.
            Vector3 p{0.3f + u(rng), -1 + u(rng) * 0.6f, 2 + u(rng) * 0.8f};
            // Some pivots exactly on cell faces.
            if (i % 5 == 0) p.x = grid.xs[rng() % grid.xs.size()];
            // This is the upper face of a cell, which the strict comparison excludes: the mesh
            // goes to the next cell or, past the last one, to none.
            if (i % 7 == 0) p.z = grid.zs[rng() % grid.zs.size()] + grid.step.z;
            // Bigger meshes on the fine grid, so that its few shared cells still split.
            const int vertices = static_cast<int>(rng() % (c.entries > 1000 ? 40000 : 65000));
            entries.push_back(Entry{i, p, rng() % 2 == 0, modes[rng() % 4], &mats[rng() % 3], vertices});
        }
        const auto plan = RuntimeStaticBatcher::PlanBatches(entries, grid, modes);
        const auto& got = plan.batches;
        const auto want = Literal(entries, grid, modes);
        ASSERT_EQ(got.size(), want.size());
        int splits = 0;
        for (size_t i = 1; i < got.size(); ++i)
            splits += got[i].cell == got[i - 1].cell && got[i].material == got[i - 1].material &&
                      got[i].castMode == got[i - 1].castMode && got[i].receiveShadows == got[i - 1].receiveShadows;
        // Two neighbouring batches with the same cell, settings and material can only come from
        // the vertex limit, so this makes sure that the random scene really reached it.
        EXPECT_GT(splits, 0);
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].cell, want[i].cell);
            EXPECT_EQ(got[i].receiveShadows, want[i].receiveShadows);
            EXPECT_EQ(got[i].castMode, want[i].castMode);
            EXPECT_EQ(got[i].material, want[i].material);
            const auto members = plan.Members(got[i]);
            EXPECT_EQ(std::vector<int>(members.begin(), members.end()), want[i].members);
        }
    }
}

}  // namespace
}  // namespace tg
