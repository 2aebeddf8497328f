// Start-up components: the studio splash hands over to the loading object, and
// the font pre-cache fills each font with every printable character.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"
#include "screens/FontCache.h"
#include "screens/StydioLogo.h"
#include "screens/TweenAlpha.h"

namespace tg {
namespace {

// One 50 Hz frame; a 0.5 s fade spans 25 of them.
constexpr double kDt = 0.02;

// A length of 95, 95 distinct characters and a range of 95 codes (32 to 126) together prove that
// no printable character is missing or doubled. The two slices then fix the order: 62 letters and
// digits, then 33 signs ending in the space.
TEST(FontCacheGlyphs, AllPrintableAsciiOnceInOrderSpaceLast) {
    const std::string s = FontCache::kPrecacheFontGlyphsString;
    ASSERT_EQ(s.size(), 95u);
    EXPECT_EQ(std::set<char>(s.begin(), s.end()).size(), 95u);
    for (char c : s) EXPECT_TRUE(c >= 32 && c < 127) << int(c);
    EXPECT_EQ(s.substr(0, 62), "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_EQ(s.substr(62), "!@#$%^&*()-_+=~`[]{}|\\:;\"'<>,.?/ ");
}

// The object stays inactive until its font list is set, because activation itself caches the first
// glyph. One more follows per frame: 1 + 93 = 94, and of the next five frames one adds the 95th
// while four add nothing. The null entry must not stop the font behind it.
TEST(FontCacheRun, EachFontHoldsEveryGlyphAtItsSizeAfter95Frames) {
    eng::World world;
    auto main = std::make_shared<eng::Font>();
    main->fontSize = 32;
    auto digits = std::make_shared<eng::Font>();
    digits->fontSize = 48;
    eng::GameObject* go = eng::GameObject::Create("Fonts");
    go->SetActive(false);
    go->AddComponent<FontCache>()->fonts = {main, nullptr, digits};
    go->SetActive(true);
    EXPECT_EQ(main->cachedGlyphs().size(), 1u);  // the first one inside the creation call
    world.RunFrames(93);
    EXPECT_EQ(main->cachedGlyphs().size(), 94u);
    world.RunFrames(5);
    for (const auto& f : {main, digits}) {
        ASSERT_EQ(f->cachedGlyphs().size(), 95u);
        EXPECT_EQ(f->cachedGlyphs().back(), (eng::Font::Glyph{' ', f->fontSize, eng::FontStyle::Normal}));
        EXPECT_TRUE(f->HasCharacter('~', f->fontSize));
    }
    // A glyph is cached for one size: this font has 'a' at 32, not at the 48 of the other font.
    EXPECT_FALSE(main->HasCharacter('a', 48));
}

TEST(FontAsset, DescriptionGivesNameAndSizeAndABadSizeIsLogged) {
    eng::LogCapture log;
    auto f = eng::Font::LoadFromDescription({{"name", "Digits"}, {"size", 40}}, "Fonts/Digits");
    EXPECT_EQ(f->name, "Digits");
    EXPECT_EQ(f->fontSize, 40);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
    // A negative size falls back to 16 and raises the warning count from 0 to 1.
    auto bad = eng::Font::LoadFromDescription({{"size", -3}}, "Fonts/Bad");
    EXPECT_EQ(bad->fontSize, 16);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
}

class Splash : public ::testing::Test {
protected:
    // The splash with a fade of `fade` seconds each way; loadObj starts inactive.
    StydioLogo* Make(bool withTween, float fade = 0.5f) {
        load = eng::GameObject::Create("Loading");
        load->SetActive(false);
        splash = eng::GameObject::Create("Splash");
        image = splash->AddComponent<eng::Image>();
        if (withTween) {
            tween = splash->AddComponent<TweenAlpha>();
            tween->startValue = 0;
            tween->endValue = 1;
            tween->duration = fade;
        }
        auto* logo = splash->AddComponent<StydioLogo>();
        logo->loadObj = load;
        return logo;
    }
    eng::World world;
    eng::GameObject* load = nullptr;
    eng::GameObject* splash = nullptr;
    eng::Image* image = nullptr;
    TweenAlpha* tween = nullptr;
};

// The hand-over is due 3 s after the fade-in begins; the loop runs on to 4 s to cover what
// follows. Comparing the two active flags in each frame rules out a frame with both objects on or
// both off.
TEST_F(Splash, LoaderComesOnAsTheSplashGoesAfterFadeInHoldAndFadeOut) {
    Make(true);
    world.Frame(kDt);  // first frame: the fade-in begins
    const double start = eng::Time::timeAsDouble();
    float peak = 0;
    double handOver = -1;
    while (eng::Time::timeAsDouble() < start + 4) {
        world.Frame(kDt);
        peak = std::max(peak, image->color.a);
        EXPECT_EQ(load->activeSelf(), !splash->activeSelf());
        if (handOver < 0 && load->activeSelf()) handOver = eng::Time::timeAsDouble() - start;
    }
    EXPECT_FLOAT_EQ(peak, 1);
    EXPECT_NEAR(handOver, 0.5 + 2 + 0.5, 3 * kDt);
    EXPECT_LT(image->color.a, 0.1f);
}

// With no TweenAlpha on the object there is no fade to wait for, so the first frame already hands
// over and logs one warning.
TEST_F(Splash, WithoutItsFadeTheLoaderComesOnAtOnce) {
    eng::LogCapture log;
    Make(false);
    world.Frame(kDt);
    EXPECT_TRUE(load->activeSelf());
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tg
