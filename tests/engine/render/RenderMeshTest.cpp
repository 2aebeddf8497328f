/*
 * Checks mesh geometry: built-in shapes, triangle lists, OBJ reading and combining. The tests rest
 * on one winding rule, under which the cross product of a triangle's edges points out of its front
 * face, and two helpers apply it to whole meshes or single triangles. Index lists are flat, three
 * entries to a triangle, and are split into sub-meshes. No World is needed, since a Mesh is plain
 * data here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "platform/Log.h"

namespace eng {
namespace {

// t is the position of the first corner in the index list, so it advances by 3. The result is not
// normalised; callers use its direction. For corners (0,0,0), (0,1,0), (1,0,0) the edges are
// (0,1,0) and (1,0,0) and the cross product is (0,0,-1).
Vector3 FaceNormal(const Mesh& m, const std::vector<int>& tris, size_t t) {
    const Vector3& a = m.vertices[size_t(tris[t])];
    const Vector3& b = m.vertices[size_t(tris[t + 1])];
    const Vector3& c = m.vertices[size_t(tris[t + 2])];
    return Vector3::Cross(b - a, c - a);
}

// Every face of a closed primitive centred at the origin points away from it.
void ExpectFacesOutward(const Mesh& m) {
    const std::vector<int> tris = m.triangles();
    // A partial triangle would make the loop read past the end of the list. The assert leaves this
    // helper only; the calling test goes on.
    ASSERT_EQ(tris.size() % 3, 0u);
    for (size_t t = 0; t < tris.size(); t += 3) {
        const Vector3 centre = (m.vertices[size_t(tris[t])] + m.vertices[size_t(tris[t + 1])] +
                                m.vertices[size_t(tris[t + 2])]) /
                               3.0f;
        // Strictly greater than zero, so a triangle with no area fails as well as one facing
        // inward.
        EXPECT_GT(Vector3::Dot(FaceNormal(m, tris, t), centre), 0.0f)
            << m.name << " triangle " << t / 3;
    }
}

TEST(RenderMesh, PrimitivesFaceOutwardWithMatchingStreams) {
    for (const auto& m : {Mesh::Cube(2.0f), Mesh::Sphere(1.5f, 12)}) {
        SCOPED_TRACE(m->name);
        ExpectFacesOutward(*m);
        // The streams run in parallel, one entry per vertex, so a different length would leave
        // vertices without data.
        EXPECT_EQ(m->normals.size(), m->vertices.size());
        EXPECT_EQ(m->uv.size(), m->vertices.size());
        EXPECT_EQ(m->tangents.size(), m->vertices.size());
    }
    EXPECT_EQ(Mesh::Cube(2.0f)->bounds(), Bounds(Vector3::zero(), {2, 2, 2}));
    auto sphere = Mesh::Sphere(1.5f, 12);
    EXPECT_NEAR(sphere->bounds().extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(sphere->bounds().extents.y, 1.5f, 1e-5f);
    // Six faces, two triangles each, three indices per triangle.
    EXPECT_EQ(Mesh::Cube()->triangles().size(), 36u);
}

TEST(RenderMesh, QuadFacesTowardMinusZ) {
    auto q = Mesh::Quad(2.0f);
    const auto tris = q->triangles();
    ASSERT_EQ(tris.size(), 6u);
    for (size_t t = 0; t < tris.size(); t += 3) EXPECT_LT(FaceNormal(*q, tris, t).z, 0.0f);
    EXPECT_EQ(q->bounds(), Bounds(Vector3::zero(), {2, 2, 0}));
}

TEST(RenderMesh, RecalculateNormalsSmoothsSharedVertices) {
    auto q = Mesh::Quad();
    // Emptied first so that the normals checked below can come from the recalculation alone.
    q->normals.clear();
    q->RecalculateNormals();
    ASSERT_EQ(q->normals.size(), 4u);
    for (const Vector3& n : q->normals) EXPECT_EQ(n, Vector3::back());
}

TEST(RenderMesh, SetTrianglesRefusesBadListsAndGrowsSubMeshes) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    LogCapture log;
    // Each refused list logs one warning and changes nothing: sub-mesh 0 is still empty further
    // down. Three vertices allow indices 0 to 2.
    EXPECT_FALSE(m.SetTriangles({0, 1}, 0));     // not whole triangles
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}, 0));  // index past the vertices
    EXPECT_FALSE(m.SetTriangles({0, 1, -1}, 0));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
    // Setting sub-mesh 2 on a mesh with one creates the ones in between, so the count becomes 3
    // and 0 and 1 stay empty.
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}, 2));
    EXPECT_EQ(m.subMeshCount(), 3);
    EXPECT_TRUE(m.GetTriangles(0).empty());
    EXPECT_EQ(m.GetTriangles(2), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m.GetTriangles(7).empty());
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_EQ(m.subMeshCount(), 1);
}

TEST(RenderMesh, ObjFacesFanWindingTurnsAndMaterialsSplit) {
    // Sub-meshes follow the order in which material names first appear, and the second "usemtl
    // Body" goes back to sub-mesh 0. Negative indices count back from the latest vertex: with four
    // read, -4 -3 -2 means 1 2 3.
    const char* obj =
        "# a square and a triangle\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "usemtl Body\n"
        "f 1/1 2/2 3/3 4/4\n"
        "usemtl Glass\n"
        "f -4 -3 -2\n"
        "usemtl Body\n"
        "f 1 3 4\n";
    auto m = Mesh::LoadObj(obj, "square.obj");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->subMeshCount(), 2);
    EXPECT_EQ(m->GetTriangles(0).size(), 9u);  // fan of two plus the later Body face
    EXPECT_EQ(m->GetTriangles(1).size(), 3u);
    // Counter-clockwise in the file (facing +Z there) faces -Z here.
    const auto& body = m->GetTriangles(0);
    EXPECT_LT(FaceNormal(*m, body, 0).z, 0.0f);
    EXPECT_EQ(m->normals.size(), m->vertices.size());  // computed: the file has none
    EXPECT_EQ(m->bounds(), Bounds({0.5f, 0.5f, 0}, {1, 1, 0}));
}

TEST(RenderMesh, ObjBadLinesAreSkippedWithOneLogLine) {
    LogCapture log;
    auto m = Mesh::LoadObj("v 0 0 0\nv 1 0 0\nv x 1 0\nv 0 1 0\nf 1 2 3\nf 1 2 9\nbogus\n",
                           "broken.obj");
    ASSERT_TRUE(m);
    // The bad vertex, the face naming vertex 9 and the unknown keyword are the three skipped
    // lines, reported together. The good face survives.
    EXPECT_EQ(m->triangles().size(), 3u);
    EXPECT_EQ(log.Count("broken.obj"), 1);
    EXPECT_TRUE(log.Contains("3 malformed"));

    LogCapture none;
    // Vertices without a face give no mesh at all.
    EXPECT_EQ(Mesh::LoadObj("v 0 0 0\n", "empty.obj"), nullptr);
    EXPECT_TRUE(none.Contains("empty.obj"));
}

TEST(RenderMesh, CombinePlacesInstancesAndKeepsOrMergesSubMeshes) {
    auto quad = Mesh::Quad(1.0f);
    const CombineInstance parts[] = {
        {quad, 0, Matrix4x4::Translate({10, 0, 0})},
        {quad, 0, Matrix4x4::TRS({0, 5, 0}, Quaternion::Euler(0, 180, 0), {2, 2, 2})},
        {nullptr, 0, Matrix4x4::identity()},  // skipped with a log line
        {quad, 3, Matrix4x4::identity()},     // no such sub-mesh: skipped
    };
    LogCapture log;
    Mesh merged("Merged");
    merged.CombineMeshes(parts, true, true);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
    // The two usable quads give 2 x 4 vertices and 2 x 6 indices.
    EXPECT_EQ(merged.vertexCount(), 8);
    EXPECT_EQ(merged.subMeshCount(), 1);
    EXPECT_EQ(merged.triangles().size(), 12u);
    // The quad's first corner (-0.5, -0.5, 0) moved by 10 in x.
    EXPECT_EQ(merged.vertices[0], Vector3(9.5f, -0.5f, 0));
    // The turned copy's normal turns with it.
    EXPECT_NEAR(merged.normals[4].z, 1.0f, 1e-5f);
    // In x the first quad reaches 10 + 0.5. In y the second is doubled and raised by 5, so it
    // reaches 5 + 2 x 0.5 = 6.
    EXPECT_NEAR(merged.bounds().max().x, 10.5f, 1e-5f);
    EXPECT_NEAR(merged.bounds().max().y, 6.0f, 1e-5f);

    Mesh split;
    split.CombineMeshes(std::span(parts, 2), false, false);
    EXPECT_EQ(split.subMeshCount(), 2);
    // Indices of the second part are shifted by the 4 vertices that come before it.
    EXPECT_EQ(split.GetTriangles(1)[0], 4 + quad->GetTriangles(0)[0]);
    EXPECT_EQ(split.vertices[4], quad->vertices[0]);  // matrices ignored
}

TEST(RenderMesh, CombineWithAMirrorKeepsFacesOutward) {
    auto cube = Mesh::Cube(1.0f);
    // Mirroring x flips the winding: corners (0,0,0), (0,1,0), (1,0,0) give a normal along -Z, but
    // with the last at (-1,0,0) it is +Z. The corner order must be swapped to keep the front side.
    const CombineInstance mirrored[] = {{cube, 0, Matrix4x4::Scale({-1, 1, 1})}};
    Mesh m;
    m.CombineMeshes(mirrored);
    ExpectFacesOutward(m);
}

}  // namespace
}  // namespace eng
