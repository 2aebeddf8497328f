/*
 * Cross-fades two looping engine sounds by drive speed. Create comes first, as it fetches both
 * loops and records their volumes and pitch as limits and base. Step then moves volume from one
 * loop to the other, while Stop and Play only halt and resume the sources, leaving the mix where
 * it was.
 */
#include "enemies/vehicles_naval/VehicleEngineMix.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "game/AudioManager.h"

namespace tg {

namespace {

eng::AudioSource* StartLoop(eng::GameObject* vehicle, AudioManager::SoundTypes kind) {
    if (!AudioManager::Instance || !vehicle) return nullptr;
    eng::AudioSource* s = AudioManager::Instance->GetAudioSourceByType(kind, vehicle, false);
    if (!s) return nullptr;
    // Vehicles started together should not drone in step.
    if (s->clip) s->SetTime(eng::Random::Range(0.0f, s->clip->length));
    return s;
}

}  // namespace

void VehicleEngineMix::Create(eng::GameObject* vehicle, float addPitch, float topSpeed) {
    if (eng::AudioSource* idle = StartLoop(vehicle, AudioManager::SoundTypes::JeepEngineIdle)) {
        engineIdleSound = idle;
        engineIdleMaxVolume = idle->volume();
        idle->Play();
    }
    if (eng::AudioSource* fast = StartLoop(vehicle, AudioManager::SoundTypes::JeepEngine)) {
        engineFastSound = fast;
        engineFastMaxVolume = fast->volume();
        pitch = fast->pitch();
        fast->SetVolume(0);
        fast->Play();
    }
    // With addPitch 0.4 and topSpeed 8 the gain is 0.05, so Step at v = 8 adds the full 0.4. A
    // zero top speed gives no gain instead of a division by zero.
    pitchDelta = topSpeed != 0 ? addPitch / topSpeed : 0;
}

void VehicleEngineMix::Step(float dt, float v) {
    // The volume step is the time step itself, one unit per second, so a loop with a maximum of
    // 0.5 fades in half a second.
    const float rise = v > kFastAbove ? dt : -dt;
    if (engineFastSound)
        engineFastSound->SetVolume(std::clamp(engineFastSound->volume() + rise, 0.0f, engineFastMaxVolume));
    if (engineIdleSound)
        engineIdleSound->SetVolume(std::clamp(engineIdleSound->volume() - rise, 0.0f, engineIdleMaxVolume));
    if (engineFastSound) engineFastSound->SetPitch(pitch + pitchDelta * v);
}

void VehicleEngineMix::Stop() {
    for (auto* s : {engineIdleSound.get(), engineFastSound.get()})
        if (s && s->isPlaying()) s->Stop();
}

void VehicleEngineMix::Play() {
    for (auto* s : {engineIdleSound.get(), engineFastSound.get()})
        if (s && !s->isPlaying()) s->Play();
}

}  // namespace tg
