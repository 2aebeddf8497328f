#pragma once
// The two engine loops of a driven vehicle: the idle loop fades into the fast one
// once the vehicle drives faster than a walk, and the fast one's pitch climbs with
// the speed. Boats and ships use it with their own speeds.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace tg {

class VehicleEngineMix {
public:
    static constexpr float kFastAbove = 0.5f;  // drive speed at which the fast loop takes over

    eng::Ref<eng::AudioSource> engineIdleSound, engineFastSound;
    float engineIdleMaxVolume = 0, engineFastMaxVolume = 0;
    float pitch = 1;       // the fast loop's catalogue pitch
    float pitchDelta = 0;  // pitch gained per unit of drive speed

    // At set-up: both loops on the vehicle from the catalogue, each from a random
    // point of its clip; the fast one starts silent. `addPitch` is reached at `topSpeed`.
    void Create(eng::GameObject* vehicle, float addPitch, float topSpeed);
    // One physics step of dt seconds at drive speed v.
    void Step(float dt, float v);
    void Stop();
    // Plays each loop that is not playing.
    void Play();
};

}  // namespace tg
