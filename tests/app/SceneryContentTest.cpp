// The authored start-up and level scenery: the boot scene and every level run
// cleanly with their splash, font cache, frame-rate guard, biome, circles and
// warm-up tank, and the real screen manager keeps or drops shadows by frame rate.
#include <gtest/gtest.h>

#include <string>

#include "BuildPaths.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/BiomSelect.h"
#include "game/CircleSelect.h"
#include "game/FpsCheck.h"
#include "game/LevelList.h"
#include "game/PreloadTank.h"
#include "platform/Log.h"
#include "screens/FontCache.h"
#include "support/ContentFixture.h"

namespace tg {
namespace {

// Loads the authored scenes by name, steps the world by hand and reads what their own components
// left behind: singletons, materials, quality settings and logged errors. The step length is
// fixed, so a frame rate is simulated by that length and not by how fast the test runs. Waits are
// counted on the unscaled clock, which a scene's time scale does not touch.
class SceneryContent : public test::ContentFixture {
protected:
    // Runs whole frames until the time is reached, so it can overshoot by up to one step; dt must
    // be above zero or the loop never ends.
    void RunFor(double seconds, double dt) {
        const double end = eng::Time::unscaledTime() + seconds;
        while (eng::Time::unscaledTime() < end) world.Frame(dt);
    }
    // Gives an empty string when no error was logged; streamed into the count checks, it names the
    // cause of a failure.
    static std::string FirstError(const eng::LogCapture& log) {
        for (const auto& l : log.Lines())
            if (l.level == eng::LogLevel::Error) return l.text;
        return {};
    }
};

TEST_F(SceneryContent, BootRunsItsSplashAndCachesTheCanvasFonts) {
    // Capture starts before the load, so errors raised while loading count too.
    eng::LogCapture log;
    ASSERT_EQ(Load("Boot"), 0);
    eng::GameObject* loader = eng::GameObject::Find("LoadSave");
    EXPECT_EQ(loader, nullptr) << "the loader waits for the splash";
    world.RunFrames(95);
    for (const char* path : {"Fonts/Main", "Fonts/Digits"}) {
        auto font = eng::Assets::Load<eng::Font>(path);
        ASSERT_TRUE(font) << path;
        EXPECT_EQ(font->cachedGlyphs().size(), 95u) << path;
    }
    RunFor(3.5, 1.0 / 60);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << FirstError(log);
    EXPECT_EQ(eng::GameObject::Find("Splash"), nullptr);
}

TEST_F(SceneryContent, LevelsRunCleanlyAndReachTheirFrameRateGuard) {
    using B = BiomSelect::Bioms;
    const std::pair<const char*, B> levels[] = {
        {"Level_1", B::Desert}, {"Level_2", B::Green}, {"Level_3", B::Snow}, {"Level_Boss", B::Desert}};
    for (const auto& [scene, biome] : levels) {
        SCOPED_TRACE(scene);
        eng::LogCapture log;
        ASSERT_EQ(Load(scene), 0);
        world.RunFrames(2);
        ASSERT_TRUE(FpsCheck::Instance);
        EXPECT_TRUE(FpsCheck::Instance->IsInvoking("StartFpsCheckTimeOut"));
        auto* b = eng::FindObjectOfType<BiomSelect>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->selectBiom, biome);
        // The enum value is the index, so the texture list must keep the order of Bioms.
        EXPECT_EQ(b->mainMat->mainTexture(), b->biomTexture[static_cast<size_t>(biome)]);
        EXPECT_NE(eng::FindObjectOfType<CircleSelect>(), nullptr);
        EXPECT_NE(eng::FindObjectOfType<PreloadTank>(), nullptr);
        // Long enough to outlast both the pending time-out seen above and the warm-up tank.
        RunFor(5, 1.0 / 60);
        EXPECT_TRUE(FpsCheck::Instance->isMeasure);
        EXPECT_EQ(eng::FindObjectOfType<PreloadTank>(), nullptr) << "the warm-up tank is gone";
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << FirstError(log);
    }
}

TEST_F(SceneryContent, ScreenManagerDropsShadowsOnlyWhenFramesAreSlow) {
    for (const auto& [dt, want] : {std::pair{1.0 / 40, eng::ShadowQuality::Disable},
                                   std::pair{1.0 / 60, eng::ShadowQuality::HardOnly}}) {
        SCOPED_TRACE(dt);
        ASSERT_EQ(Load("Level_1"), 0);
        world.Frame(dt);
        // The slow case runs first and ends with shadows disabled, so in the second pass this also
        // shows that they are back after a reload.
        EXPECT_EQ(eng::QualitySettings::shadows(), eng::ShadowQuality::HardOnly);
        RunFor(8, dt);
        EXPECT_EQ(eng::QualitySettings::shadows(), want);
    }
}

}  // namespace
}  // namespace tg
