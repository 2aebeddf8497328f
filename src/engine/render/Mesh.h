#pragma once
// Triangle mesh data: vertex streams, sub-meshes (one triangle index list per
// material slot) and bounds. A mesh is an asset, not a component: renderers,
// colliders and raycasters share it through std::shared_ptr<Mesh>.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Math.h"

namespace eng {

class Mesh;

// One piece of a CombineMeshes call: a mesh's sub-mesh placed by a matrix.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color> colors;
    // Triangle index lists, three indices a triangle; at least one (possibly empty).
    std::vector<std::vector<int>> subMeshes{std::vector<int>{}};
    // False once the mesh was uploaded without a CPU copy; tools that read the
    // vertices (fracture, mesh colliders) check it.
    bool readable = true;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    // Grows with empty lists or drops the last ones; at least 1.
    void SetSubMeshCount(int count);

    // Every sub-mesh's triangles, in sub-mesh order.
    std::vector<int> triangles() const;
    // Replaces everything with one sub-mesh.
    void SetTriangles(std::vector<int> tris);
    // Empty (with a log line) for an index out of range.
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Grows the sub-mesh count when needed. Indices outside the vertex list or a
    // count that is not a multiple of 3 are refused with a log line.
    bool SetTriangles(std::vector<int> tris, int subMesh);

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    // Box around every vertex (zero box for an empty mesh).
    void RecalculateBounds();
    // Area-weighted smooth normals from the triangles.
    void RecalculateNormals();
    // Drops every vertex stream and triangle; keeps the name.
    void Clear();

    // Primitives centred at the origin, with normals, uv and bounds.
    static std::shared_ptr<Mesh> Cube(float size = 1.0f);
    // Unit quad in the XY plane facing -Z (toward a camera at the origin looking +Z).
    static std::shared_ptr<Mesh> Quad(float size = 1.0f);
    // UV sphere; segments around (>= 3), half as many rings (>= 2).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16);

    // Wavefront OBJ text: v, vn, vt, f (polygons fanned, negative indices, v/vt/vn
    // forms), each distinct "usemtl" name its own sub-mesh. Malformed lines are skipped
    // with one log line naming `sourceName`; nullptr only when nothing usable is left.
    static std::shared_ptr<Mesh> LoadObj(std::string_view text,
                                         std::string_view sourceName = "obj");

    // {"name", "vertices": [[x,y,z], ...], "normals", "uv", "uv2", "colors",
    // "triangles": [...] or "subMeshes": [[...], ...]}. Normals are computed when
    // absent. Bad members are logged naming `source`; nullptr when no triangle is left.
    static std::shared_ptr<Mesh> LoadFromDescription(const nlohmann::json& j,
                                                     std::string_view source);

    // Merges the instances into this mesh (replacing its content). With
    // mergeSubMeshes all triangles land in one sub-mesh, else one sub-mesh per
    // instance. With useMatrices each instance is placed by its transform
    // (normals and tangents by the inverse transpose). Null meshes are skipped.
    void CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true,
                       bool useMatrices = true);

private:
    Bounds bounds_;
};

}  // namespace eng
