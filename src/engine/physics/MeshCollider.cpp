/*
 * Copies a mesh's vertices and triangles, checks them, and builds either a convex hull or a
 * triangle mesh shape for Bullet. The triangle mesh shape points into this object's own arrays, so
 * data changes go through Assign, which takes the shape down first and rebuilds it last. The
 * unscaled hull points are cached and reused across scales. ClosestPoint works on the same data,
 * testing triangles one by one or running Bullet's distance solver on the hull.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/scene/Assets.h"
#include "engine/physics/BulletConvert.h"
#include "engine/render/Mesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"

namespace eng {

// BuildShape passes sizeof(Vector3) as the vertex stride and the address of the first x, so
// padding or extra members would break that layout.
static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are handed to Bullet as packed floats");

TG_REGISTER_COMPONENT(MeshCollider, k) {
    k.FieldFn("convex", [](MeshCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        bool v = false;
        if (!FieldCodec<bool>::Read(j, v, ctx)) return false;
        c.SetConvex(v);
        return true;
    });
    k.FieldFn("isTrigger", [](MeshCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        bool v = false;
        if (!FieldCodec<bool>::Read(j, v, ctx)) return false;
        c.SetTrigger(v);
        return true;
    });
    k.FieldFn("mesh", [](MeshCollider& c, const nlohmann::json& j, FieldContext& ctx) {
        std::shared_ptr<Mesh> mesh;
        if (!FieldCodec<std::shared_ptr<Mesh>>::Read(j, mesh, ctx)) return false;
        c.SetMesh(std::move(mesh));
        return true;
    });
}

namespace {
// Hulls of more points than this are reduced before Bullet sees them.
constexpr size_t kMaxHullPoints = 64;

// Finds which region of the triangle p projects into, trying corners and edges before the face.
// The d values are projections of p, seen from each corner, onto the two edges leaving a. For a =
// (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,1,3), vb and vc are 64 and va is 128, so the result
// is a + ab/4 + ac/4 = (1,1,0).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // Edge ab: with the same triangle and p = (1,-2,0), d1 is 4 and d3 is -12, so the point lies
    // 4/16 of the way along, at (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}
}  // namespace

MeshCollider::MeshCollider() = default;

// Members of this class are destroyed before the base destructor runs, so the removal made there
// would come too late for the arrays.
MeshCollider::~MeshCollider() {
    // The built shape points into the mesh data below.
    BeginShapeChange();
}

void MeshCollider::SetConvex(bool on) {
    if (on == convex_) return;
    convex_ = on;
    ShapeChanged();
}

// Takes copies, so later edits to the Mesh are not seen until it is set again.
void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    if (mesh) {
        vertices = mesh->vertices;
        triangles = mesh->triangles();
    }
    Assign(std::move(vertices), std::move(triangles), std::move(mesh));
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    Assign(std::move(vertices), std::move(triangles), nullptr);
}

// The order matters: the Bullet shape must be gone before the arrays it reads are replaced, and
// the rebuild must see the new ones.
void MeshCollider::Assign(std::vector<Vector3> vertices, std::vector<int> triangles, std::shared_ptr<Mesh> mesh) {
    BeginShapeChange();
    DropBulletData();
    mesh_ = std::move(mesh);
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    EndShapeChange();
}

void MeshCollider::DropBulletData() {
    meshData_.reset();
    scaledVertices_.clear();
    // The cached hull belongs to the old vertices; left in place, BuildShape would reuse it for
    // the new mesh.
    hull_.clear();
}

bool MeshCollider::CheckMesh(std::string& why) const {
    if (mesh_ && !mesh_->readable) {
        why = "has a mesh '" + mesh_->name + "' whose vertices cannot be read";
        return false;
    }
    // Returns false with why left empty, which sets a collider with no mesh apart from one with
    // bad data.
    if (triangles_.empty() && vertices_.empty()) return false;  // no mesh yet: nothing to report
    if (triangles_.empty()) {
        why = "has a mesh without triangles";
        return false;
    }
    if (triangles_.size() % 3 != 0) {
        why = "has a triangle list whose length is not a multiple of 3";
        return false;
    }
    // ClosestPoint and Bullet index the vertices with these values directly, so each must be in
    // range beforehand.
    for (int i : triangles_)
        if (i < 0 || size_t(i) >= vertices_.size()) {
            why = "has a triangle index " + std::to_string(i) + " outside the vertex list";
            return false;
        }
    for (const Vector3& v : vertices_)
        if (!AllFinite(v)) {
            why = "has a vertex that is not a number";
            return false;
        }
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool asConvex, std::string& why) {
    if (!CheckMesh(why)) return nullptr;
    // The product is zero as soon as one axis is, which would flatten the mesh.
    if (!(std::fabs(scale.x * scale.y * scale.z) > 0)) {
        why = "is scaled to nothing by " + scale.ToString();
        return nullptr;
    }
    if (asConvex) {
        if (hull_.empty()) {
            std::vector<float> points;
            points.reserve(vertices_.size() * 3);
            for (const Vector3& v : vertices_) points.insert(points.end(), {v.x, v.y, v.z});
            btConvexHullShape all(points.data(), int(vertices_.size()), 3 * sizeof(float));
            // If the reduction fails or yields no points, the full vertex list stays in use.
            if (vertices_.size() > kMaxHullPoints) {
                btShapeHull reduced(&all);
                if (reduced.buildHull(all.getMargin()) && reduced.numVertices() > 0) {
                    points.clear();
                    for (int i = 0; i < reduced.numVertices(); ++i) {
                        const btVector3& v = reduced.getVertexPointer()[i];
                        points.insert(points.end(), {v.x(), v.y(), v.z()});
                    }
                }
            }
            hull_ = std::move(points);
        }
        auto hull = std::make_unique<btConvexHullShape>(hull_.data(), int(hull_.size() / 3), 3 * sizeof(float));
        hull->setMargin(0.01f);
        // Scaling is applied to the shape and not to hull_, so a scale change needs no new hull.
        hull->setLocalScaling(ToBt(scale));
        return hull;
    }
    // The scale goes into the vertices: Bullet sweeps scaled meshes triangle by
    // triangle over the whole swept box, unscaled ones through their tree.
    scaledVertices_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) scaledVertices_[i] = Vector3::Scale(vertices_[i], scale);
    // Bullet keeps pointers to both arrays without copying them, so neither may be resized while
    // the shape lives. Element 0 exists because CheckMesh passed a non-empty triangle list whose
    // indices are all in range.
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(int(triangles_.size() / 3), triangles_.data(),
                                                             int(3 * sizeof(int)), int(scaledVertices_.size()),
                                                             &scaledVertices_[0].x, int(sizeof(Vector3)));
    return std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}

Vector3 MeshCollider::ClosestPoint(const Vector3& position) const {
    std::string why;
    if (!CheckMesh(why)) return position;
    const Transform* t = transform();
    const Rigidbody* rb = attachedRigidbody();
    // hull_ stays empty until a convex shape has been built; until then the triangles answer
    // instead.
    if (WantsTriangleMesh(rb && !rb->isKinematic()) || hull_.empty()) {
        Vector3 best = position;
        float bestSq = Mathf::Infinity;
        for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
            const Vector3 a = t->TransformPoint(vertices_[size_t(triangles_[i])]);
            const Vector3 b = t->TransformPoint(vertices_[size_t(triangles_[i + 1])]);
            const Vector3 c = t->TransformPoint(vertices_[size_t(triangles_[i + 2])]);
            const Vector3 q = ClosestOnTriangle(position, a, b, c);
            const float d = (q - position).sqrMagnitude();
            if (d < bestSq) {
                bestSq = d;
                best = q;
            }
        }
        return best;
    }
    btConvexHullShape hull(hull_.data(), int(hull_.size() / 3), 3 * sizeof(float));
    // No margin, so that distances are measured to the hull itself and not to a padded surface.
    hull.setMargin(0);
    hull.setLocalScaling(ToBt(t->lossyScale()));
    // A sphere of radius zero stands for the query point. It is the detector's first shape, so the
    // point reported on the second shape lies on the hull.
    btSphereShape point(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&point, &hull, &simplex, &epa);
    btDiscreteCollisionDetectorInterface::ClosestPointInput in;
    in.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(position));
    in.m_transformB = ToBt(t->position(), t->rotation());
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    // A zero or negative distance means the position touches the hull or is inside it.
    if (!out.m_hasResult || out.m_distance <= 0) return position;
    return FromBt(out.m_pointInWorld);
}

}  // namespace eng
