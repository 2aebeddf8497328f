#pragma once
// The mesh of one box fragment cut from an object's bounds. Faces on the
// object's outer surface keep the whole box's texture layout (each face of the
// whole spans 0..1, as on Mesh::Cube); faces made by a cut carry the
// cross-section rectangle.
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace eng {

class FragmentMesh {
public:
    // `piece` lies inside `whole` (both in the object's mesh space). The
    // vertices are relative to the piece's centre. crossSectionUV is
    // (u0, v0, u1, v1).
    static std::shared_ptr<Mesh> Build(const Bounds& piece, const Bounds& whole,
                                       const Vector4& crossSectionUV);
};

}  // namespace eng
