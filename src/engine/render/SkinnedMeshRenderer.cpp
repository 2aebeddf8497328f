/*
 * Supplies the mesh side of a skinned renderer: the base class asks HasGeometry and localBounds
 * when it decides visibility, and BakeMesh copies the shared mesh into one the caller owns.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectPath.h"
#include "platform/Log.h"

namespace eng {

TG_REGISTER_COMPONENT(SkinnedMeshRenderer, k) {
    k.Base("Renderer");
    k.Field("mesh", &SkinnedMeshRenderer::sharedMesh);
    k.Field("bones", &SkinnedMeshRenderer::bones);
    k.Field("rootBone", &SkinnedMeshRenderer::rootBone);
    k.Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    // Saved first because the assignment below overwrites the name along with everything else.
    std::string keep = out.name;
    if (!sharedMesh) {
        Log::Warning("SkinnedMeshRenderer on '" + ObjectPath(this) + "': no mesh to bake");
        out.Clear();
        return;
    }
    out = *sharedMesh;
    out.name = std::move(keep);
    // Set on the copy whatever the shared mesh says, so the baked mesh is marked readable even
    // when its source is not.
    out.readable = true;
    out.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::localBounds() const {
    return sharedMesh ? sharedMesh->bounds() : Bounds{};
}

bool SkinnedMeshRenderer::HasGeometry() const {
    // Slot 0 must hold a material; one in a later slot alone does not count.
    return sharedMesh && sharedMesh->vertexCount() > 0 && sharedMaterial();
}

}  // namespace eng
