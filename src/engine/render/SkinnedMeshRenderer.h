#pragma once
// Draws a mesh deformed by a bone hierarchy. Headless, bones carry no vertex
// weights, so the current pose is the mesh as authored: BakeMesh hands a copy
// of it, which is what debris and wrecks are built from.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

class SkinnedMeshRenderer : public Renderer {
    TG_COMPONENT(SkinnedMeshRenderer)
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    bool updateWhenOffscreen = false;

    // Fills out with the current pose (vertex streams, sub-meshes, bounds), keeping
    // out's name. Without a mesh, out is cleared and a log line names the object.
    void BakeMesh(Mesh& out) const;

    Bounds localBounds() const override;

protected:
    bool HasGeometry() const override;
};

}  // namespace eng
