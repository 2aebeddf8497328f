#pragma once
// Draws the MeshFilter's mesh of its object, one material per sub-mesh.
#include "engine/render/Renderer.h"

namespace eng {

class MeshFilter;

class MeshRenderer : public Renderer {
    TG_COMPONENT(MeshRenderer)
public:
    // The filter's mesh bounds (zero box without a filter or mesh).
    Bounds localBounds() const override;

protected:
    bool HasGeometry() const override;
};

}  // namespace eng
