/*
 * Holds sound settings keyed by sound type and builds configured audio sources from them. The
 * codec reads each entry from scene data into a Sounds value and checks ranges as it goes;
 * GetAudioSourceByType later adds an AudioSource to a given object and copies the matching entries
 * onto it. One table of names ties the enum to its text form in both directions, for reading, log
 * lines and labels. SetVolume stands apart from this and sets a single mixer parameter.
 */
#include "game/AudioManager.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/scene/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/NamedEnum.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "platform/Log.h"

namespace tg {
namespace {

using ST = AudioManager::SoundTypes;

// The position in this table is the enum's numeric value, because both ReadSoundType and
// SoundTypeName cast between the two. A name added or moved here needs the same change in
// SoundTypes, or sounds are silently read as their neighbours.
constexpr std::array<std::string_view, AudioManager::kSoundTypeCount> kSoundTypeNames = {
    "HeroFireGun", "HeroFireGunThree", "HeroFireRocket", "HeroFireLaser", "HeroBulletExplosionImpact",
    "HeroWallBulletImpact", "HeroWallRocketImpact", "HeroHitImpact1", "HeroHitImpact2", "HeroReload",
    "HeroStartAim", "HeroEndAim", "HeroExplosion", "TankFireGun", "TankEngine", "TankExplosion",
    "TankFireGunThree", "TankFireLaser", "FireRocket", "JeepEngineIdle", "JeepEngine", "EnemyRifleFire",
    "BarrelExplosion", "DroneEngine", "DroneFire", "HelicopterEngine", "HelicopterGunFire", "HelicopterFall",
    "CombatHelicopterEngine", "CombatHelicopterGunFire", "RobotLeftStep", "RobotRightStep",
    "RobotAccumulatesEnergy", "RobotLaserFire", "RobotHitHero", "RobotStopFire", "RobotExplosionPrepear",
    "MenuFlip", "Music", "HouseFall", "MechLeftStep", "MechRightStep",
};

// Takes a name in exact case or a whole number from 0 up to the count less one; a number such as
// 3.0 is refused. The number is read as 64 bits so that 4294967296 fails the range test and does
// not wrap to 0. On failure out is not written.
bool ReadSoundType(const nlohmann::json& j, ST& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (size_t i = 0; i < kSoundTypeNames.size(); ++i)
            if (kSoundTypeNames[i] == s) {
                out = static_cast<ST>(i);
                return true;
            }
        return false;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v < 0 || v >= AudioManager::kSoundTypeCount) return false;
        out = static_cast<ST>(v);
        return true;
    }
    return false;
}

bool ReadFloatIn(const nlohmann::json& j, float& out, float lo, float hi) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
    // refused as well. The test is made on the double: 1.00000001 is above a limit of 1, though it
    // would round to exactly 1 as a float.
    if (!(v >= lo && v <= hi)) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace
}  // namespace tg

namespace eng {
template <> struct FieldCodec<tg::AudioManager::Sounds> {
    static bool Read(const nlohmann::json& j, tg::AudioManager::Sounds& s, FieldContext& ctx) {
        using tg::AudioManager;
        if (!j.is_object()) return false;
        // Problems are reported by key and the loop goes on, so one load shows every bad field of
        // an entry.
        auto bad = [&](const std::string& key) { ctx.Error("sound entry: bad value for '" + key + "'"); };
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& v = it.value();
            if (key == "name") {
                // rebuilt from soundID below
            } else if (key == "soundID") {
                if (!tg::ReadSoundType(v, s.soundID)) bad(key);
            } else if (key == "mixerGroup") {
                if (!FieldCodec<std::shared_ptr<AudioMixerGroup>>::Read(v, s.mixerGroup, ctx)) bad(key);
            } else if (key == "audioClips") {
                if (!FieldCodec<std::vector<std::shared_ptr<AudioClip>>>::Read(v, s.audioClips, ctx)) bad(key);
            } else if (key == "playOnAwake") {
                if (!FieldCodec<bool>::Read(v, s.playOnAwake, ctx)) bad(key);
            } else if (key == "loop") {
                if (!FieldCodec<bool>::Read(v, s.loop, ctx)) bad(key);
            } else if (key == "volume") {
                if (!tg::ReadFloatIn(v, s.volume, 0, 1)) bad(key);
            } else if (key == "pitch") {
                if (!tg::ReadFloatIn(v, s.pitch, -3, 3)) bad(key);
            } else if (key == "spatialBlend") {
                if (!tg::ReadFloatIn(v, s.spatialBlend, 0, 1)) bad(key);
            } else if (key == "volumeRolloff") {
                if (!ReadNamedEnum(v, s.volumeRolloff,
                                   {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                    {"Linear", AudioRolloffMode::Linear},
                                    {"Custom", AudioRolloffMode::Custom}}))
                    bad(key);
            } else if (key == "minDistance") {
                if (!tg::ReadFloatIn(v, s.minDistance, 0, 1e9f)) bad(key);
            } else if (key == "maxDistance") {
                if (!tg::ReadFloatIn(v, s.maxDistance, 0, 1e9f)) bad(key);
            } else if (key == "curveTemplate") {
                if (!FieldCodec<Ref<AudioSource>>::Read(v, s.curveTemplate, ctx)) bad(key);
            } else {
                ctx.Error("sound entry: unknown field '" + key + "'");
            }
        }
        // Done after the loop, so the label follows the final soundID wherever that key stands,
        // and a name in the data has no effect.
        s.name = AudioManager::EntryLabel(AudioManager::SoundTypeName(s.soundID));
        // A bad value leaves that setting at its default; the rest of the entry stands.
        return true;
    }
};
}  // namespace eng

namespace tg {

TG_REGISTER_COMPONENT(AudioManager, k) {
    k.Field("audioMixer", &AudioManager::audioMixer);
    k.Field("soundsList", &AudioManager::soundsList);
    // Registered by name so that a scene-bound listener can call it.
    k.Method("SetVolume", &AudioManager::SetVolume);
}

void AudioManager::Awake() { eng::ClaimSingleton(Instance, this, eng::SingletonMode::FirstWinsPersistent); }

// Each call with a parent adds a new component, even when no entry matches; the source then keeps
// its defaults and has no clip. Without a parent the result is null, which callers must expect.
// Playback is not started explicitly here. Unless destroy is set and a clip was found, the source
// stays on the parent until something else removes it.
eng::AudioSource* AudioManager::GetAudioSourceByType(SoundTypes soundType, eng::GameObject* parent, bool destroy) {
    if (!parent) {
        eng::Log::Warning("AudioManager: no object to attach the sound '" + std::string(SoundTypeName(soundType)) +
                          "' to");
        return nullptr;
    }
    auto* source = parent->AddComponent<eng::AudioSource>();
    // There is no break on a match: every entry of the type is applied in list order, so the last
    // one decides the settings and the clip.
    for (const Sounds& entry : soundsList) {
        if (entry.soundID != soundType) continue;
        source->playOnAwake = entry.playOnAwake;
        source->loop = entry.loop;
        source->SetVolume(entry.volume);
        source->SetPitch(entry.pitch);
        source->spatialBlend = entry.spatialBlend;
        source->rolloffMode = entry.volumeRolloff;
        source->minDistance = entry.minDistance;
        source->maxDistance = entry.maxDistance;
        source->outputAudioMixerGroup = entry.mixerGroup;
        // Without a live template the curve is left alone, so one copied from an earlier matching
        // entry stays.
        if (const eng::AudioSource* curve = entry.curveTemplate.get())
            source->customRolloffCurve = curve->customRolloffCurve;
        if (entry.audioClips.empty()) {
            eng::Log::Warning("AudioManager: the entry '" + entry.name + "' has no clips");
            // Clears a clip that an earlier matching entry may have set, so the last entry wins
            // here too.
            source->clip = nullptr;
            continue;
        }
        const size_t count = entry.audioClips.size();
        // A lone clip is taken without drawing a random number. With several, the drawn number is
        // used directly as an index into the list.
        const size_t pick = count == 1 ? 0 : static_cast<size_t>(eng::Random::Range(0, static_cast<int>(count)));
        source->clip = entry.audioClips[pick];
    }
    // One removal for the clip that stands: with several entries of a kind, an earlier
    // entry's shorter clip must not cut the source off.
    if (destroy && source->clip) eng::Object::Destroy(source, source->clip->length);
    return source;
}

void AudioManager::SetVolume(bool value) {
    if (!audioMixer) {
        eng::Log::Warning("AudioManager: no audio mixer for volumeMaster");
        return;
    }
    // The flag picks one of two fixed levels, so true means sound on and false means sound down;
    // the mixer's previous level is not remembered.
    audioMixer->SetFloat("volumeMaster", value ? UpperVolume : LowerVolume);
}

std::string_view AudioManager::SoundTypeName(SoundTypes type) {
    const auto i = static_cast<int32_t>(type);
    // The value may come from a cast, so it is checked on both sides before it indexes the table.
    // The view returned points at static text and stays valid; an unknown type gives an empty one.
    if (i < 0 || i >= kSoundTypeCount) return {};
    return kSoundTypeNames[static_cast<size_t>(i)];
}

// Puts a space before a capital that follows anything but a space or another capital:
// "HeroFireGun" becomes "Hero Fire Gun", and "HeroHitImpact1" becomes "Hero Hit Impact1", since
// digits start no word. Runs of capitals stay together.
std::string AudioManager::EntryLabel(std::string_view typeName) {
    bool blank = true;
    for (char c : typeName)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    // An empty name counts as blank too, so an out-of-range sound type ends up with an empty
    // label.
    if (blank) return {};
    std::string out;
    out.reserve(typeName.size() + 8);
    for (size_t i = 0; i < typeName.size(); ++i) {
        const char c = typeName[i];
        // The first letter is skipped, which avoids a leading space and keeps the look back at i -
        // 1 in bounds. The cast matters because isupper is undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) {
            const char prev = typeName[i - 1];
            if (prev != ' ' && !std::isupper(static_cast<unsigned char>(prev))) out.push_back(' ');
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace tg
