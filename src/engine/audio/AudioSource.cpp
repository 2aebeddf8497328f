/*
 * Simulates playback as a state (stopped, playing or paused) and a time that AudioService moves on
 * through Advance. Play, PlayDelayed and PlayOneShot first ask CanPlay, while Stop is the common
 * reset, used on disabling, at the end of a clip and when the clip is taken away. One-shots sit in
 * a list with their own times, so they run on even while the main clip is paused or stopped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Assets.h"
#include "engine/audio/AudioService.h"
#include "engine/core/NamedEnum.h"
#include "engine/core/ObjectPath.h"
#include "platform/Log.h"

namespace eng {

TG_REGISTER_COMPONENT(AudioSource, k) {
    k.Field("clip", &AudioSource::clip);
    k.Field("loop", &AudioSource::loop);
    k.Field("mute", &AudioSource::mute);
    k.Field("playOnAwake", &AudioSource::playOnAwake);
    k.Field("spatialBlend", &AudioSource::spatialBlend);
    k.Field("minDistance", &AudioSource::minDistance);
    k.Field("maxDistance", &AudioSource::maxDistance);
    k.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
    k.Field("priority", &AudioSource::priority);
    k.Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    // Volume and pitch go through their setters so that loaded values are clamped like those set
    // from code.
    k.FieldFn("volume", [](AudioSource& s, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) return false;
        s.SetVolume(j.get<float>());
        return true;
    });
    k.FieldFn("pitch", [](AudioSource& s, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) return false;
        s.SetPitch(j.get<float>());
        return true;
    });
    k.FieldFn("rolloffMode", [](AudioSource& s, const nlohmann::json& j, FieldContext&) {
        return ReadNamedEnum(j, s.rolloffMode,
                             {{"Logarithmic", AudioRolloffMode::Logarithmic},
                              {"Linear", AudioRolloffMode::Linear},
                              {"Custom", AudioRolloffMode::Custom}});
    });
    k.Field("customRolloffCurve", &AudioSource::customRolloffCurve);
    k.Method("Play", &AudioSource::Play);
    k.Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float v) {
    // A non-finite volume is ignored and the old one kept; SetPitch does the same.
    volume_ = std::isfinite(v) ? Mathf::Clamp01(v) : volume_;
}
void AudioSource::SetPitch(float p) {
    pitch_ = std::isfinite(p) ? Mathf::Clamp(p, -3.0f, 3.0f) : pitch_;
}

void AudioSource::Awake() {
    // There is no matching removal here: the service erases the reference once the object is gone.
    AudioService::Get().sources.emplace_back(this);
}

void AudioSource::OnEnable() {
    // Skips CanPlay, so a missing clip gives no warning here. This runs on every enabling, and as
    // OnDisable has reset the time, playback starts from 0 again.
    if (playOnAwake && clip) StartPlaying();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::CanPlay(const char* what) {
    const char* problem =
        !isActiveAndEnabled() ? "the source is disabled or its object inactive" : nullptr;
    // Only "Play" needs the source's own clip, since a one-shot brings its own.
    if (!problem && !clip && std::string_view(what) == "Play") problem = "no clip";
    if (!problem) return true;
    // The flag is shared with PlayOneShot, so after one logged refusal later ones stay quiet,
    // whatever their cause.
    if (!warned_)
        Log::Warning("AudioSource on '" + ObjectPath(this) + "': " + what + " ignored, " + problem);
    warned_ = true;
    return false;
}

void AudioSource::StartPlaying() {
    // A stopped source keeps its time, so SetTime before Play chooses the starting point. Playing
    // again while playing or paused restarts from 0.
    if (state_ != State::Stopped) time_ = 0;
    state_ = State::Playing;
    delay_ = 0;
    ++playCount_;
}

void AudioSource::Play() {
    if (CanPlay("Play")) StartPlaying();
}

void AudioSource::PlayDelayed(float delay) {
    if (!CanPlay("Play")) return;
    if (!std::isfinite(delay) || delay <= 0) return StartPlaying();
    if (state_ != State::Stopped) time_ = 0;
    state_ = State::Playing;
    // playCount_ is not raised yet; Advance does that when the delay has run out.
    delay_ = delay;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        if (!warned_)
            Log::Warning("AudioSource on '" + ObjectPath(this) + "': PlayOneShot ignored, no clip");
        warned_ = true;
        return;
    }
    ++oneShotCount_;
    // A negative scale becomes 0 and a non-finite one 1.
    oneShots_.push_back({std::move(oneShot),
                         std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f, 0.0f});
}

// Ends running one-shots too and forgets a position set earlier.
void AudioSource::Stop() {
    state_ = State::Stopped;
    time_ = 0;
    delay_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::SetTime(float seconds) {
    const float len = clip ? clip->length : 0.0f;
    // Without a clip the length is 0, so the time can only be 0.
    time_ = std::isfinite(seconds) ? Mathf::Clamp(seconds, 0.0f, len) : 0.0f;
}

int AudioSource::timeSamples() const {
    return clip ? Mathf::FloorToInt(time_ * float(clip->frequency)) : 0;
}

void AudioSource::SetTimeSamples(int samples) {
    if (clip) SetTime(float(samples) / float(clip->frequency));
}

void AudioSource::Advance(float dt) {
    // The negated test also rejects NaN.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // One-shots run at the source's pitch, forward whatever its sign.
    for (OneShot& s : oneShots_) s.time += dt * std::fabs(pitch_);
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length; });

    if (state_ != State::Playing) return;
    // The delay uses up frame time first and the rest goes to the clip: with 0.05 s of delay and
    // frames of 0.02 s, the third frame spends 0.01 s waiting and 0.01 s playing.
    if (delay_ > 0) {
        const float used = std::min(delay_, dt);
        delay_ -= used;
        dt -= used;
        if (delay_ > 0) return;
        ++playCount_;
    }
    if (!clip) {
        // The clip was taken away while playing.
        Stop();
        return;
    }
    const float len = clip->length;
    float t = time_ + dt * pitch_;
    if (loop) {
        // The overshoot is kept: in a 2 s clip, 2.1 wraps to 0.1. The check below keeps the time
        // under the length should rounding return the length itself.
        t = len > 0 ? Mathf::Repeat(t, len) : 0.0f;
        if (t >= len) t = 0;
        time_ = t;
        return;
    }
    // With a negative pitch the clip ends at its start, so a source played backwards from time 0
    // without looping stops at the first step.
    if (t >= len || t < 0) {
        Stop();
        return;
    }
    time_ = t;
}

}  // namespace eng
