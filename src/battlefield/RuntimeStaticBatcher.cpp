/*
 * Plans all merges first and builds them afterwards. Start turns the collider box into a CellGrid,
 * reduces the two parallel lists to mergeable entries and hands both to PlanBatches, which touches
 * no scene object and returns runs of list indexes. Combine then makes one object per run and
 * disables the source renderers. Entries that get no place in the plan keep their own renderers.
 */
#include "battlefield/RuntimeStaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(RuntimeStaticBatcher, k) {
    k.Field("boundsCollider", &RuntimeStaticBatcher::boundsCollider);
    k.Field("stepSize", &RuntimeStaticBatcher::stepSize);
    k.Field("meshFilters", &RuntimeStaticBatcher::meshFilters);
    k.Field("meshRenderers", &RuntimeStaticBatcher::meshRenderers);
}

namespace {

// min, min + step, ... while below max; false if a step does not move the value.
bool WalkAxis(float mn, float mx, float step, std::vector<float>& out) {
    // From 0 to 10 by 4 this gives 0, 4 and 8, the last cell reaching 12. An empty range gives no
    // cells and still succeeds.
    out.clear();
    for (float v = mn; v < mx;) {
        out.push_back(v);
        const float next = v + step;
        // Without this test the loop would not end once the step is lost to rounding: as a float,
        // 16777216 + 1 is 16777216 again.
        if (!(next > v)) return false;
        v = next;
    }
    return true;
}

// The i such that cells[i] <= v < cells[i] + step (cells evenly spaced by step,
// up to rounding).
bool LocateAxis(const std::vector<float>& cells, float step, float v, size_t& i) {
    // The comparisons are written negated so that a NaN coordinate is rejected too.
    if (cells.empty() || !(v >= cells.front()) || !(v < cells.back() + step)) return false;
    const size_t last = cells.size() - 1;
    const float guess = std::floor((v - cells.front()) / step);
    // The guess is compared as a float before the cast, which keeps it within the index range. The
    // division can be off by a cell from the accumulated minimums, so the two loops below step to
    // the cell that really holds v.
    i = guess >= static_cast<float>(last) ? last : static_cast<size_t>(guess);
    while (i > 0 && v < cells[i]) --i;
    while (i < last && v >= cells[i + 1]) ++i;
    return v < cells[i] + step;
}

}  // namespace

// The order here is also the output order of the cast modes, because PlanBatches uses a mode's
// position as part of its sort key.
RuntimeStaticBatcher::RuntimeStaticBatcher()
    : shadowCastModes{ShadowCastingMode::On, ShadowCastingMode::Off, ShadowCastingMode::ShadowsOnly,
                      ShadowCastingMode::TwoSided} {}

Bounds RuntimeStaticBatcher::CellGrid::Cell(size_t i) const {
    const size_t nz = zs.size(), ny = ys.size();
    // z varies fastest. With ny 2 and nz 3, cell 10 is iz 1, iy 1, ix 1, and Locate turns that
    // back into (1 * 2 + 1) * 3 + 1 = 10. The two formulas must change together.
    const size_t iz = i % nz, iy = (i / nz) % ny, ix = i / (nz * ny);
    const Vector3 mn{xs[ix], ys[iy], zs[iz]};
    Bounds b;
    b.SetMinMax(mn, Vector3{mn.x + step.x, mn.y + step.y, mn.z + step.z});
    return b;
}

bool RuntimeStaticBatcher::CellGrid::Locate(const Vector3& p, size_t& cell) const {
    size_t ix, iy, iz;
    if (!LocateAxis(xs, step.x, p.x, ix) || !LocateAxis(ys, step.y, p.y, iy) ||
        !LocateAxis(zs, step.z, p.z, iz))
        return false;
    cell = (ix * ys.size() + iy) * zs.size() + iz;
    return true;
}

bool RuntimeStaticBatcher::MakeGrid(const Bounds& region, const Vector3& step, CellGrid& grid) {
    if (!(step.x > 0 && step.y > 0 && step.z > 0)) return false;
    const Vector3 mn = region.min(), mx = region.max();
    grid.step = step;
    return WalkAxis(mn.x, mx.x, step.x, grid.xs) && WalkAxis(mn.y, mx.y, step.y, grid.ys) &&
           WalkAxis(mn.z, mx.z, step.z, grid.zs);
}

RuntimeStaticBatcher::Plan RuntimeStaticBatcher::PlanBatches(std::span<const Entry> entries,
                                                              const CellGrid& grid,
                                                              std::span<const ShadowCastingMode> modes) {
    // One sort key per entry: cell in walk order, then receive (true first), then
    // the cast mode's place in modes; ties by list position.
    const uint64_t nModes = modes.size(), nSettings = 2 * nModes;
    struct Keyed {
        uint64_t key;
        uint32_t entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        const auto mode = std::find(modes.begin(), modes.end(), e.castMode);
        size_t cell;
        // An entry with an unlisted cast mode or a pivot outside the grid gets no key, so it is
        // left out of the plan. With an empty modes list nothing is keyed, and the divisions by
        // nSettings further down are not reached.
        if (mode == modes.end() || !grid.Locate(e.pivot, cell)) continue;
        // With four modes, no shadow receiving and the second mode give setting 4 + 1 = 5; in cell
        // 3 the key is 3 * 8 + 5 = 29. The batch loop decodes it by division and remainder.
        const uint64_t setting = (e.receiveShadows ? 0 : nModes) + static_cast<uint64_t>(mode - modes.begin());
        keyed.push_back({cell * nSettings + setting, static_cast<uint32_t>(k)});
    }
    const uint64_t keys = static_cast<uint64_t>(grid.count()) * nSettings;
    // The counting table needs a slot for each possible key, so its size is bounded by the entry
    // count: 100 entries allow 4896 keys, which is 612 cells at 8 settings.
    if (keys <= 8 * keyed.size() + 4096) {
        // Few keys for the entries: a counting sort, stable in list order.
        std::vector<uint32_t> start(keys + 1, 0);
        // Counts go one slot up, so after the running sum start[k] is the number of entries with
        // smaller keys, the first output place for k. Keys 2, 0, 2 give 0, 1, 1, 3: key 0 lands at
        // 0, the others at 1 and 2.
        for (const Keyed& k : keyed) ++start[k.key + 1];
        for (uint64_t i = 1; i <= keys; ++i) start[i] += start[i - 1];
        std::vector<Keyed> sorted(keyed.size());
        for (const Keyed& k : keyed) sorted[start[k.key]++] = k;
        keyed = std::move(sorted);
    } else {
        // std::sort is not stable, so the entry number breaks ties and both branches give the same
        // order.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.key != b.key ? a.key < b.key : a.entry < b.entry;
        });
    }

    Plan plan;
    plan.members.reserve(keyed.size());
    plan.batches.reserve(keyed.size());
    // Per run of one cell and setting: materials in the order first met, then
    // the run's entries grouped by material, list order kept.
    std::vector<const Material*> materials;
    std::unordered_map<const Material*, uint32_t> groupOf;  // once a run has many materials
    constexpr size_t kLinearGroups = 16;
    std::vector<std::pair<uint32_t, uint32_t>> run;  // (group, entry)
    for (size_t a = 0; a < keyed.size();) {
        size_t b = a;
        while (b < keyed.size() && keyed[b].key == keyed[a].key) ++b;
        materials.clear();
        if (!groupOf.empty()) groupOf.clear();
        run.clear();
        for (size_t k = a; k < b; ++k) {
            const Material* m = entries[keyed[k].entry].material;
            uint32_t g = static_cast<uint32_t>(materials.size());
            // Up to 16 materials are searched in the vector. The 17th copies all of them into
            // groupOf, and from then on the map answers, so each later material must be added to
            // both.
            if (materials.size() <= kLinearGroups) {
                for (uint32_t j = 0; j < materials.size(); ++j)
                    if (materials[j] == m) {
                        g = j;
                        break;
                    }
            } else if (auto it = groupOf.find(m); it != groupOf.end()) {
                g = it->second;
            }
            if (g == materials.size()) {
                materials.push_back(m);
                if (materials.size() == kLinearGroups + 1) {
                    for (uint32_t j = 0; j < materials.size(); ++j) groupOf[materials[j]] = j;
                } else if (materials.size() > kLinearGroups + 1) {
                    groupOf[m] = g;
                }
            }
            run.push_back({g, keyed[k].entry});
        }
        // Pairs compare by group, then by entry, which keeps list order inside a material. A run
        // with one material is already in that order.
        if (materials.size() > 1) std::sort(run.begin(), run.end());

        const uint64_t key = keyed[a].key, setting = key % nSettings;
        const Batch proto{key / nSettings, setting < nModes, modes[setting % nModes], nullptr, 0, 0};
        for (size_t k = 0; k < run.size();) {
            Batch batch = proto;
            batch.material = materials[run[k].first];
            batch.first = plan.members.size();
            int sum = 0;
            const uint32_t group = run[k].first;
            for (; k < run.size() && run[k].first == group; ++k) {
                const Entry& e = entries[run[k].second];
                // Vertex counts of 30000, 30000 and 10000 would reach 70000 at the third, so the
                // first two close a batch and the third opens the next. The count test keeps an
                // oversized first mesh from closing an empty batch.
                if (batch.count > 0 && sum + e.vertexCount > kMaxVertices) {
                    plan.batches.push_back(batch);
                    batch.first = plan.members.size();
                    batch.count = 0;
                    sum = 0;
                }
                // The index into the component's lists is stored, not the position in entries,
                // because Start skips some objects and the two can differ.
                plan.members.push_back(e.index);
                ++batch.count;
                sum += e.vertexCount;
            }
            plan.batches.push_back(batch);
        }
        a = b;
    }
    return plan;
}

void RuntimeStaticBatcher::Start() {
    if (meshFilters.empty() || meshRenderers.empty()) {
        Log::Info("RuntimeStaticBatcher: no objects in index");
        return;
    }
    const BoxCollider* box = boundsCollider.get();
    if (!box) {
        Log::Warning("RuntimeStaticBatcher: no bounds collider");
        return;
    }
    // The box centre is offset by this component's own position; rotation and scale do not enter.
    const Bounds region(box->center() + transform()->position(), box->size());
    CellGrid grid;
    if (!MakeGrid(region, stepSize, grid)) {
        const bool positive = stepSize.x > 0 && stepSize.y > 0 && stepSize.z > 0;
        Log::Warning(positive ? "RuntimeStaticBatcher: step size too small for the region"
                              : "RuntimeStaticBatcher: step size must be above 0 on every axis");
        return;
    }
    const size_t cells = grid.count();
    allBounds.reserve(allBounds.size() + cells);
    for (size_t i = 0; i < cells; ++i) allBounds.push_back(grid.Cell(i));

    std::vector<Entry> entries;
    // The lists are read in pairs, so extra items in the longer one are ignored.
    const size_t n = std::min(meshFilters.size(), meshRenderers.size());
    entries.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const MeshFilter* filter = meshFilters[i].get();
        const MeshRenderer* renderer = meshRenderers[i].get();
        if (!filter || !renderer || !filter->sharedMesh) continue;
        // Merging these would show what is hidden, draw other slots with the first
        // material, or overflow a combined mesh.
        if (!renderer->isActiveAndEnabled() || renderer->sharedMaterials().size() > 1 ||
            filter->sharedMesh->vertexCount() > kMaxVertices)
            continue;
        entries.push_back(Entry{static_cast<int>(i), filter->transform()->position(), renderer->receiveShadows,
                                renderer->shadowCastingMode, renderer->sharedMaterial().get(),
                                filter->sharedMesh->vertexCount()});
    }
    const Plan plan = PlanBatches(entries, grid, shadowCastModes);
    // Combine disables renderers, so it runs only after all entries have been read and planned.
    for (const Batch& batch : plan.batches) Combine(batch, plan.Members(batch));
}

MeshRenderer* RuntimeStaticBatcher::Combine(const Batch& batch, std::span<const int> members) {
    std::vector<CombineInstance> instances;
    instances.reserve(members.size());
    for (int i : members) {
        MeshFilter* filter = meshFilters[i].get();
        // The matrix is taken now, so the merged copy does not follow later moves of its sources.
        instances.push_back({filter->sharedMesh, 0, filter->transform()->localToWorldMatrix()});
        meshRenderers[i]->SetEnabled(false);
    }
    GameObject* go = GameObject::Create("Renderer");
    auto mesh = std::make_shared<Mesh>();
    mesh->CombineMeshes(instances, true, true);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    // All members of a batch share one material, and a batch has at least one member, so the first
    // can supply it.
    renderer->SetSharedMaterial(meshRenderers[members.front()]->sharedMaterial());
    renderer->shadowCastingMode = batch.castMode;
    renderer->receiveShadows = batch.receiveShadows;
    go->SetActive(true);
    return renderer;
}

}  // namespace tg
