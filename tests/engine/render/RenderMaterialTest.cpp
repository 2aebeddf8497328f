/*
 * Checks the data that renderers hold: materials and their copies, property blocks, bounds,
 * visibility, line points, meshes and quality settings. Much of it turns on shared versus own
 * data, where several renderers may point at one material or mesh and the first call to
 * material(), materials() or mesh() makes a private copy that later calls return. The visibility
 * test changes one condition at a time on the same object. Nothing is drawn; the tests read state
 * back from the components in the fixture's World.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace eng {
namespace {

// Objects and components are created in the current World, so one must exist for the whole test.
class RenderMaterialTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(RenderMaterialTest, UnsetPropertiesReadAsShaderDefaults) {
    auto m = Material::Create("Custom/Tank", "Body");
    EXPECT_EQ(m->shaderName, "Custom/Tank");
    EXPECT_FALSE(m->HasProperty("_Emission"));
    // Reading an unset property gives a neutral value and does not create it: 0 for a float, white
    // for the colour, null for a texture, scale one and offset zero.
    EXPECT_EQ(m->GetFloat("_Emission"), 0.0f);
    EXPECT_EQ(m->color(), Color::white());
    EXPECT_EQ(m->mainTexture(), nullptr);
    EXPECT_EQ(m->GetTextureScale("_Noise"), Vector2::one());
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2::zero());

    auto tex = std::make_shared<Texture2D>("Crash", 256, 128);
    m->SetFloat("_Emission", 0.5f);
    m->SetTexture("_CrashTex", tex);
    m->SetTextureScale("_Noise", {2, 3});
    m->SetMainTextureOffset({0.25f, 0});
    m->SetVector("_positionsHole1", {1, 2, 3, 0});
    EXPECT_TRUE(m->HasProperty("_Emission"));
    EXPECT_EQ(m->GetFloat("_Emission"), 0.5f);
    EXPECT_EQ(m->GetTexture("_CrashTex"), tex);
    EXPECT_EQ(m->GetTextureScale("_Noise"), Vector2(2, 3));
    // The main texture's offset is kept apart from the _Noise scale set above; each texture name
    // has its own scale and offset.
    EXPECT_EQ(m->mainTextureOffset(), Vector2(0.25f, 0));
    EXPECT_EQ(m->GetVector("_positionsHole1"), Vector4(1, 2, 3, 0));

    // "From its shader": same shader, none of the properties.
    auto fresh = Material::Create(m->shaderName);
    EXPECT_FALSE(fresh->HasProperty("_Emission"));
}

TEST_F(RenderMaterialTest, OwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
    auto shared = Material::Create("Standard", "Shield");
    shared->SetColor({0, 0, 1, 1});
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first call copies the shared material and puts the copy in the slot, which is why
    // sharedMaterial() returns the copy from then on.
    auto own = a->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Shield (Instance)");
    EXPECT_EQ(a->material(), own);  // the same copy on later calls
    EXPECT_EQ(a->sharedMaterial(), own);
    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(shared->color(), Color(0, 0, 1, 1));
    // The second renderer still points at the original, so recolouring the copy must not show
    // here.
    EXPECT_EQ(b->sharedMaterial()->color(), Color(0, 0, 1, 1));

    // A new shared material replaces the copy; the next material() copies again.
    a->SetSharedMaterial(shared);
    // The old copy is still held by own, so a different pointer means a new copy was made, and its
    // blue colour shows it came from the shared material and not from the red one.
    EXPECT_NE(a->material(), own);
    EXPECT_EQ(a->material()->color(), Color(0, 0, 1, 1));

    // A material set as the renderer's own is not copied.
    auto mine = Material::Create("Standard", "Mine");
    b->SetMaterial(mine);
    EXPECT_EQ(b->material(), mine);
}

TEST_F(RenderMaterialTest, MaterialsCopiesEverySlot) {
    auto m0 = Material::Create("Standard", "A"), m1 = Material::Create("Standard", "B");
    auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({m0, m1, nullptr});
    // Each filled slot gets its own copy and the empty slot stays null, so indices still match.
    // The second call returns the same pointers, not further copies.
    auto own = r->materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[1]->name, "B (Instance)");
    EXPECT_EQ(own[2], nullptr);
    EXPECT_EQ(r->materials(), own);
}

TEST_F(RenderMaterialTest, PropertyBlockIsPerRenderer) {
    auto* r = GameObject::Create("bar")->AddComponent<MeshRenderer>();
    EXPECT_FALSE(r->HasPropertyBlock());
    MaterialPropertyBlock block;
    // Reading first, changing one value and setting the block back keeps values already on the
    // renderer. Here there are none, so the block starts empty.
    r->GetPropertyBlock(block);
    block.SetFloat("_Fill", 0.4f);
    r->SetPropertyBlock(block);
    block.SetFloat("_Fill", 0.9f);  // the renderer keeps its own copy
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_TRUE(r->HasPropertyBlock());
    EXPECT_FLOAT_EQ(read.GetFloat("_Fill"), 0.4f);
    EXPECT_FALSE(read.HasColor("_Color"));
}

TEST_F(RenderMaterialTest, BoundsFollowTheObjectAndVisibilityTheCamera) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition({0, 0, 10});
    go->transform()->SetLocalScale({2, 1, 1});
    go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Cube(1.0f);
    auto* r = go->AddComponent<MeshRenderer>();
    // A cube of side 1 scaled by (2, 1, 1) and moved to z = 10. The second Bounds argument is the
    // full size, not the half size.
    EXPECT_EQ(r->bounds(), Bounds({0, 0, 10}, {2, 1, 1}));
    EXPECT_FALSE(r->isVisible());  // no material, no camera
    // With a material but still no camera the object stays invisible, which separates the two
    // conditions.
    r->SetSharedMaterial(Material::Create("Standard"));
    EXPECT_FALSE(r->isVisible());
    GameObject* camGo = GameObject::Create("cam");
    // The camera sits at the origin looking along +Z, so the box 10 units ahead is in view.
    camGo->AddComponent<Camera>()->SetPixelSize(100, 100);
    EXPECT_TRUE(r->isVisible());
    // Clears bit 0, the layer the box is on by default. The -1 below sets every bit again, so the
    // next check depends on the shadow mode alone.
    camGo->GetComponent<Camera>()->cullingMask = ~(1 << 0);
    EXPECT_FALSE(r->isVisible());  // its layer is not drawn
    camGo->GetComponent<Camera>()->cullingMask = -1;
    r->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
    EXPECT_FALSE(r->isVisible());
    r->shadowCastingMode = ShadowCastingMode::On;
    // Half a turn about Y points the camera along -Z, leaving the box behind it.
    camGo->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_FALSE(r->isVisible());
}

TEST_F(RenderMaterialTest, LinePositionsAndWidths) {
    GameObject* go = GameObject::Create("Laser");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 1, 0});
    line->SetPosition(1, {0, 1, 20});
    LogCapture log;
    // With a count of 2 the valid indices are 0 and 1. Index 2 is logged with the object's name
    // and ignored; it does not grow the line.
    line->SetPosition(2, {5, 5, 5});
    EXPECT_TRUE(log.Contains("Laser"));
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 1, 20));
    line->startWidth = 0.2f;
    line->endWidth = 0.0f;
    // Width runs linearly from start to end: halfway between 0.2 and 0 is 0.1.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.1f);
    go->transform()->SetPosition({0, 0, 5});
    EXPECT_EQ(line->bounds(), Bounds({0, 1, 10}, {0, 0, 20}));  // world points stay put
    line->useWorldSpace = false;
    // In local space the object's z = 5 is added to the points, moving the centre from z = 10 to
    // 15. The size stays (0, 0, 20), so width is not part of the bounds.
    EXPECT_EQ(line->bounds(), Bounds({0, 1, 15}, {0, 0, 20}));
}

TEST_F(RenderMaterialTest, BakeGivesTheMeshOrLogsWithoutOne) {
    GameObject* go = GameObject::Create("Soldier");
    auto* skin = go->AddComponent<SkinnedMeshRenderer>();
    Mesh baked("Baked");
    LogCapture log;
    skin->BakeMesh(baked);
    // Without a mesh the target is left empty and the log names the object.
    EXPECT_TRUE(log.Contains("Soldier"));
    EXPECT_EQ(baked.vertexCount(), 0);
    skin->sharedMesh = Mesh::Cube(1.0f);
    skin->BakeMesh(baked);
    EXPECT_EQ(baked.name, "Baked");
    // Six faces with four corners each: corners are not shared between faces, so each face can
    // have its own normal. Baking replaces the geometry but keeps the target's name.
    EXPECT_EQ(baked.vertexCount(), 24);
    EXPECT_EQ(baked.bounds(), skin->sharedMesh->bounds());
}

TEST_F(RenderMaterialTest, MeshFilterCopiesTheSharedMeshOnFirstEdit) {
    auto* f = GameObject::Create("rock")->AddComponent<MeshFilter>();
    EXPECT_EQ(f->mesh(), nullptr);
    auto shared = Mesh::Cube();
    f->sharedMesh = shared;
    // The copy is made on this first call, before the edit, so writing to a vertex cannot reach
    // the shared mesh.
    auto own = f->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(f->mesh(), own);
    own->vertices[0] = {9, 9, 9};
    EXPECT_NE(shared->vertices[0], Vector3(9, 9, 9));
}

TEST_F(RenderMaterialTest, QualityBelongsToTheWorld) {
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
    QualitySettings::SetShadows(ShadowQuality::Disable);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
    {
        World next;  // a fresh world starts from the defaults
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
        // Changed in the inner world only; the outer world's Disable must be back after the block.
        QualitySettings::SetShadows(ShadowQuality::HardOnly);
    }
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
}

}  // namespace
}  // namespace eng
