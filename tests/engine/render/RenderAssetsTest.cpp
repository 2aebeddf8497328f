/*
 * Checks that assets load from files under a temporary folder, are cached per World, and can be
 * named by path in component fields. The fixture writes a small set of good and deliberately bad
 * files, then points Files at that folder, so the tests run against real parsing and path lookup.
 * Loads go through Assets::Load, and the field tests call a registered field's reader directly
 * with a context that records errors. Log captures have to exist before the load whose lines they
 * count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/render/Sprite.h"
#include "engine/core/World.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Collects what a scene file's reader would report.
class RecordingContext : public FieldContext {
public:
    // Messages are kept in order, so a test can check both how many there were and what they name.
    std::vector<std::string> errors;
    // Deferred work is stored but not run in these tests. Asset fields are checked straight after
    // read, so they must be filled in without waiting for it.
    std::vector<std::function<void()>> deferred;
    void Defer(std::function<void()> fn) override { deferred.push_back(std::move(fn)); }
    GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
    void Error(const std::string& message) override { errors.push_back(message); }
};

// The folder is named after the running test, so tests do not see each other's files. The World is
// a member and so already exists when SetUp switches the assets folder.
class RenderAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) /
                ("assets_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers from an earlier run that ended before TearDown would otherwise mix with the
        // new files.
        fs::remove_all(root_);
        Write("Textures/Crash.json", R"({"width": 512, "height": 256})");
        // Two entries are wrong on purpose: _Bad has a string where a float belongs and _Lost
        // names a texture with no file. The rest of the material must still load.
        Write("Materials/Crash.json", R"({
            "shader": "Custom/Crash", "color": [1, 0.5, 0.25],
            "mainTexture": "Textures/Crash",
            "floats": {"_Emission": 0.75, "_Bad": "x"},
            "textures": {"_CrashTex": "Textures/Crash", "_Lost": "Textures/Nowhere"},
            "textureScales": {"_Noise": [4, 2]}, "renderQueue": 3000})");
        Write("Meshes/Rock.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        Write("Meshes/Plank.json",
              R"({"vertices": [[0,0,0],[2,0,0],[0,0,1]], "triangles": [0, 2, 1]})");
        Write("Sprites/Icon.json", R"({"texture": "Textures/Crash", "rect": [0, 0, 64, 64]})");
        Write("Sounds/Shot.json", R"({"name": "Shot", "length": 0.4})");
        Write("ShaderVariant/NewShaderVariants.json",
              R"({"shaders": ["Standard", "Custom/Crash"]})");
        // Cut off after the key, so the file exists but does not parse.
        Write("Materials/Broken.json", R"({"shader": )");
        Files::SetAssetsFolder(root_);
    }
    void TearDown() override {
        // Files stops using the folder before it is deleted.
        Files::ResetForTest();
        fs::remove_all(root_);
    }
    void Write(const std::string& rel, const std::string& text) {
        // Asset paths are relative to the resources folder and leave out the extension:
        // "Materials/Crash" is found at resources/Materials/Crash.json.
        fs::path p = root_ / "resources" / rel;
        fs::create_directories(p.parent_path());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(p) << text;
    }

    fs::path root_;
    World world;
};

TEST_F(RenderAssetsTest, MaterialDescriptionWithTextures) {
    LogCapture log;
    auto m = Assets::Load<Material>("Materials/Crash");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "Crash");
    EXPECT_EQ(m->shaderName, "Custom/Crash");
    // The file gives three colour components; the missing alpha becomes 1.
    EXPECT_EQ(m->color(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(m->GetFloat("_Emission"), 0.75f);
    EXPECT_EQ(m->GetTextureScale("_Noise"), Vector2(4, 2));
    EXPECT_EQ(m->renderQueue, 3000);
    ASSERT_TRUE(m->mainTexture());
    EXPECT_EQ(m->mainTexture()->width, 512);
    EXPECT_EQ(m->GetTexture("_CrashTex"), m->mainTexture());  // one texture asset, shared
    // A bad entry is left unset, not stored as a default, so HasProperty can tell the difference.
    EXPECT_FALSE(m->HasProperty("_Bad"));
    EXPECT_FALSE(m->HasProperty("_Lost"));
    EXPECT_TRUE(log.Contains("Textures/Nowhere"));
    EXPECT_TRUE(log.Contains("_Bad"));
    EXPECT_EQ(Assets::Load<Material>("Materials/Crash"), m);  // cached
}

TEST_F(RenderAssetsTest, MissingOrMalformedAssetsGiveNullAndOneLogLine) {
    LogCapture log;
    EXPECT_EQ(Assets::Load<Material>("Materials/Nope"), nullptr);
    EXPECT_EQ(Assets::Load<Material>("Materials/Nope"), nullptr);
    // The failure is remembered: the second load of the same path returns null without a second
    // line.
    EXPECT_EQ(log.Count("Materials/Nope"), 1);
    EXPECT_EQ(Assets::Load<Material>("Materials/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("malformed"));
    EXPECT_EQ(Assets::Load<AudioClip>("../secrets"), nullptr);
    EXPECT_EQ(Assets::Load<Texture2D>(""), nullptr);
    // One warning each for the missing file, the broken file, the path leading out of the folder
    // and the empty path. The repeated load adds none.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 4);
}

TEST_F(RenderAssetsTest, EveryKindLoadsFromItsFile) {
    auto rock = Assets::Load<Mesh>("Meshes/Rock");
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->name, "Rock");
    EXPECT_EQ(rock->triangles().size(), 3u);
    auto plank = Assets::Load<Mesh>("Meshes/Plank");
    ASSERT_TRUE(plank);
    // The vertices span 0 to 2 in x and 0 to 1 in z and are flat in y, hence (2, 0, 1).
    EXPECT_EQ(plank->bounds().size(), Vector3(2, 0, 1));
    auto icon = Assets::Load<Sprite>("Sprites/Icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->rect, Rect(0, 0, 64, 64));
    EXPECT_EQ(icon->texture, Assets::Load<Texture2D>("Textures/Crash"));
    auto shot = Assets::Load<AudioClip>("Sounds/Shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->length, 0.4f);

    auto warm = Assets::Load<ShaderVariantCollection>("ShaderVariant/NewShaderVariants");
    ASSERT_TRUE(warm);
    EXPECT_EQ(warm->shaderCount(), 2);
    // The counter is a running total that other tests may have raised, so the check uses the
    // difference.
    const int before = ShaderVariantCollection::totalWarmUps();
    warm->WarmUp();
    EXPECT_TRUE(warm->isWarmedUp());
    EXPECT_EQ(ShaderVariantCollection::totalWarmUps(), before + 1);
    Assets::Unload(warm);
    auto again = Assets::Load<ShaderVariantCollection>("ShaderVariant/NewShaderVariants");
    // A different object that is not warmed up shows that Unload dropped the cache entry and the
    // file was read afresh.
    EXPECT_NE(again, warm);
    EXPECT_FALSE(again->isWarmedUp());
}

TEST_F(RenderAssetsTest, SceneFieldsNameAssetsByPath) {
    auto* source = GameObject::Create("Gun")->AddComponent<AudioSource>();
    auto* renderer = GameObject::Create("Hull")->AddComponent<MeshRenderer>();
    const ComponentKind* audioKind = ComponentRegistry::Find("AudioSource");
    const ComponentKind* rendererKind = ComponentRegistry::Find("MeshRenderer");
    ASSERT_TRUE(audioKind && rendererKind);
    RecordingContext ctx;

    ASSERT_TRUE(audioKind->FindField("clip"));
    // read returns true when the value has the right form, even if the asset cannot be found; a
    // missing asset goes to ctx.errors. False means the value itself is unusable, such as a number
    // for a path or an unknown enum name.
    EXPECT_TRUE(audioKind->FindField("clip")->read(*source, "Sounds/Shot", ctx));
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name, "Shot");
    EXPECT_TRUE(
        audioKind->FindField("outputAudioMixerGroup")->read(*source, "Audio/Mixer:Music", ctx));
    EXPECT_TRUE(ctx.errors.size() == 1 && ctx.errors[0].find("Audio/Mixer") != std::string::npos)
        << "the test assets folder has no mixer";
    // Emptied so that the next check can count its own single error.
    ctx.errors.clear();

    // A missing asset is reported through the file's context and leaves the field empty.
    EXPECT_TRUE(audioKind->FindField("clip")->read(*source, "Sounds/Missing", ctx));
    EXPECT_EQ(source->clip, nullptr);
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("Sounds/Missing"), std::string::npos);
    EXPECT_FALSE(audioKind->FindField("clip")->read(*source, 42, ctx));  // not a path

    EXPECT_TRUE(rendererKind->FindField("materials")
                    ->read(*renderer, nlohmann::json::array({"Materials/Crash", nullptr}), ctx));
    // The null entry keeps its place as an empty slot, so later slots would keep their sub-mesh
    // index.
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterial(), Assets::Load<Material>("Materials/Crash"));
    EXPECT_TRUE(rendererKind->FindField("shadowCastingMode")->read(*renderer, "ShadowsOnly", ctx));
    EXPECT_EQ(renderer->shadowCastingMode, ShadowCastingMode::ShadowsOnly);
    EXPECT_FALSE(rendererKind->FindField("shadowCastingMode")->read(*renderer, "Sometimes", ctx));
}

TEST_F(RenderAssetsTest, EachWorldHasItsOwnCache) {
    auto a = Assets::Load<Material>("Materials/Crash");
    // This edits the cached object itself, so a cache shared between worlds would show 9 in the
    // inner world instead of the file's 0.75.
    a->SetFloat("_Emission", 9);
    {
        // A new World becomes the current one while it lives; when the block ends the outer World,
        // with its cache, is current again.
        World other;
        auto b = Assets::Load<Material>("Materials/Crash");
        EXPECT_NE(a, b);
        EXPECT_EQ(b->GetFloat("_Emission"), 0.75f);
    }
    EXPECT_EQ(Assets::Load<Material>("Materials/Crash"), a);
}

}  // namespace
}  // namespace eng
