// Level scenery and warm-up: water drag, the baked lake, biome textures, the
// loop circles, the camera depth switch and the two warm-up components.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "game/BiomSelect.h"
#include "game/CircleSelect.h"
#include "game/EnableDepthBuffer.h"
#include "game/Lake.h"
#include "game/PreloadTank.h"
#include "game/PreloadTest.h"
#include "game/Water.h"
#include "platform/Log.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace tg {
namespace {

// The tests build their own objects and advance the world by hand. Where a check stands relative
// to AddComponent, SetActive and the first frame is therefore part of what it proves.
class LevelScenery : public test::GameFixture {
protected:
    // Steps the world in 0.02 second frames until the clock reaches t, which is absolute time and
    // not a duration. The 1e-9 slack stops rounding in the summed steps from adding a frame when
    // the clock stands a hair below t. A t that has already passed runs nothing.
    void RunUntil(double t) {
        while (eng::Time::timeAsDouble() + 1e-9 < t) world.Frame(0.02);
    }
    // A water volume at height 0 reaching 2 above and below it.
    eng::GameObject* MakeWater() {
        eng::GameObject* go = eng::GameObject::Create("Ditch");
        auto* box = go->AddComponent<eng::BoxCollider>();
        // The box is sized and made a trigger before Water is added, because Water builds its
        // child object from this box as soon as it is attached.
        box->SetSize({10, 4, 10});
        box->SetTrigger(true);
        go->AddComponent<Water>();
        return go;
    }
    // The body comes last, after the collider is sized and the crate is at its height. Callers can
    // then change the body's settings before the first frame sees it.
    static eng::Rigidbody* Crate(float y) {
        eng::GameObject* go = eng::GameObject::Create("Crate");
        go->transform()->SetPosition({0, y, 0});
        go->AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        return go->AddComponent<eng::Rigidbody>();
    }
};

// Being inside the trigger is not enough to be slowed. The volume reaches from -2 to 2, so the
// crate at 1.5, spanning 1.25 to 1.75, is wholly inside it and still keeps drag 0, while the one
// at -1 gets 8 and 0.5.
TEST_F(LevelScenery, WaterSlowsBodiesWhoseCentreIsUnderItsLine) {
    MakeWater();
    struct Case {
        const char* name;
        float y;
        bool kinematic, gravity;
        float drag, angular;  // before
        float wantDrag, wantAngular;
    };
    // The last row starts with drag 8 and angular drag 0.3 and keeps both. A body already at the
    // water's drag is left alone, so its angular drag does not become 0.5.
    const Case cases[] = {
        {"below", -1, false, true, 0, 0.05f, 8, 0.5f},
        {"above", 1.5f, false, true, 0, 0.05f, 0, 0.05f},
        {"kinematic", -1, true, true, 0, 0.05f, 0, 0.05f},
        {"no gravity", -1, false, false, 0, 0.05f, 0, 0.05f},
        {"drag already 8", -1, false, true, 8, 0.3f, 8, 0.3f},
    };
    // Filled in the order of the cases, since the checks below pair a body with its row by index.
    std::vector<eng::Rigidbody*> bodies;
    for (const Case& c : cases) {
        eng::Rigidbody* rb = Crate(c.y);
        rb->SetKinematic(c.kinematic);
        rb->SetUseGravity(c.gravity);
        rb->SetDrag(c.drag);
        rb->SetAngularDrag(c.angular);
        bodies.push_back(rb);
    }
    // Every crate is configured before these frames, so they all meet the water under the same
    // conditions. Just 0.04 seconds pass, which leaves the upper crate no time to sink to the
    // water line.
    world.Frame(0.02);
    world.Frame(0.02);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FLOAT_EQ(bodies[i]->drag(), cases[i].wantDrag);
        EXPECT_FLOAT_EQ(bodies[i]->angularDrag(), cases[i].wantAngular);
    }
}

TEST_F(LevelScenery, WaterMakesItsLayerObjectOfTheSameBox) {
    eng::GameObject* water = MakeWater();
    water->GetComponent<eng::BoxCollider>()->SetCenter({0, -1, 0});
    eng::GameObject* again = eng::GameObject::Create("Pond");
    // The size and centre differ from the first pond's and from each other's axes, so a layer
    // copied from the wrong box or with swapped axes would show.
    auto* own = again->AddComponent<eng::BoxCollider>();
    own->SetSize({3, 2, 1});
    own->SetCenter({0, -1, 0});
    own->SetTrigger(true);
    again->AddComponent<Water>();
    // Looked up with no frame in between: the child must exist once AddComponent returns.
    eng::Transform* layer = again->transform()->Find("waterLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->gameObject()->layer(), 4);
    auto* box = layer->gameObject()->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), eng::Vector3(3, 2, 1));
    EXPECT_EQ(box->center(), eng::Vector3(0, -1, 0));
    EXPECT_TRUE(box->isTrigger());
}

// Adding Lake sets up the camera at once, while the baking happens during the frames that follow.
// That gap is what allows land and water to be assigned after the component is added. The results
// hang under the level and not under the lake, so they outlive it.
TEST_F(LevelScenery, LakeBakesLandAndWaterUnderTheLevelAndGoes) {
    eng::Settings::Load();
    eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
    // The camera must exist and carry its tag before Lake is added, because the depth switch is
    // expected on it straight afterwards.
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<eng::Camera>();
    eng::GameObject* level = eng::GameObject::Create("Level");
    level->AddComponent<LevelContainer>();
    auto mat = eng::Material::Create("Custom/Water");
    eng::GameObject* lake = eng::GameObject::Create("Lake");
    auto skinned = [&](const char* name, eng::Vector3 at) {
        eng::GameObject* go = eng::GameObject::Create(name, lake->transform());
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<eng::SkinnedMeshRenderer>();
        r->sharedMesh = eng::Mesh::Cube(2);
        r->SetSharedMaterial(mat);
        // Set to false so that the check on the baked renderer proves the setting was carried
        // over.
        r->receiveShadows = false;
        return r;
    };
    auto* l = lake->AddComponent<Lake>();
    l->land = skinned("land mesh", {5, 0, 0});
    l->water = skinned("water mesh", {0, -1, 3});
    ASSERT_EQ(cam->GetComponent<EnableDepthBuffer>() != nullptr, true);
    EXPECT_TRUE(cam->GetComponent<EnableDepthBuffer>()->isAddByWater);
    EXPECT_TRUE(cam->depthTextureMode & eng::kDepthTextureDepth);
    // The handle turns false once the object is destroyed, which the raw pointer could not tell.
    const eng::Ref<eng::GameObject> lakeLeft(lake);
    eng::LogCapture log;
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    EXPECT_FALSE(lakeLeft);

    eng::Transform* land = level->transform()->Find("Land");
    eng::Transform* water = level->transform()->Find("Water");
    ASSERT_NE(land, nullptr);
    ASSERT_NE(water, nullptr);
    const int ground = eng::LayerMask::NameToLayer("Ground");
    EXPECT_EQ(land->gameObject()->layer(), ground);
    EXPECT_EQ(water->gameObject()->layer(), ground);
    EXPECT_EQ(land->position(), eng::Vector3(5, 0, 0));
    EXPECT_EQ(water->position(), eng::Vector3(0, -1, 3));
    EXPECT_NE(land->gameObject()->GetComponent<eng::MeshCollider>(), nullptr);
    EXPECT_FALSE(land->gameObject()->GetComponent<eng::MeshRenderer>()->receiveShadows);
    EXPECT_EQ(land->gameObject()->GetComponent<eng::MeshRenderer>()->sharedMaterial(), mat);
    auto* box = water->gameObject()->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    // The cube is 2 wide, running from -1 to 1 on z. The water's box keeps its face at z = 1 and
    // reaches 10 further the other way, to -11: length 2 + 10 = 12, centre (1 - 11) / 2 = -5.
    EXPECT_EQ(box->size(), eng::Vector3(2, 2, 12));
    EXPECT_EQ(box->center(), eng::Vector3(0, 0, -5));
    EXPECT_NE(water->gameObject()->GetComponent<Water>(), nullptr);
    EXPECT_NE(water->Find("waterLayer"), nullptr);
}

TEST_F(LevelScenery, LakeWithoutCameraOrMeshesSkipsItsSteps) {
    // Opened before Lake is added, so the two warnings counted below include anything logged while
    // it is being attached.
    eng::LogCapture log;
    eng::GameObject* lake = eng::GameObject::Create("Lake");
    lake->AddComponent<Lake>();
    const eng::Ref<eng::GameObject> lakeLeft(lake);
    world.Frame(0.02);
    world.Frame(0.02);
    // With nothing to bake the lake stays in the scene, unlike the complete lake, which removes
    // itself.
    EXPECT_TRUE(lakeLeft);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 2);
}

TEST_F(LevelScenery, DepthSwitchPlacedByHandComplainsEveryFrameAndClearsOnDestroy) {
    eng::GameObject* camGo = eng::GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<eng::Camera>();
    // Starts with another flag set, to show that the switch adds the depth flag to the mode and
    // does not overwrite it.
    cam->depthTextureMode = eng::kDepthTextureDepthNormals;
    auto* depth = camGo->AddComponent<EnableDepthBuffer>();
    EXPECT_EQ(cam->depthTextureMode, eng::kDepthTextureDepthNormals | eng::kDepthTextureDepth);
    eng::LogCapture log;
    world.RunFrames(3);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 3);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0].text, "Необходимо удалить скрипт EnableDepthBuffer с камеры");
    // The flag is read again in each frame: setting it on a running component stops the errors,
    // and the count stays at 3.
    depth->isAddByWater = true;
    world.RunFrames(2);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 3);
    eng::Object::Destroy(depth);
    world.Frame(0.02);
    // Destroying the switch sets the mode to None. The DepthNormals flag that was there beforehand
    // goes too.
    EXPECT_EQ(cam->depthTextureMode, eng::kDepthTextureNone);
}

TEST_F(LevelScenery, BiomeGivesEachMaterialItsTextureAndSkipsAShortList) {
    auto tex = [](const char* n) { return std::make_shared<eng::Texture2D>(n, 4, 4); };
    auto scenery = eng::Material::Create("Standard"), vehicles = eng::Material::Create("Standard");
    auto people = eng::Material::Create("Standard");
    const auto before = tex("before");
    people->SetMainTexture(before);
    eng::GameObject* go = eng::GameObject::Create("Biome");
    // Kept inactive while the fields are filled, because the textures are handed out on
    // activation, before any frame runs.
    go->SetActive(false);
    auto* b = go->AddComponent<BiomSelect>();
    b->selectBiom = BiomSelect::Bioms::Snow;
    b->mainMat = scenery;
    b->mainMatVehicles = vehicles;
    b->mainPeople = people;
    // The lists are indexed by biome in the order sand, grass, snow, so Snow takes index 2. The
    // people list has one entry, so index 2 lies past its end: that material keeps its old texture
    // and one warning is logged.
    b->biomTexture = {tex("sand"), tex("grass"), tex("snow")};
    b->biomTextureVehicles = {tex("v sand"), tex("v grass"), tex("v snow")};
    b->biomTexturePeople = {tex("p sand")};  // too short for Snow
    eng::LogCapture log;
    go->SetActive(true);
    EXPECT_EQ(scenery->mainTexture()->name, "snow");
    EXPECT_EQ(vehicles->mainTexture()->name, "v snow");
    EXPECT_EQ(people->mainTexture(), before);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
}

// Awake hides both circles and the next frame shows one of them by the parity of level_loop: loops
// 1 and 3 give circle_1, loop 2 gives circle_2.
TEST_F(LevelScenery, CirclesFollowTheLevelLoop) {
    for (int loop : {1, 2, 3}) {
        SCOPED_TRACE(loop);
        // A new record for each pass, put in place before the component reads the loop from it.
        MainValues::mv = std::make_unique<MainValues>();
        MainValues::mv->level_loop = loop;
        eng::GameObject* one = eng::GameObject::Create("Circle 1");
        eng::GameObject* two = eng::GameObject::Create("Circle 2");
        auto* c = eng::GameObject::Create("Circles")->AddComponent<CircleSelect>();
        c->circle_1 = one;
        c->circle_2 = two;
        c->Awake();  // fields set after creation, as the scene loader does
        EXPECT_FALSE(one->activeSelf());
        EXPECT_FALSE(two->activeSelf());
        world.Frame(0.02);
        EXPECT_EQ(one->activeSelf(), loop % 2 == 1);
        EXPECT_EQ(two->activeSelf(), loop % 2 == 0);
    }
}

TEST_F(LevelScenery, WarmUpCreatesItsTemplatesOnceAndRemovesThemAfterTwoSeconds) {
    eng::test::TempFolder assets;
    // The template file has to exist and the assets folder has to point at it before LoadTemplate
    // asks for it by its path without the extension.
    eng::test::TempFolder::Put(assets / "resources/Vfx/Puff.json", R"({"object": {"name": "Puff"}})");
    eng::Files::SetAssetsFolder(assets.Path());
    auto* p = eng::GameObject::Create("Preload")->AddComponent<PreloadTest>();
    p->preload = {eng::Resources::LoadTemplate("Vfx/Puff")};
    p->Init();
    // The repeated call must add nothing. A second puff would raise the count of transforms below
    // from 2 to 3.
    p->Init();
    EXPECT_TRUE(p->IsPreloaded());
    EXPECT_EQ(eng::FindObjectsOfType<eng::Transform>().size(), 2u);  // the component's object and one puff
    eng::GameObject* puff = eng::GameObject::Find("Puff");
    ASSERT_NE(puff, nullptr);
    // 1.9 and 2.1 bracket the two second lifetime with five frames to spare on either side, so the
    // test does not depend on the exact frame of removal.
    RunUntil(1.9);
    const eng::Ref<eng::GameObject> puffLeft(puff);
    EXPECT_TRUE(puffLeft);
    RunUntil(2.1);
    EXPECT_FALSE(puffLeft);
}

// Follows one tank through three stages: a hole in its own copy of the material after the first
// frame, a broken body by 1.05 seconds, and removal of the whole tank by 2.1.
TEST_F(LevelScenery, WarmUpTankTakesAHoleThenBreaksIntoDebris) {
    eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<eng::Camera>();
    camGo->transform()->SetPosition({0, 0, 10});
    auto main = eng::Material::Create("Custom/Tank", "Tank");
    main->SetFloat("_Glow", 2);
    auto crash = eng::Material::Create("Custom/TankCrush");
    const auto crashTex = std::make_shared<eng::Texture2D>("crash", 4, 4);
    crash->SetTexture("_CrashTex", crashTex);

    eng::GameObject* tank = eng::GameObject::Create("Preload tank");
    // Inactive until the fields are set, so that PreloadTank starts with its materials and body in
    // place.
    tank->SetActive(false);
    tank->AddComponent<eng::Rigidbody>()->SetKinematic(true);
    eng::GameObject* body = eng::GameObject::Create("Body", tank->transform());
    body->AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Cube(1);
    body->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(main);
    body->AddComponent<eng::CapsuleCollider>();
    auto* p = tank->AddComponent<PreloadTank>();
    p->mainMat = main;
    p->crashTankMaterial = crash;
    p->body = body;
    tank->SetActive(true);
    world.Frame(0.02);

    ASSERT_TRUE(p->tankMat);
    // rfind with start position 0 can match at the beginning alone, so this tests for a prefix.
    // The rest of the name is left open.
    EXPECT_EQ(p->tankMat->name.rfind("mat", 0), 0u);
    EXPECT_FLOAT_EQ(p->tankMat->GetFloat("_Glow"), 2);
    EXPECT_EQ(body->GetComponent<eng::MeshRenderer>()->sharedMaterial(), p->tankMat);
    EXPECT_EQ(p->tankMat->GetVector("_positionsHole1"), eng::Vector4(0, 0, 0.3f, 0));
    // With one hole made, the second slot holds x = -100 and holeId already stands at 2, the slot
    // after the one just used.
    EXPECT_EQ(p->tankMat->GetVector("_positionsHole2"), eng::Vector4(-100, 0, 0, 0));
    EXPECT_EQ(main->GetVector("_positionsHole1"), eng::Vector4(0, 0, 0, 0));  // the shared original untouched
    ASSERT_EQ(p->holes.size(), 1u);
    EXPECT_EQ(p->holeId, 2);

    RunUntil(1.05);
    auto* r = body->GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), p->crashMat);
    EXPECT_EQ(p->crashMat->GetTexture("_CrashTex"), crashTex);
    // The broken body gives up its capsule for a box and gets a Rigidbody of its own. The one
    // added during setup sits on the parent.
    EXPECT_EQ(body->GetComponent<eng::CapsuleCollider>(), nullptr);
    ASSERT_NE(body->GetComponent<eng::Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(body->GetComponent<eng::Rigidbody>()->mass(), 30);
    EXPECT_NE(body->GetComponent<eng::BoxCollider>(), nullptr);
    const eng::Ref<eng::GameObject> tankLeft(tank);
    EXPECT_TRUE(tankLeft);
    RunUntil(2.1);
    EXPECT_FALSE(tankLeft);
}

}  // namespace
}  // namespace tg
