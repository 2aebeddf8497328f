#pragma once
// A sound emitter on an object. Headless, playback is a position in the clip
// that runs with game time × pitch (it stops at time scale 0 and while the
// listener is paused), so game code and tests can see what is playing and
// for how long. A non-looping clip stops at its length; a looping one wraps.
// Playing without a clip, or on a disabled source, does nothing and logs one
// line naming the object (once per source).
#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Component {
    TG_COMPONENT(AudioSource)
public:
    // A clip started by PlayOneShot, playing on its own beside the main clip.
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        float time = 0;
    };

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays each time the source is enabled, when it has a clip
    float spatialBlend = 0;   // 0 flat, 1 fully positional
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    AnimationCurve customRolloffCurve;  // volume factor over distance, for Custom
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    int priority = 128;
    bool ignoreListenerPause = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to [-3, 3]

    // Starts the clip: from the start when it was playing or paused, from the
    // set time when it was stopped.
    void Play();
    // As Play after `delay` seconds of game time (isPlaying meanwhile).
    void PlayDelayed(float delay);
    // Plays clip once beside the main clip; each one-shot ends on its own.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot; the time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the main clip.
    float time() const { return time_; }
    void SetTime(float seconds);  // clamped to the clip; 0 without a clip
    int timeSamples() const;
    void SetTimeSamples(int samples);
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    // Plays started (Play, a due PlayDelayed, play-on-enable) and one-shots
    // requested, so far.
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }

    // Moves playback on by dt seconds of game time (the engine calls it every frame).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    bool CanPlay(const char* what);
    void StartPlaying();

    State state_ = State::Stopped;
    float volume_ = 1;
    float pitch_ = 1;
    float time_ = 0;
    float delay_ = 0;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    bool warned_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace eng
