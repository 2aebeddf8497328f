#pragma once
// The sound catalogue: a new audio source per request, configured from the
// catalogue entry of the asked sound kind. It also owns the master volume.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class AudioManager : public eng::Component {
    TG_COMPONENT(AudioManager)
public:
    enum class SoundTypes : int32_t {
        HeroFireGun = 0, HeroFireGunThree = 1, HeroFireRocket = 2, HeroFireLaser = 3,
        HeroBulletExplosionImpact = 4, HeroWallBulletImpact = 5, HeroWallRocketImpact = 6,
        HeroHitImpact1 = 7, HeroHitImpact2 = 8, HeroReload = 9, HeroStartAim = 10, HeroEndAim = 11,
        HeroExplosion = 12, TankFireGun = 13, TankEngine = 14, TankExplosion = 15, TankFireGunThree = 16,
        TankFireLaser = 17, FireRocket = 18, JeepEngineIdle = 19, JeepEngine = 20, EnemyRifleFire = 21,
        BarrelExplosion = 22, DroneEngine = 23, DroneFire = 24, HelicopterEngine = 25,
        HelicopterGunFire = 26, HelicopterFall = 27, CombatHelicopterEngine = 28,
        CombatHelicopterGunFire = 29, RobotLeftStep = 30, RobotRightStep = 31,
        RobotAccumulatesEnergy = 32, RobotLaserFire = 33, RobotHitHero = 34, RobotStopFire = 35,
        RobotExplosionPrepear = 36, MenuFlip = 37, Music = 38, HouseFall = 39, MechLeftStep = 40,
        MechRightStep = 41,
    };
    static constexpr int kSoundTypeCount = 42;

    // One catalogue entry. Scene files write it as
    // {"soundID": "Music" or 38, "audioClips": ["sound/Music/Theme"], "mixerGroup": "Audio/Mixer:Master/Music",
    //  "loop": true, "volume": 0.6, ...}; the label `name` is rebuilt from soundID on read.
    struct Sounds {
        std::string name;
        SoundTypes soundID = SoundTypes::HeroFireGun;
        std::shared_ptr<eng::AudioMixerGroup> mixerGroup;
        std::vector<std::shared_ptr<eng::AudioClip>> audioClips;
        bool playOnAwake = false;
        bool loop = false;
        float volume = 1;        // 0 to 1
        float pitch = 1;         // -3 to 3
        float spatialBlend = 0;  // 0 flat, 1 fully positional
        eng::AudioRolloffMode volumeRolloff = eng::AudioRolloffMode::Logarithmic;
        float minDistance = 1;
        float maxDistance = 500;
        eng::Ref<eng::AudioSource> curveTemplate;  // optional: its custom rolloff curve is copied
    };

    static constexpr float LowerVolume = -80.0f;  // dB: sound off
    static constexpr float UpperVolume = 0.0f;    // dB: sound on

    static inline eng::Ref<AudioManager> Instance;

    std::shared_ptr<eng::AudioMixer> audioMixer;  // exposes "volumeMaster" in dB
    std::vector<Sounds> soundsList;

    void Awake() override;

    // A new source on parent configured from every entry of the kind (the last one's
    // settings and clip stand); never played here. With destroy set the source goes once
    // its clip has played through. A kind without an entry gives a default source with
    // no clip, never removed. A null parent gives null (and a log line).
    eng::AudioSource* GetAudioSourceByType(SoundTypes soundType, eng::GameObject* parent, bool destroy);

    // The mixer's "volumeMaster": UpperVolume when on, LowerVolume when off.
    void SetVolume(bool value);

    // "HeroHitImpact1", or "" for a value outside the enumeration.
    static std::string_view SoundTypeName(SoundTypes type);
    // The editor label of an entry: a space before every upper-case letter that follows
    // neither a space nor an upper-case letter ("Hero Hit Impact1"); blank gives "".
    static std::string EntryLabel(std::string_view typeName);

    static void ResetStaticsForTest() { Instance = nullptr; }
};

}  // namespace tg
