/*
 * Plays a looping reload sound between startReloadSound() and stopReloadSound(), then a single
 * closing sound. Both calls do nothing unless the active scene's name contains "(b)". Sources are
 * added to this object on demand, and _as holds the looping one.
 */
#include "sniper/ReloadPistolsound.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

namespace tg {

TG_REGISTER_COMPONENT(ReloadPistolsound, k) {
    k.Method("startReloadSound", &ReloadPistolsound::startReloadSound);
    k.Method("stopReloadSound", &ReloadPistolsound::stopReloadSound);
}

namespace {

bool OnBonusLevel() { return eng::SceneManager::GetActiveScene().name().find("(b)") != std::string::npos; }

}  // namespace

void ReloadPistolsound::startReloadSound() {
    if (!OnBonusLevel()) return;
    // A second start without a stop replaces the old source; otherwise its loop would play on with
    // nothing left to stop it.
    if (_as) eng::Object::Destroy(_as.get());
    auto* source = gameObject()->AddComponent<eng::AudioSource>();
    source->clip = eng::Assets::Load<eng::AudioClip>("sound/Hero_pistol/Revolver_reload");
    source->loop = true;
    source->Play();
    _as = source;
}

void ReloadPistolsound::stopReloadSound() {
    if (!OnBonusLevel()) return;
    if (_as) {
        _as->Stop();
        eng::Object::Destroy(_as.get());
        _as = nullptr;
    }
    auto* close = gameObject()->AddComponent<eng::AudioSource>();
    close->clip = eng::Assets::Load<eng::AudioClip>("sound/Hero_pistol/Revolvers_close");
    close->loop = false;
    close->Play();
    // The closing source lives as long as its clip, or goes at once if the clip failed to load.
    eng::Object::Destroy(close, close->clip ? close->clip->length : 0.0f);
}

}  // namespace tg
