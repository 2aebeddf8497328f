#pragma once
// Holds the mesh a renderer on the same object draws and colliders may fit to.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshFilter : public Component {
    TG_COMPONENT(MeshFilter)
public:
    std::shared_ptr<Mesh> sharedMesh;

    // This object's own copy of the shared mesh, made on first use, so edits
    // leave other users alone. Null when there is no mesh.
    std::shared_ptr<Mesh> mesh();
    // Makes m this object's own mesh (no copy is made for it later).
    void SetMesh(std::shared_ptr<Mesh> m);

private:
    std::shared_ptr<Mesh> own_;
};

}  // namespace eng
