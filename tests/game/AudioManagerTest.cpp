/*
 * Exercises AudioManager, whose list of sound entries GetAudioSourceByType turns into a configured
 * AudioSource on a given object, removed after its clip's length when the caller asks for that.
 * Some tests instantiate the catalogue that ships as a resource template, others fill soundsList
 * by hand, and the scene-data test writes JSON resources and loads them. The manager keeps static
 * state, so the fixtures clear it before and after each test. Game time moves only when a test
 * runs frames on its World, which lets removal times be checked to within one frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/AudioManager.h"
#include "platform/Log.h"
#include "support/SceneFixture.h"

namespace tg {
namespace {

using ST = AudioManager::SoundTypes;

// The log is declared before the world, so it is built first and destroyed last and can catch
// lines logged while the world starts or shuts down. SetUp and TearDown both run while the world
// exists.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioManager::ResetStaticsForTest();
        // A fixed seed keeps the random choice between an entry's clips the same from run to run.
        eng::Random::InitState(20240611);
    }
    void TearDown() override { AudioManager::ResetStaticsForTest(); }

    AudioManager* MakeCatalogue(const char* name = "Audio") {
        return eng::GameObject::Create(name)->AddComponent<AudioManager>();
    }
    // Fields not passed in keep the defaults of Sounds. Tests lean on that, for instance when they
    // expect pitch 1 and no loop from an entry that set neither.
    static AudioManager::Sounds Entry(ST kind, std::vector<std::shared_ptr<eng::AudioClip>> clips, float volume = 1) {
        AudioManager::Sounds s;
        s.soundID = kind;
        s.audioClips = std::move(clips);
        s.volume = volume;
        return s;
    }
    // Game time at which the source went, or -1 when it outlived `limit` seconds.
    double RemovalTime(eng::AudioSource* source, double limit, double dt = 1.0 / 60.0) {
        // The Ref turns false once the source is destroyed, while the raw pointer would be left
        // dangling.
        eng::Ref<eng::AudioSource> ref = source;
        // The limit is a point in game time, not a span, so a caller that starts late passes its
        // start time plus the span. The check follows each frame, so the answer can lie up to one
        // dt after the moment the removal fell due.
        while (eng::Time::timeAsDouble() < limit) {
            world.Frame(dt);
            if (!ref) return eng::Time::timeAsDouble();
        }
        return -1;
    }

    eng::LogCapture log;
    eng::World world;
};

// --- the shipped catalogue ---

class AudioManagerCatalogueTest : public AudioManagerTest {
protected:
    // A missing template, a failed instantiation and a missing component all come back as null, so
    // one ASSERT in the test covers the three.
    AudioManager* LoadShipped() {
        auto tmpl = eng::Resources::LoadTemplate("Audio/AudioManager");
        if (!tmpl) return nullptr;
        eng::GameObject* go = eng::Instantiate(tmpl);
        return go ? go->GetComponent<AudioManager>() : nullptr;
    }
};

TEST_F(AudioManagerCatalogueTest, LoadsWithoutComplaintsAndCoversEveryKindOnce) {
    AudioManager* am = LoadShipped();
    ASSERT_TRUE(am);
    // The capture has been open since before the load, so these counts include complaints from
    // reading the template as well as from creating the object.
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    ASSERT_TRUE(am->audioMixer);
    float master = 1;
    // Only the presence of the exposed parameter is checked here. SetVolume works through this
    // name, so a mixer that does not expose it could not be switched.
    EXPECT_TRUE(am->audioMixer->GetFloat("volumeMaster", master));

    std::map<int, int> perKind;
    for (const auto& e : am->soundsList) {
        ++perKind[static_cast<int>(e.soundID)];
        // The label is derived from the kind, so an entry whose stored name drifted from its
        // soundID fails here.
        EXPECT_EQ(e.name, AudioManager::EntryLabel(AudioManager::SoundTypeName(e.soundID)));
        EXPECT_TRUE(e.mixerGroup) << e.name;
        // An empty list must stop the test, because the loop below would pass without checking a
        // single clip.
        ASSERT_FALSE(e.audioClips.empty()) << e.name;
        for (const auto& clip : e.audioClips) {
            ASSERT_TRUE(clip) << e.name;
            EXPECT_GT(clip->length, 0.0f) << e.name;
        }
    }
    // Indexing the map inserts a zero for a kind that has no entry, so after this loop the map
    // holds at least kSoundTypeCount keys. The size check after it can then fail only if some
    // entry carries a number outside 0 to kSoundTypeCount - 1.
    for (int k = 0; k < AudioManager::kSoundTypeCount; ++k)
        EXPECT_EQ(perKind[k], 1) << AudioManager::SoundTypeName(static_cast<ST>(k));
    EXPECT_EQ(perKind.size(), static_cast<size_t>(AudioManager::kSoundTypeCount));
}

TEST_F(AudioManagerCatalogueTest, EveryKindGivesItsEntrysClipAndSettingsAndGoesAfterTheClip) {
    AudioManager* am = LoadShipped();
    ASSERT_TRUE(am);
    // The entry pointer points into am->soundsList, so that list must not grow or shrink while
    // these records are in use. A removedAt of -1 means the source is still there.
    struct Made {
        const AudioManager::Sounds* entry;
        eng::Ref<eng::AudioSource> source;
        float length;
        double removedAt = -1;
    };
    std::vector<Made> made;
    for (const auto& e : am->soundsList) {
        // Each kind gets an object of its own, so no emitter carries two sources and a removal can
        // be put down to one request.
        auto* emitter = eng::GameObject::Create(std::string(AudioManager::SoundTypeName(e.soundID)));
        eng::AudioSource* s = am->GetAudioSourceByType(e.soundID, emitter, true);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->gameObject(), emitter);
        // The request hands over a source that is set up but silent; starting it is up to the
        // caller.
        EXPECT_FALSE(s->isPlaying()) << e.name;
        // An entry may hold several clips and one of them is drawn at random, so the test asks for
        // membership and not for a certain clip.
        bool known = false;
        for (const auto& c : e.audioClips) known = known || c == s->clip;
        EXPECT_TRUE(known) << e.name;
        EXPECT_FLOAT_EQ(s->volume(), e.volume) << e.name;
        EXPECT_FLOAT_EQ(s->pitch(), e.pitch) << e.name;
        EXPECT_EQ(s->loop, e.loop) << e.name;
        EXPECT_EQ(s->playOnAwake, e.playOnAwake) << e.name;
        EXPECT_FLOAT_EQ(s->spatialBlend, e.spatialBlend) << e.name;
        EXPECT_EQ(s->rolloffMode, e.volumeRolloff) << e.name;
        EXPECT_FLOAT_EQ(s->minDistance, e.minDistance) << e.name;
        EXPECT_FLOAT_EQ(s->maxDistance, e.maxDistance) << e.name;
        EXPECT_EQ(s->outputAudioMixerGroup, e.mixerGroup) << e.name;
        // The length is copied now because the clip can no longer be reached through the source
        // once that is gone.
        made.push_back({&e, s, s->clip->length});
    }
    const double dt = 1.0 / 60.0;
    // No frame has run before the requests, so removal times can be compared with clip lengths
    // directly. A source that outlives the 100 seconds keeps its -1 and fails the lower bound
    // below.
    while (eng::Time::timeAsDouble() < 100) {
        world.Frame(dt);
        for (auto& m : made)
            if (m.removedAt < 0 && !m.source) m.removedAt = eng::Time::timeAsDouble();
    }
    for (const auto& m : made) {
        // The source may not go before its clip could have ended, and must go in the first frame
        // after that. A clip of 1 s has to vanish between 1.0 and about 1.017 s; the 1e-4 absorbs
        // rounding in the summed frame times.
        EXPECT_GE(m.removedAt, m.length - 1e-4) << m.entry->name;
        EXPECT_LT(m.removedAt, m.length + dt + 1e-4) << m.entry->name;
    }
}

TEST_F(AudioManagerCatalogueTest, MusicIsKeptOnTheMusicGroupAndLoops) {
    AudioManager* am = LoadShipped();
    ASSERT_TRUE(am);
    auto* go = eng::GameObject::Create("GameManager");
    eng::AudioSource* music = am->GetAudioSourceByType(ST::Music, go, false);
    // The group is tested together with the source because the next line reads its path.
    ASSERT_TRUE(music && music->outputAudioMixerGroup);
    EXPECT_EQ(music->outputAudioMixerGroup->path, "Master/Music");
    EXPECT_TRUE(music->loop);
    eng::Ref<eng::AudioSource> ref = music;
    // The request passed false for the removal, so the source has to survive a run of this length
    // although it has a clip with a known duration.
    world.RunSeconds(200, 0.25);
    EXPECT_TRUE(ref);
}

// Clips that other parts of the game load by resource path.
TEST_F(AudioManagerCatalogueTest, ClipsNamedByPathExist) {
    // These strings are lookup keys, so their spelling, including "riffle" beside "rifle", must
    // match the resource names exactly. A file that is renamed without its callers shows up here
    // instead of as a missing sound in play.
    const char* paths[] = {
        "sound/Hero_riffle/Riffle_Shoot",       "sound/Hero_riffle/Riffle_Reload_after_shoot",
        "sound/Enemy_pistol/Enemy_revolver_1",  "sound/Enemy_pistol/Enemy_revolver_2",
        "sound/Enemy_riffle/Enemy_rifle_1",     "sound/Enemy_riffle/Enemy_rifle_2",
        "sound/Impact_walls/bullet_impact_1",   "sound/Impact_walls/bullet_impact_2",
        "sound/Impact_walls/bullet_impact_3",   "sound/Impact_walls/bullet_impact_4",
        "sound/Explosions/explosion-1",         "sound/Explosions/explosion-2",
        "sound/Explosions/explosion-3",         "sound/Hero_pistol/Revolver_reload",
        "sound/Hero_pistol/Revolvers_close",    "sound/Hero_pistol/Revolver_shoot",
    };
    for (const char* p : paths) {
        auto clip = eng::Assets::TryLoad<eng::AudioClip>(p);
        ASSERT_TRUE(clip) << p;
        EXPECT_GT(clip->length, 0.0f) << p;
    }
}

// --- requests ---

TEST_F(AudioManagerTest, LastMatchingEntryWinsAndOnlyItsClipTimesTheRemoval) {
    struct Row {
        float firstLength, secondLength;
    };
    // The two lengths trade places between the rows. If the first entry's clip timed the removal,
    // the source would go at 0.5 s instead of 3 s in the first row, and at 3 s instead of 0.5 s in
    // the second.
    const Row rows[] = {{0.5f, 3.0f}, {3.0f, 0.5f}};
    for (const Row& row : rows) {
        // The rows share one world. Without this reset the manager of the first row would still be
        // the registered one and the second row's manager would count as a duplicate.
        AudioManager::ResetStaticsForTest();
        AudioManager* am = MakeCatalogue();
        auto first = eng::AudioClip::Create("first", row.firstLength);
        auto second = eng::AudioClip::Create("second", row.secondLength);
        // The losing entry sets loop and pitch, which the winning one leaves at their defaults. If
        // matching entries were laid over each other, those two values would show up in the checks
        // below.
        AudioManager::Sounds a = Entry(ST::HeroFireGun, {first}, 0.3f);
        a.loop = true;
        a.pitch = 2;
        AudioManager::Sounds b = Entry(ST::HeroFireGun, {second}, 0.8f);
        b.spatialBlend = 1;
        b.minDistance = 7;
        // An entry of another kind sits between the two matches and uses the first clip, so a
        // lookup that ignored the kind would not go unnoticed.
        am->soundsList = {a, Entry(ST::TankEngine, {first}), b};

        // Game time runs on from one row to the next, so the removal is measured from here.
        const double start = eng::Time::timeAsDouble();
        eng::AudioSource* s = am->GetAudioSourceByType(ST::HeroFireGun, eng::GameObject::Create("Gun"), true);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->clip, second);
        EXPECT_FLOAT_EQ(s->volume(), 0.8f);
        EXPECT_FALSE(s->loop);
        EXPECT_FLOAT_EQ(s->pitch(), 1.0f);
        EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
        EXPECT_FLOAT_EQ(s->minDistance, 7.0f);
        const double removed = RemovalTime(s, start + 10) - start;
        EXPECT_GE(removed, row.secondLength - 1e-4);
        EXPECT_LT(removed, row.secondLength + 1.0 / 60.0 + 1e-4);
    }
}

TEST_F(AudioManagerTest, OneClipDrawsNothingAndSeveralClipsDrawUniformly) {
    AudioManager* am = MakeCatalogue();
    auto only = eng::AudioClip::Create("only", 1);
    std::vector<std::shared_ptr<eng::AudioClip>> three = {eng::AudioClip::Create("a", 1), eng::AudioClip::Create("b", 1),
                                                          eng::AudioClip::Create("c", 1)};
    am->soundsList = {Entry(ST::HeroReload, {only}), Entry(ST::TankExplosion, three)};
    auto* go = eng::GameObject::Create("Emitter");

    // With a single clip there is nothing to choose, and the generator must not move. The first
    // bits drawn after the request therefore equal the first bits of a fresh run from the same
    // seed.
    eng::Random::InitState(99);
    EXPECT_EQ(am->GetAudioSourceByType(ST::HeroReload, go, false)->clip, only);
    const uint64_t after = eng::Random::NextBits();
    eng::Random::InitState(99);
    EXPECT_EQ(after, eng::Random::NextBits());

    // The expected picks are drawn first and the seed is then set again, so request i must make
    // exactly one Range(0, 3) draw, giving index 0, 1 or 2. One extra draw anywhere would shift
    // the later picks and break the comparison.
    eng::Random::InitState(5);
    std::vector<int> expected;
    for (int i = 0; i < 30; ++i) expected.push_back(eng::Random::Range(0, 3));
    eng::Random::InitState(5);
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        eng::AudioSource* s = am->GetAudioSourceByType(ST::TankExplosion, go, false);
        EXPECT_EQ(s->clip, three[static_cast<size_t>(expected[static_cast<size_t>(i)])]);
        seen.insert(s->clip->name);
    }
    // Guards against a seed whose 30 draws miss a clip, which would leave part of the choice
    // untested.
    EXPECT_EQ(seen.size(), 3u);
}

// A kind with no entry still yields a source, but nothing is copied onto it. Removal was asked
// for, yet without a clip there is no length to time it by, so the source stays.
TEST_F(AudioManagerTest, KindWithoutEntryGivesADefaultSourceThatStays) {
    AudioManager* am = MakeCatalogue();
    am->soundsList = {Entry(ST::HeroFireGun, {eng::AudioClip::Create("gun", 1)}, 0.2f)};
    eng::AudioSource* s = am->GetAudioSourceByType(ST::HouseFall, eng::GameObject::Create("House"), true);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->clip);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_TRUE(s->playOnAwake);  // the engine's default, untouched
    EXPECT_EQ(RemovalTime(s, 10), -1);
}

// Here an entry does match, so its settings are copied, which the volume of 0.4 shows. Only the
// clip is lacking, and as with a missing entry no removal is scheduled.
TEST_F(AudioManagerTest, EntryWithoutClipsIsReportedAndGivesNoClip) {
    AudioManager* am = MakeCatalogue();
    am->soundsList = {Entry(ST::MenuFlip, {}, 0.4f)};
    eng::AudioSource* s = am->GetAudioSourceByType(ST::MenuFlip, eng::GameObject::Create("Tank"), true);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->clip);
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_EQ(log.Count("has no clips"), 1);
    EXPECT_EQ(RemovalTime(s, 5), -1);
}

// Without an object there is nothing to attach a source to. Callers must be ready for null, since
// this is reported in the log and not raised as a failure.
TEST_F(AudioManagerTest, NoParentGivesNullAndOneLine) {
    AudioManager* am = MakeCatalogue();
    am->soundsList = {Entry(ST::HeroFireGun, {eng::AudioClip::Create("gun", 1)})};
    EXPECT_EQ(am->GetAudioSourceByType(ST::HeroFireGun, nullptr, true), nullptr);
    EXPECT_EQ(log.Count("AudioManager: no object"), 1);
}

TEST_F(AudioManagerTest, CurveTemplateLendsItsCustomRolloff) {
    AudioManager* am = MakeCatalogue();
    auto* holder = eng::GameObject::Create("CurveHolder")->AddComponent<eng::AudioSource>();
    // The curve falls in a straight line from 1 at distance 0 to 0 at distance 50, so halfway, at
    // 25, it reads 0.5.
    holder->customRolloffCurve = eng::AnimationCurve::Linear(0, 1, 50, 0);
    AudioManager::Sounds e = Entry(ST::TankEngine, {eng::AudioClip::Create("engine", 2)});
    e.volumeRolloff = eng::AudioRolloffMode::Custom;
    // The holder is a source used only for the curve it carries; its other settings are not
    // expected on the new source.
    e.curveTemplate = holder;
    am->soundsList = {e};
    eng::AudioSource* s = am->GetAudioSourceByType(ST::TankEngine, eng::GameObject::Create("Tank"), false);
    EXPECT_EQ(s->rolloffMode, eng::AudioRolloffMode::Custom);
    EXPECT_FLOAT_EQ(s->customRolloffCurve.Evaluate(25), 0.5f);
}

// --- master volume ---

TEST_F(AudioManagerTest, MasterVolumeFollowsTheSwitch) {
    AudioManager* am = MakeCatalogue();
    am->audioMixer = eng::AudioMixer::Create("Mixer");
    am->audioMixer->ExposeParameter("volumeMaster", 0);
    struct Row {
        std::vector<bool> switches;
        float expected;
    };
    // The rows share one mixer and nothing is reset between them, so each starts from the level
    // the last one left. The second row must therefore lift the volume from -80 back to 0, and the
    // last one checks that switching off twice changes nothing more.
    const Row rows[] = {{{false}, -80}, {{true}, 0}, {{false, true}, 0}, {{true, false}, -80}, {{false, false}, -80}};
    for (const Row& row : rows) {
        for (bool on : row.switches) am->SetVolume(on);
        // 123 matches neither level, so a read that left the variable alone would be noticed.
        float v = 123;
        ASSERT_TRUE(am->audioMixer->GetFloat("volumeMaster", v));
        EXPECT_EQ(v, row.expected);
    }
}

// The switch has nothing to act on here, so the call must leave one line in the log and return.
TEST_F(AudioManagerTest, NoMixerIsReportedNotFatal) {
    AudioManager* am = MakeCatalogue();
    am->SetVolume(false);
    EXPECT_EQ(log.Count("no audio mixer"), 1);
}

// --- one catalogue for the whole run ---

TEST_F(AudioManagerTest, FirstCatalogueServesLaterScenes) {
    AudioManager* first = MakeCatalogue("Boot audio");
    auto clip = eng::AudioClip::Create("boot", 1);
    first->soundsList = {Entry(ST::MenuFlip, {clip})};
    eng::Ref<eng::GameObject> firstObject = first->gameObject();
    world.RunFrames(1);

    // The first manager has to outlive this scene change, because later scenes reach their sounds
    // through the same Instance.
    world.BeginNewScene("Level_2", 2);
    AudioManager* second = MakeCatalogue("Level audio");
    second->soundsList = {Entry(ST::MenuFlip, {eng::AudioClip::Create("level", 1)})};
    eng::Ref<eng::GameObject> secondObject = second->gameObject();
    // The duplicate is gone after one frame, so its Ref may be tested only after this call.
    world.RunFrames(1);

    EXPECT_TRUE(firstObject);
    // The whole object of the duplicate goes, not just its component.
    EXPECT_FALSE(secondObject);
    ASSERT_EQ(AudioManager::Instance.get(), first);
    // Getting the boot clip shows that the later catalogue's entries are dropped, neither merged
    // into the first list nor put in its place.
    EXPECT_EQ(AudioManager::Instance->GetAudioSourceByType(ST::MenuFlip, eng::GameObject::Create("x"), false)->clip,
              clip);
}

// --- catalogue entries as scene data ---

class AudioManagerSceneTest : public eng::test::SceneFixture {
protected:
    void SetUp() override { AudioManager::ResetStaticsForTest(); }
    void TearDown() override { AudioManager::ResetStaticsForTest(); }
};

TEST_F(AudioManagerSceneTest, EntriesReadByKindNameOrNumberAndBadValuesAreReported) {
    // Resources are addressed by their path below "resources" without the extension, so this clip
    // is "sound/Test/Boom". A mixer group adds its own path after a colon, as in
    // "Audio/Mix:Master/Effects".
    Put("resources/sound/Test/Boom.json", R"({"name": "Boom", "length": 2.5})");
    Put("resources/Audio/Mix.json", R"({"name": "Mix", "groups": ["Master", "Master/Effects"], "parameters": {"volumeMaster": 0}})");
    // The first entry is valid throughout and names its kind. The second gives the kind as a
    // number and holds three faults at once: a clip that does not exist, a volume of 2 and an
    // unknown field. The faults must cost only the values concerned, not the entry.
    Put("resources/Audio/Catalogue.json", R"({"object": {"name": "AudioManager", "components": [{
        "kind": "AudioManager", "audioMixer": "Audio/Mix",
        "soundsList": [
          {"soundID": "TankExplosion", "audioClips": ["sound/Test/Boom"], "mixerGroup": "Audio/Mix:Master/Effects",
           "volume": 0.7, "pitch": 1.2, "spatialBlend": 1, "volumeRolloff": "Linear", "minDistance": 4, "maxDistance": 90,
           "loop": true, "playOnAwake": true, "name": "ignored"},
          {"soundID": 38, "audioClips": ["sound/Test/Missing"], "volume": 2, "colour": "red"}
        ]}]}})");
    auto tmpl = eng::Resources::LoadTemplate("Audio/Catalogue");
    ASSERT_TRUE(tmpl);
    auto* am = eng::Instantiate(tmpl)->GetComponent<AudioManager>();
    ASSERT_TRUE(am);
    ASSERT_EQ(am->soundsList.size(), 2u);
    const auto& boom = am->soundsList[0];
    // The name in the data is overruled by the label made from the kind.
    EXPECT_EQ(boom.name, "Tank Explosion");
    EXPECT_EQ(boom.soundID, ST::TankExplosion);
    ASSERT_EQ(boom.audioClips.size(), 1u);
    ASSERT_TRUE(boom.audioClips[0]);
    EXPECT_FLOAT_EQ(boom.audioClips[0]->length, 2.5f);
    EXPECT_FLOAT_EQ(boom.pitch, 1.2f);
    EXPECT_EQ(boom.volumeRolloff, eng::AudioRolloffMode::Linear);
    ASSERT_TRUE(boom.mixerGroup);
    EXPECT_EQ(boom.mixerGroup->path, "Master/Effects");

    const auto& music = am->soundsList[1];
    EXPECT_EQ(music.soundID, ST::Music);
    EXPECT_EQ(music.name, "Music");
    EXPECT_FLOAT_EQ(music.volume, 1.0f);  // the bad value left the default
    EXPECT_TRUE(log.Contains("'volume'"));
    EXPECT_TRUE(log.Contains("'colour'"));
    EXPECT_TRUE(log.Contains("sound/Test/Missing"));

    // A clip that did not load: no clip and no removal.
    eng::AudioSource* s = am->GetAudioSourceByType(ST::Music, eng::GameObject::Create("GameManager"), true);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->clip);
    eng::Ref<eng::AudioSource> ref = s;
    world.RunSeconds(3);
    EXPECT_TRUE(ref);

    // Run on the mixer read from the file, this ties the loaded "volumeMaster" parameter to the
    // switch. The variable below starts at 0, the level for on, so only a real read can give
    // LowerVolume.
    am->SetVolume(false);
    float v = 0;
    ASSERT_TRUE(am->audioMixer->GetFloat("volumeMaster", v));
    EXPECT_EQ(v, AudioManager::LowerVolume);
}

// --- labels ---

TEST_F(AudioManagerTest, EntryLabels) {
    // A space goes in front of a capital that follows a lower-case letter. Digits stay attached
    // ("Impact1"), a run of capitals is left whole ("ABCTest"), spaces already there are not
    // doubled, and a text of blanks only becomes empty.
    const std::pair<const char*, const char*> rows[] = {
        {"HeroHitImpact1", "Hero Hit Impact1"},
        {"TankFireGunThree", "Tank Fire Gun Three"},
        {"Music", "Music"},
        {"RobotExplosionPrepear", "Robot Explosion Prepear"},
        {"ABCTest", "ABCTest"},
        {"Hero Fire", "Hero Fire"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [in, out] : rows) EXPECT_EQ(AudioManager::EntryLabel(in), out) << in;
    EXPECT_EQ(AudioManager::SoundTypeName(ST::MechRightStep), "MechRightStep");
    // A number that belongs to no kind gives an empty name, so the function can be called with a
    // value cast from raw data.
    EXPECT_EQ(AudioManager::SoundTypeName(static_cast<ST>(42)), "");
}

}  // namespace
}  // namespace tg
