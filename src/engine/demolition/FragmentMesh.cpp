#include "engine/demolition/FragmentMesh.h"

#include <cmath>

namespace eng {

namespace {

// Outward normal n and in-plane axes u, v with Cross(u, v) == -n (the corner
// order below then winds clockwise seen from outside), as Mesh::Cube lays them.
struct Face {
    Vector3 n, u, v;
    int axis;   // of n
    int uAxis;  // of u
    int vAxis;  // of v
};
constexpr Face kFaces[] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 2, 0, 1}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 2, 0, 1},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 2, 1},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0, 2, 1},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1, 0, 2},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, 1, 0, 2},
};
constexpr float kSu[] = {-1, -1, 1, 1};
constexpr float kSv[] = {-1, 1, 1, -1};

// Where p lies along the signed axis `dir` of the whole box, from -1 to 1.
float Across(const Bounds& whole, const Vector3& p, const Vector3& dir, int axis) {
    const float e = whole.extents[axis];
    if (e <= 0.0f) return 0.0f;
    return Vector3::Dot(p - whole.center, dir) / e;
}

}  // namespace

std::shared_ptr<Mesh> FragmentMesh::Build(const Bounds& piece, const Bounds& whole,
                                          const Vector4& crossSectionUV) {
    auto m = std::make_shared<Mesh>("Fragment");
    m->vertices.reserve(24);
    m->normals.reserve(24);
    m->tangents.reserve(24);
    m->uv.reserve(24);
    std::vector<int> tris;
    tris.reserve(36);
    const Vector3 e = piece.extents;
    // Cut planes are where a piece face is not on the whole's face; the tolerance
    // follows the size of the object so float noise in the cut position never
    // turns an outer face into a cut.
    const float tol = 1e-5f * Mathf::Max(1.0f, whole.extents.magnitude());
    for (const Face& f : kFaces) {
        const float side = f.n[f.axis];
        const float planeAt = piece.center[f.axis] + side * e[f.axis];
        const float outerAt = whole.center[f.axis] + side * whole.extents[f.axis];
        const bool cut = std::fabs(planeAt - outerAt) > tol;
        const int base = m->vertexCount();
        for (int i = 0; i < 4; ++i) {
            const Vector3 offset = Vector3::Scale(f.n + f.u * kSu[i] + f.v * kSv[i], e);
            m->vertices.push_back(offset);
            m->normals.push_back(f.n);
            m->tangents.push_back(Vector4(f.u, -1.0f));
            if (cut) {
                const float s = (kSu[i] + 1.0f) * 0.5f, t = (kSv[i] + 1.0f) * 0.5f;
                m->uv.push_back({Mathf::LerpUnclamped(crossSectionUV.x, crossSectionUV.z, s),
                                 Mathf::LerpUnclamped(crossSectionUV.y, crossSectionUV.w, t)});
            } else {
                const Vector3 p = piece.center + offset;
                m->uv.push_back({(Across(whole, p, f.u, f.uAxis) + 1.0f) * 0.5f,
                                 (Across(whole, p, f.v, f.vAxis) + 1.0f) * 0.5f});
            }
        }
        for (int i : {0, 1, 2, 0, 2, 3}) tris.push_back(base + i);
    }
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

}  // namespace eng
