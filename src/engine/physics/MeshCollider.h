#pragma once
// A collider from a triangle mesh: a static triangle mesh, or its convex hull
// when marked convex or when it belongs to a non-kinematic rigid body (moving
// triangle meshes are not simulated). The mesh is copied when set.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;
class btVector3;

namespace eng {

class Mesh;

class MeshCollider : public Collider {
    TG_COMPONENT(MeshCollider)
public:
    MeshCollider();
    ~MeshCollider() override;

    bool convex() const { return convex_; }
    void SetConvex(bool on);
    // Vertices and every sub-mesh's triangles; null clears.
    void SetMesh(std::shared_ptr<Mesh> mesh);
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }

    // On a triangle mesh: the nearest point of its surface.
    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool asConvex, std::string& why) override;
    bool WantsTriangleMesh(bool onDynamicBody) const override { return !convex_ && !onDynamicBody; }

private:
    void Assign(std::vector<Vector3> vertices, std::vector<int> triangles, std::shared_ptr<Mesh> mesh);
    bool CheckMesh(std::string& why) const;
    void DropBulletData();

    bool convex_ = false;
    std::shared_ptr<Mesh> mesh_;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    // What the built triangle mesh points into (vertices at the built scale).
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    std::vector<Vector3> scaledVertices_;
    std::vector<float> hull_;  // hull points, xyz, unscaled; built on first use
};

}  // namespace eng
