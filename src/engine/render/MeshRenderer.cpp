/*
 * Answers for bounds and drawability by looking up the MeshFilter on each call, so a swapped mesh
 * counts at once; a mesh without vertices or a missing material means no geometry.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/MeshFilter.h"

namespace eng {

TG_REGISTER_COMPONENT(MeshRenderer, k) {
    k.Base("Renderer");
}

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f && f->sharedMesh ? f->sharedMesh->bounds() : Bounds{};
}

bool MeshRenderer::HasGeometry() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f && f->sharedMesh && f->sharedMesh->vertexCount() > 0 && sharedMaterial();
}

}  // namespace eng
