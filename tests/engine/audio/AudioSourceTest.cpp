/*
 * Drives AudioSource through world frames and checks its clock, its playing flag and its counters.
 * Make builds a source with a clip of a chosen length, a test starts it, and frames of 0.1 or 0.2
 * s move it on. Later tests cover the log for unplayable sources and the fields read from scene
 * JSON.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace eng {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* Make(float clipLength, const char* name = "Speaker") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = AudioClip::Create("Shot", clipLength);
        return s;
    }
    World world;
};

TEST_F(AudioSourceTest, TimeRunsWithGameTimeAndStopsAtTheClipLength) {
    AudioSource* s = Make(1.0f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    world.RunFrames(4, 0.2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.8f, 1e-5f);
    // The sample position is the time in seconds multiplied by the clip's rate, rounded down.
    EXPECT_EQ(s->timeSamples(), Mathf::FloorToInt(s->time() * 44100));
    // The fifth frame reaches the full second. The source stops by itself and its time goes back
    // to 0 instead of resting at 1.
    world.Frame(0.2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchScalesTheClockAndLoopingWraps) {
    AudioSource* s = Make(1.0f);
    s->SetPitch(2.0f);
    s->loop = true;
    s->Play();
    // Three frames of 0.2 s at pitch 2 advance the clip by 1.2 s, which wraps to 0.2 s in a
    // one-second loop.
    world.RunFrames(3, 0.2);  // 1.2 s of clip
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
    // Values out of range are clamped, not refused: pitch 10 becomes 3 and volume -1 becomes 0.
    s->SetPitch(10);
    EXPECT_EQ(s->pitch(), 3.0f);
    s->SetVolume(-1);
    EXPECT_EQ(s->volume(), 0.0f);
}

TEST_F(AudioSourceTest, TimeScaleZeroAndListenerPauseHoldPlayback) {
    AudioSource* s = Make(1.0f);
    AudioSource* ui = Make(1.0f, "Ui");
    ui->ignoreListenerPause = true;
    s->Play();
    ui->Play();
    AudioListener::SetPause(true);
    world.RunFrames(2, 0.1);
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_NEAR(ui->time(), 0.2f, 1e-5f);
    // The listener is released first, so that the time scale alone holds the source in the second
    // half. A held source still counts as playing.
    AudioListener::SetPause(false);
    Time::SetTimeScale(0);
    world.RunFrames(10, 0.1);
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlays) {
    AudioSource* s = Make(1.0f);
    s->PlayDelayed(0.5f);
    // A source waiting for its delay already reports that it is playing, while playCount rises
    // only at the real start.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->playCount(), 0);
    world.RunFrames(4, 0.1);
    EXPECT_EQ(s->time(), 0.0f);
    // Six frames make 0.6 s. The 0.1 s beyond the delay goes to the clip, so the start does not
    // lose the rest of its frame.
    world.RunFrames(2, 0.1);
    EXPECT_EQ(s->playCount(), 1);
    EXPECT_NEAR(s->time(), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, PauseStopAndASetStartTime) {
    AudioSource* s = Make(2.0f);
    s->SetTime(1.5f);
    s->Play();  // from the set time
    world.Frame(0.1);
    EXPECT_NEAR(s->time(), 1.6f, 1e-5f);
    s->Pause();
    world.RunFrames(5, 0.1);
    // Pausing clears the playing flag but keeps the position, so UnPause goes on from 1.6.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 1.6f, 1e-5f);
    s->UnPause();
    world.Frame(0.1);
    EXPECT_NEAR(s->time(), 1.7f, 1e-5f);
    s->Play();  // while playing: from the start
    EXPECT_EQ(s->time(), 0.0f);
    // A time past the end is clamped to the clip length, here 2.
    s->SetTime(99);
    EXPECT_EQ(s->time(), 2.0f);
    s->Stop();
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsEndOnTheirOwn) {
    AudioSource* s = Make(5.0f);
    s->PlayOneShot(AudioClip::Create("Hit", 0.3f));
    s->PlayOneShot(AudioClip::Create("Boom", 0.5f), 0.5f);
    // One-shots run beside the source's own clip and do not make it count as playing.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShots().size(), 2u);
    // After 0.4 s the 0.3 s clip is gone and the 0.5 s one remains. oneShotCount, in contrast,
    // keeps the total of 2 after both have ended.
    world.RunFrames(4, 0.1);
    ASSERT_EQ(s->oneShots().size(), 1u);
    EXPECT_EQ(s->oneShots()[0].clip->name, "Boom");
    world.Frame(0.1);
    EXPECT_TRUE(s->oneShots().empty());
    EXPECT_EQ(s->oneShotCount(), 2);
}

TEST_F(AudioSourceTest, MissingClipOrDisabledSourceLogsTheObjectOnce) {
    auto* s = GameObject::Create("Tank")->AddComponent<AudioSource>();
    LogCapture log;
    s->Play();
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    // Three failed calls on the same object share one log entry.
    EXPECT_EQ(log.Count("Tank"), 1);

    AudioSource* off = Make(1.0f, "Muted");
    off->SetEnabled(false);
    off->Play();
    EXPECT_FALSE(off->isPlaying());
    EXPECT_TRUE(log.Contains("Muted"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisableStops) {
    GameObject* go = GameObject::Create("Music");
    // The object is switched off before the component is added, so that the clip and the loop flag
    // are in place when SetActive(true) triggers play on awake.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("Theme", 60);
    s->loop = true;
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    world.Frame(0.1);
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

// A field context without a scene behind it: deferred work runs at once, object references resolve
// to null, and errors are only counted.
class NoFileContext : public FieldContext {
public:
    void Defer(std::function<void()> fn) override { fn(); }
    GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
    void Error(const std::string&) override { ++errors; }
    int errors = 0;
};

TEST_F(AudioSourceTest, SceneFieldsSetTheRolloffAndClampVolumes) {
    auto* s = GameObject::Create("Engine")->AddComponent<AudioSource>();
    const ComponentKind* kind = ComponentRegistry::Find("AudioSource");
    ASSERT_TRUE(kind);
    NoFileContext ctx;
    EXPECT_TRUE(kind->FindField("rolloffMode")->read(*s, "Custom", ctx));
    EXPECT_TRUE(kind->FindField("customRolloffCurve")
                    ->read(*s, nlohmann::json::parse("[[0, 1], [50, 0]]"), ctx));
    // A volume of 1.5 is read successfully and clamped to 1; it does not count as an error.
    EXPECT_TRUE(kind->FindField("volume")->read(*s, 1.5, ctx));
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Custom);
    // The wide tolerance asks only for a value near the middle of the falling curve, not for an
    // exact shape between the keys.
    EXPECT_NEAR(s->customRolloffCurve.Evaluate(25), 0.5f, 0.1f);
    EXPECT_EQ(s->volume(), 1.0f);
    // A copy made for another source is its own (the sound catalogue copies a template's curve).
    auto* copy = GameObject::Create("Copy")->AddComponent<AudioSource>();
    copy->customRolloffCurve = s->customRolloffCurve;
    s->customRolloffCurve.keys.clear();
    EXPECT_EQ(copy->customRolloffCurve.length(), 2);
    EXPECT_EQ(ctx.errors, 0);
}

}  // namespace
}  // namespace eng
