#pragma once
// Merges static scenery meshes into few large ones at the first frame. A box
// region is cut into cells of stepSize (x outermost, then y, then z; the last
// cell of a row may reach past the region); per cell, per shadow setting
// (receive true then false, then the cast modes in shadowCastModes order) and
// per material (in first-met list order) the listed meshes whose pivot lies in
// the cell are combined into new root objects named "Renderer", at most 65534
// vertices each, and their own renderers are switched off.
// Cells are half-open [min, max), so a pivot on a shared face is merged once.
// Left as they are: disabled renderers, renderers with several materials and
// meshes over 65534 vertices.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/math/Math.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace tg {

using namespace eng;

class RuntimeStaticBatcher : public Component {
    TG_COMPONENT(RuntimeStaticBatcher)
public:
    static constexpr int kMaxVertices = 65534;

    Ref<BoxCollider> boundsCollider;          // editor-set: the region (centre and size)
    Vector3 stepSize;                         // editor-set: cell size, each component above 0
    std::vector<Ref<MeshFilter>> meshFilters;  // editor-set
    std::vector<Ref<MeshRenderer>> meshRenderers;  // editor-set: entry i renders filter i
    std::vector<Bounds> allBounds;            // the cells, filled at the first frame
    std::vector<ShadowCastingMode> shadowCastModes;

    RuntimeStaticBatcher();
    void Start() override;

    // The cell walk: each axis's cell minimums, accumulated as min, min + step, ...
    // while below the region's maximum.
    struct CellGrid {
        Vector3 step;
        std::vector<float> xs, ys, zs;
        size_t count() const { return xs.size() * ys.size() * zs.size(); }
        // Cell i in walk order.
        Bounds Cell(size_t i) const;
        // The cell whose [min, min + step) holds p on every axis.
        bool Locate(const Vector3& p, size_t& cell) const;
    };
    // False when the walk cannot advance (a step of 0 or less, or too small to
    // move the coordinate).
    static bool MakeGrid(const Bounds& region, const Vector3& step, CellGrid& grid);

    // What batching needs of one mergeable list entry.
    struct Entry {
        int index;  // in meshFilters / meshRenderers
        Vector3 pivot;
        bool receiveShadows;
        ShadowCastingMode castMode;
        const Material* material;
        int vertexCount;
    };
    struct Batch {
        size_t cell;
        bool receiveShadows;
        ShadowCastingMode castMode;
        const Material* material;
        size_t first, count;  // its run in Plan::members
    };
    struct Plan {
        std::vector<Batch> batches;  // in output order
        std::vector<int> members;    // list indexes, each batch's in list order
        std::span<const int> Members(const Batch& b) const { return {members.data() + b.first, b.count}; }
    };
    // Every batch in output order; each entry is placed in its cell once.
    static Plan PlanBatches(std::span<const Entry> entries, const CellGrid& grid,
                            std::span<const ShadowCastingMode> modes);

private:
    // The members' meshes into one new "Renderer" object; their own renderers are
    // switched off. Returns the new renderer.
    MeshRenderer* Combine(const Batch& batch, std::span<const int> members);
};

}  // namespace tg
