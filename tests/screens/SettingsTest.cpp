/*
 * Drives the options panel, the pause and restart flow and the fading cover on a canvas assembled
 * in code, then reads back object visibility, clock scale, mixer volume and stored settings. The
 * first fixture builds the panel inactive, binds its buttons to the UI manager and starts in the
 * in-game state; its tests tap canvas positions or call the manager directly. The second fixture
 * makes covers on demand after clearing their statics. Switch icons are checked after a frame has
 * run, since the panel follows the settings as it updates.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/tween/SimpleTween.h"
#include "platform/Prefs.h"
#include "screens/Fade.h"
#include "screens/Options.h"
#include "support/ScreenFixture.h"

namespace tg {
namespace {

using GS = GameManager::GameState;

const eng::Vector2 kOptionsButton{-400, 850};
const eng::Vector2 kClose{0, 0};

class SettingsTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Stored preferences can outlive a test, so they are wiped before the objects that may
        // read them are made.
        eng::PlayerPrefs::DeleteAll();
        auto* audio = eng::GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->audioMixer = eng::AudioMixer::Create("Mixer");
        audio->audioMixer->ExposeParameter("volumeMaster", 0);
        loader = eng::GameObject::Create("Loader");
        // The loader stays inactive until doNotLoad is set, so that it wakes with the flag already
        // in place.
        loader->SetActive(false);
        loader->AddComponent<LoadSave>()->doNotLoad = true;
        loader->SetActive(true);

        ui->optionsButton = ButtonTo("OptionsButton", canvas, kOptionsButton, canvas, "UIManager", "ShowOptions")
                                ->gameObject();
        ui->reloadButton = Element("ReloadButton", canvas);
        panel = Element("Options", canvas);
        panel->SetActive(false);
        options = panel->AddComponent<Options>();
        ButtonTo("Close", panel, kClose, canvas, "UIManager", "CloseOptionsNPause");
        auto* holder = Element("Buttons", panel);
        // The seven slots come first under the holder, which gives Slot6 child index 6;
        // RateButtonUntilRated expects that element as the rate button. An element added ahead of
        // them would shift it.
        for (int i = 0; i < 7; ++i) Element("Slot" + std::to_string(i), holder);
        options->soundOn = Element("SoundOn", holder);
        options->soundOff = Element("SoundOff", holder);
        options->vibroOn = Element("VibroOn", holder);
        options->vibroOff = Element("VibroOff", holder);
        ui->optionsLayer = panel;
        ui->reloadLayer = Element("ReloadLayer", canvas);
        ui->reloadLayer->SetActive(false);
        GameManager::gameState = GS::InGame;
        world.Frame(0.0);
    }
    float Master() const {
        // 123 is not a volume the tests expect, so a failed lookup cannot pass for -80.
        float v = 123;
        EXPECT_TRUE(AudioManager::Instance->audioMixer->GetFloat("volumeMaster", v));
        return v;
    }

    eng::GameObject* loader = nullptr;
    eng::GameObject* panel = nullptr;
    Options* options = nullptr;
};

TEST_F(SettingsTest, OpeningThePanelStopsPlayAndClosingResumesIt) {
    Tap(kOptionsButton);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui->isOptionsOn);
    EXPECT_FALSE(ui->optionsButton->activeSelf());
    EXPECT_FALSE(ui->reloadButton->activeSelf());
    const double before = eng::Time::timeAsDouble();
    // Frames still run for a second, but at scale 0 they add nothing to the game clock, so both
    // readings must match exactly.
    world.RunSeconds(1.0);
    EXPECT_EQ(eng::Time::timeAsDouble(), before) << "the game clock stands still";
    Tap(kClose);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->isOptionsOn);
    EXPECT_TRUE(ui->optionsButton->activeSelf());
    EXPECT_TRUE(ui->reloadButton->activeSelf());
}

TEST_F(SettingsTest, ClosingInTheLobbyLeavesTheReloadButtonHidden) {
    GameManager::gameState = GS::Lobby;
    ui->ShowReload();
    EXPECT_TRUE(ui->reloadLayer->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    ui->CloseOptionsNPause();
    EXPECT_FALSE(ui->reloadLayer->activeSelf());
    EXPECT_FALSE(ui->reloadButton->activeSelf());
    EXPECT_TRUE(ui->optionsButton->activeSelf());
}

TEST_F(SettingsTest, SoundOffIsSavedAndMutesTheMixer) {
    ui->ShowOptions();
    world.Frame(0.0);
    EXPECT_TRUE(options->soundOn->activeSelf());
    EXPECT_FALSE(options->soundOff->activeSelf());
    ui->SetMusicState(false);
    EXPECT_EQ(Master(), -80.0f);
    world.Frame(0.0);
    EXPECT_FALSE(options->soundOn->activeSelf());
    EXPECT_TRUE(options->soundOff->activeSelf());
    ui->SetVibroState(false);

    // Replacing the record drops the values changed above, so the two false flags below have to
    // come back from storage. Load is called by hand because the loader was made with doNotLoad
    // set.
    MainValues::mv = std::make_unique<MainValues>();  // the application starts again
    loader->GetComponent<LoadSave>()->Load();
    EXPECT_FALSE(MainValues::mv->isAudioIsOn);
    EXPECT_FALSE(MainValues::mv->IsVibroOn);
}

TEST_F(SettingsTest, SwitchViewFollowsAChangeMadeElsewhere) {
    ui->ShowOptions();
    world.Frame(0.0);
    // The flag is written directly, past the UI manager, so the icons can change only if the panel
    // reads the record again in the next frame.
    MainValues::mv->IsVibroOn = false;
    world.Frame(0.0);
    EXPECT_FALSE(options->vibroOn->activeSelf());
    EXPECT_TRUE(options->vibroOff->activeSelf());
}

TEST_F(SettingsTest, RateButtonUntilRated) {
    struct Case {
        const char* name;
        int rated;  // -1: never stored
        bool shown;
    };
    // The button goes away for the stored value 1 alone: a missing key, 0 and even 2 leave it
    // shown.
    const Case cases[] = {{"absent", -1, true}, {"0", 0, true}, {"1", 1, false}, {"2", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PlayerPrefs::DeleteAll();
        if (c.rated >= 0) eng::PlayerPrefs::SetInt("IsRated", c.rated);
        // Hiding and showing the panel makes it look at the stored value again for this case.
        panel->SetActive(false);
        panel->SetActive(true);
        ASSERT_TRUE(options->RateButton());
        EXPECT_EQ(options->RateButton()->name(), "Slot6");
        EXPECT_EQ(options->RateButton()->activeSelf(), c.shown);
    }
}

TEST_F(SettingsTest, RestartFromThePausePanelUnfreezesTime) {
    ui->ShowReload();
    bool completed = false;
    // The tween is still pending when the level restarts. It has to be dropped without its
    // completion callback, hence a count of 0 while completed stays false.
    eng::Tweens::Float(0, 1, 5, nullptr).OnComplete([&] { completed = true; });
    ui->RestartLevelButton();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->isOptionsOn);
    EXPECT_EQ(eng::Tweens::Count(), 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(GameManager::gameState, GS::Lobby);
}

class FadeTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Without this reset, an instance left by an earlier test could make the first cover of
        // this one count as a copy.
        Fade::ResetStaticsForTest();
    }
    Fade* MakeFade(const char* name) {
        auto* go = eng::GameObject::Create(name);
        go->SetActive(false);
        auto* f = go->AddComponent<Fade>();
        f->canvasGroup = go->AddComponent<eng::CanvasGroup>();
        go->SetActive(true);
        return f;
    }
};

TEST_F(FadeTest, FadeInDuringAFadeOutStartsFromClear) {
    Fade* fade = MakeFade("Fade");
    fade->CameraFadeOut();
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 1.0f);
    world.RunSeconds(0.1);
    EXPECT_LT(fade->canvasGroup->alpha(), 1.0f);
    EXPECT_GT(fade->canvasGroup->alpha(), 0.0f);
    // The new fade sets alpha to 0 at once instead of going on from the half-faded value, and must
    // also end the fade-out still in progress.
    fade->CameraFadeIn();
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 0.0f);
    world.RunSeconds(0.1);
    EXPECT_GT(fade->canvasGroup->alpha(), 0.0f);
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 1.0f) << "the old fade-out no longer pulls it down";
}

TEST_F(FadeTest, FirstInstanceIsKeptForTheRun) {
    Fade* first = MakeFade("Fade");
    // The reference tests false once its object is destroyed, where a raw pointer would dangle.
    const eng::Ref<eng::GameObject> second(MakeFade("Fade copy")->gameObject());
    world.Frame(0.0);
    EXPECT_EQ(Fade::Instance.get(), first);
    EXPECT_FALSE(second) << "a later copy removes its own object";
    world.BeginNewScene("Next", 2);
    world.Frame(0.0);
    EXPECT_EQ(Fade::Instance.get(), first);
}

TEST_F(FadeTest, LevelSceneStartFadesTheCoverOut) {
    Fade* fade = MakeFade("Fade");
    // 0.3 is neither end of the fade, so the jump to 1 on the first frame can be seen.
    fade->canvasGroup->SetAlpha(0.3f);
    world.Frame(0.0);  // the screen manager's first frame
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 1.0f);
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 0.0f);
}

}  // namespace
}  // namespace tg
