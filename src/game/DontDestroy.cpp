#include "game/DontDestroy.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/Save.h"

namespace tg {

TG_REGISTER_COMPONENT(DontDestroy, k) {}

void DontDestroy::Awake() {
    // Reads only; a damaged file is dealt with (and logged) by the reader.
    _musicOn = Save::Read(Save::FilePath()).record.musucEnable;
    if (!_musicOn) return;
    if (auto* source = GetComponent<eng::AudioSource>()) source->Play();
}

void DontDestroy::Start() {
    eng::DontDestroyOnLoad(gameObject());
    // A source that starts by itself on enable is silenced too while the switch is off.
    if (auto* source = GetComponent<eng::AudioSource>(); source && !_musicOn && source->isPlaying()) source->Stop();
}

}  // namespace tg
