/*
 * Loads a fixed list of clips into a map when the component wakes, then answers lookups from that
 * map alone. A playback request only raises a counter shared by all instances. The static
 * reference follows whichever component woke last.
 */
#include "sniper/SoundControll.h"

#include "engine/scene/Assets.h"

namespace tg {

TG_REGISTER_COMPONENT(SoundControll, k) { k.Field("volume", &SoundControll::volume); }

void SoundControll::Awake() {
    sound = this;
    static const char* const kClips[] = {
        "sound/Hero_riffle/Riffle_Shoot",        "sound/Hero_riffle/Riffle_Reload_after_shoot",
        "sound/Enemy_pistol/Enemy_revolver_1",   "sound/Enemy_pistol/Enemy_revolver_2",
        "sound/Enemy_riffle/Enemy_rifle_1",      "sound/Enemy_riffle/Enemy_rifle_2",
        "sound/Impact_walls/bullet_impact_1",    "sound/Impact_walls/bullet_impact_2",
        "sound/Impact_walls/bullet_impact_3",    "sound/Impact_walls/bullet_impact_4",
        "sound/Explosions/explosion-1",          "sound/Explosions/explosion-2",
        "sound/Explosions/explosion-3",
    };
    // The full resource path is the key, so getClip finds a clip only by exactly these strings,
    // folders included.
    for (const char* path : kClips) _allSound[path] = eng::Assets::Load<eng::AudioClip>(path);
}

std::shared_ptr<eng::AudioClip> SoundControll::getClip(const std::string& name) const {
    // Uses find because a lookup with [] would add an empty entry for an unknown name.
    auto it = _allSound.find(name);
    return it == _allSound.end() ? nullptr : it->second;
}

void SoundControll::playSound(const std::string&, float, float, eng::Object*) { ++requests_; }

}  // namespace tg
