/*
 * Moves each active source on by game time at frame start and holds the listener's volume and
 * pause. Dead references are erased before the walk, which relies on Advance not adding sources.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace eng {

AudioService& AudioService::Get() {
    // Lets volume and pause be used without a world; values set here do not carry over to a
    // world's service.
    static AudioService noWorld;
    return World::HasCurrent() ? World::Current().Service<AudioService>() : noWorld;
}

void AudioService::OnFrameStart(double realDelta) {
    std::erase_if(sources, [](const Ref<AudioSource>& r) { return !r; });
    // The frame's game time: this hook runs before the world scales its delta.
    const Clock& clock = World::Current().clock();
    if (clock.paused) return;
    const float dt = static_cast<float>(realDelta * clock.timeScale);
    for (const Ref<AudioSource>& r : sources) {
        AudioSource* s = r.get();
        if (!s || !s->isActiveAndEnabled()) continue;
        if (listenerPaused && !s->ignoreListenerPause) continue;
        s->Advance(dt);
    }
}

}  // namespace eng
