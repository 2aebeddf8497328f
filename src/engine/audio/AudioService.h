#pragma once
// Per-world audio state and the playback clock: at the start of every frame,
// each active source moves on by the frame's game time (creation order).
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

class AudioSource;

class AudioService : public WorldService {
public:
    // The current world's service (a process-wide one when no world runs).
    static AudioService& Get();

    void OnFrameStart(double realDelta) override;

    std::vector<Ref<AudioSource>> sources;
    float listenerVolume = 1.0f;
    bool listenerPaused = false;
};

}  // namespace eng
