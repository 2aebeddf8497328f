/*
 * Exercises a database that gathers the world-space triangles of listed scene objects into an
 * octree, spread over several frames, and the raycasts that query it. Small generated meshes go
 * into a database component, frames are run until it has filled, and then rays or mouse clicks are
 * checked against known positions. The latest database is reached through a static singleton, so
 * the tests also cover what remains when one of two is destroyed. Frames must run before a query,
 * because the octree does not exist until the first one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battlefield/QelObjectDictionary.h"
#include "battlefield/QelRaycast.h"
#include "battlefield/Test.h"
#include "engine/render/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace tg {
namespace {

// One triangle facing a ray along +z, `count` times over at z = 0, 1, 2, ...
std::shared_ptr<Mesh> Triangles(int count) {
    // Triangles share no vertices: number i owns indices 3i to 3i + 2, so the second uses 3, 4 and
    // 5 at z = 1. The uv list grows in step with the vertices.
    auto m = std::make_shared<Mesh>();
    std::vector<int> tris;
    for (int i = 0; i < count; ++i) {
        const float z = static_cast<float>(i);
        m->vertices.insert(m->vertices.end(), {{0, 0, z}, {0, 1, z}, {1, 0, z}});
        m->uv.insert(m->uv.end(), {{0, 0}, {0, 1}, {1, 0}});
        tris.insert(tris.end(), {3 * i, 3 * i + 1, 3 * i + 2});
    }
    m->SetTriangles(tris);
    return m;
}

// A null mesh leaves the object without a MeshFilter, which is one of the cases the database has
// to skip.
GameObject* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    if (mesh) go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    return go;
}

class QelObjectDictionaryTest : public ::testing::Test {
protected:
    // Activation comes last so that the component starts with its list and bounds in place. The
    // box is given by centre and size, so it runs from -32 to 32 on each axis, and the test meshes
    // lie inside it.
    QelObjectDictionary* Database(std::vector<Ref<GameObject>> objects) {
        GameObject* go = GameObject::Create("Database");
        go->SetActive(false);  // fields first, as a scene file sets them
        auto* d = go->AddComponent<QelObjectDictionary>();
        d->gameObjects = std::move(objects);
        d->bounds = Bounds({0, 0, 0}, {64, 64, 64});
        go->SetActive(true);
        return d;
    }
    World world;
    LogCapture log;
};

TEST_F(QelObjectDictionaryTest, FillsOverFramesSkippingWhatItCannotIndex) {
    QelObjectDictionary* d = Database({
        MeshObject("a", Triangles(2), {5, 5, 5}),
        MeshObject("b", Triangles(1), {-5, 5, 5}),  // index 1: a one-frame pause follows
        nullptr,
        MeshObject("Rock Combined Mesh", Triangles(4), {0, 0, 0}),
        MeshObject("no filter", nullptr, {0, 0, 0}),
        MeshObject("c", Triangles(3), {5, -5, 5}),
    });
    EXPECT_EQ(QelObjectDictionary::singleton.get(), d);
    EXPECT_EQ(QelObjectDictionary::GetOctree(), nullptr);  // built at the first frame

    world.Frame(1.0 / 60);
    ASSERT_NE(QelObjectDictionary::GetOctree(), nullptr);
    // The first frame indexes a and b, 2 + 1 = 3. After the pause c adds 3 more for a total of 6;
    // the combined mesh would have made it 10.
    EXPECT_EQ(QelObjectDictionary::GetTriangleCount(d->octree.get()), 3);
    EXPECT_FALSE(log.Contains("Created Database"));

    world.Frame(1.0 / 60);
    EXPECT_EQ(QelObjectDictionary::GetTriangleCount(d->octree.get()), 6);
    EXPECT_EQ(log.Count("Created Database"), 1);
    EXPECT_TRUE(log.Contains("Total Indexed Triangles: 6"));

    // Triangles are in world space: c's middle one sits at z = 5 + 1.
    QelRaycastHit hit;
    // The ray passes 0.2 right of and 0.2 above c's corner, inside its triangles at z = 5, 6 and
    // 7. The nearest one counts, hence distance 5.
    ASSERT_TRUE(QelRaycast::Raycast(Ray({5.2f, -4.8f, 0}, {0, 0, 1}), hit));
    EXPECT_FLOAT_EQ(hit.distance, 5);
    EXPECT_EQ(hit.transform->gameObject()->name(), "c");
}

TEST_F(QelObjectDictionaryTest, MissingTextureCoordinatesReadAsZero) {
    auto mesh = Triangles(1);
    mesh->uv = {{0.5f, 0.5f}};  // only the first corner has one
    GameObject* go = MeshObject("short uv", mesh, {0, 0, 0});
    const std::vector<Triangle> tris = QelObjectDictionary::GetTriangles(go);
    ASSERT_EQ(tris.size(), 1u);
    EXPECT_EQ(tris[0].uv_pt0, Vector2(0.5f, 0.5f));
    EXPECT_EQ(tris[0].uv_pt1, Vector2::zero());
    EXPECT_EQ(tris[0].uv_pt2, Vector2::zero());
}

TEST_F(QelObjectDictionaryTest, DestroyingOneOfTwoDatabasesDestroysOnlyItself) {
    QelObjectDictionary* older = Database({MeshObject("a", Triangles(1), {1, 1, 1})});
    QelObjectDictionary* newer = Database({MeshObject("b", Triangles(1), {2, 2, 2})});
    world.RunFrames(2);
    // These references turn false once their object is destroyed, so they can be tested afterwards
    // where a raw pointer could not.
    Ref<QelObjectDictionary> olderRef(older), newerRef(newer);
    ASSERT_EQ(QelObjectDictionary::singleton.get(), newer);

    // Emptied so that lines[0] is the first line written by the teardown and not one left from
    // filling.
    log.Clear();
    Object::Destroy(older->gameObject());
    world.Frame(1.0 / 60);
    EXPECT_FALSE(olderRef);
    ASSERT_TRUE(newerRef);
    EXPECT_EQ(QelObjectDictionary::GetOctree(), newer->octree.get());
    QelRaycastHit hit;
    // At (2.2, 2.2) the ray lies outside the older database's triangle, which starts at (1, 1), so
    // a hit can come only from the newer one.
    EXPECT_TRUE(QelRaycast::Raycast(Ray({2.2f, 2.2f, 0}, {0, 0, 1}), hit));
    const auto lines = log.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].text.rfind("Mem Before Clear: ", 0), 0u);
    EXPECT_EQ(lines[1].text, "Total Nodes Cleared: 4681");
    EXPECT_EQ(lines[2].text.rfind("Mem After Clear: ", 0), 0u);

    Object::Destroy(newer->gameObject());
    world.Frame(1.0 / 60);
    EXPECT_EQ(QelObjectDictionary::GetOctree(), nullptr);
    EXPECT_FALSE(QelRaycast::Raycast(Ray({2.2f, 2.2f, 0}, {0, 0, 1}), hit));
    // `hit` still held the earlier result at distance 2, so 0 shows that a miss resets it.
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(QelObjectDictionaryTest, ProbeColoursTheClickedMeshRedOrLogsAMiss) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->SetPixelSize(200, 200);
    GameObject* quad = MeshObject("quad", Mesh::Quad(2), {0, 0, 10});
    auto shared = Material::Create(Material::kDefaultShader, "ground");
    auto* renderer = quad->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    Database({quad});
    GameObject::Create("probe")->AddComponent<tg::Test>();
    // Gives the database time to fill; a click before that would find no triangles.
    world.RunFrames(2);

    InputInjector::MouseDown(0, {190, 190});  // beside the quad
    world.Frame(1.0 / 60);
    EXPECT_EQ(log.Count("miss"), 1);
    // The button is released and a frame run so that the next MouseDown counts as a new press.
    InputInjector::MouseUp(0);
    world.Frame(1.0 / 60);

    InputInjector::MouseDown(0, {100, 100});  // its centre
    world.Frame(1.0 / 60);
    // material() is the renderer's own copy, so the colour change stays off other users of the
    // shared material.
    EXPECT_EQ(renderer->material()->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(shared->color(), Color::white());  // the shared one is left alone
    EXPECT_EQ(log.Count("miss"), 1);
}

TEST_F(QelObjectDictionaryTest, SceneDataSetsTheRootBoxByCentreAndSize) {
    // A stand-alone context for reading a field: deferred work runs at once, object references
    // resolve to null and errors are dropped, leaving the return value as the sign of failure.
    struct NoFile : FieldContext {
        void Defer(std::function<void()> fn) override { fn(); }
        GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
        void Error(const std::string&) override {}
    } ctx;
    const ComponentKind* kind = ComponentRegistry::Find("QelObjectDictionary");
    ASSERT_NE(kind, nullptr);
    const FieldInfo* field = kind->FindField("bounds");
    ASSERT_NE(field, nullptr);
    QelObjectDictionary* d = Database({});
    EXPECT_TRUE(field->read(*d, nlohmann::json::parse(R"({"center": [1, 2, 3], "size": [32, 16, 8]})"), ctx));
    EXPECT_EQ(d->bounds, Bounds({1, 2, 3}, {32, 16, 8}));
    // A box without its size is refused, and so is a bare array in place of an object.
    EXPECT_FALSE(field->read(*d, nlohmann::json::parse(R"({"center": [1, 2, 3]})"), ctx));
    EXPECT_FALSE(field->read(*d, nlohmann::json::parse("[1, 2, 3]"), ctx));
}

}  // namespace
}  // namespace tg
