/*
 * Static access to the volume and pause that the current AudioService holds; the component
 * registers no fields.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/math/Math.h"

namespace eng {

TG_REGISTER_COMPONENT(AudioListener, k) {}

float AudioListener::volume() {
    return AudioService::Get().listenerVolume;
}
void AudioListener::SetVolume(float v) {
    // A non-finite value gives full volume instead of keeping the previous one.
    AudioService::Get().listenerVolume = std::isfinite(v) ? Mathf::Clamp01(v) : 1.0f;
}
bool AudioListener::pause() {
    return AudioService::Get().listenerPaused;
}
void AudioListener::SetPause(bool paused) {
    AudioService::Get().listenerPaused = paused;
}

}  // namespace eng
