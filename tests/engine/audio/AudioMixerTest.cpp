/*
 * Checks the mixer's exposed parameters, its group tree, the game's own mixer asset and the
 * lengths read from clip descriptions. Most tests build a mixer or clip in memory; the one that
 * loads "Audio/Mixer" creates a World first. Refused input is checked through both the return
 * value and the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace eng {
namespace {

TEST(AudioMixer, ExposedParameterSetsAndReads) {
    auto mixer = AudioMixer::Create("Mixer");
    mixer->ExposeParameter("volumeMaster", 0);
    float v = 1;
    ASSERT_TRUE(mixer->GetFloat("volumeMaster", v));
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(mixer->SetFloat("volumeMaster", -80));
    mixer->GetFloat("volumeMaster", v);
    EXPECT_EQ(v, -80.0f);
    EXPECT_TRUE(mixer->SetFloat("volumeMaster", 0));
    mixer->GetFloat("volumeMaster", v);
    EXPECT_EQ(v, 0.0f);

    LogCapture log;
    // A name that was not exposed and a value that is not a number are both refused, with one
    // warning each.
    EXPECT_FALSE(mixer->SetFloat("volumeMusic", -10));
    EXPECT_FALSE(mixer->SetFloat("volumeMaster", NAN));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
    // A failed read must leave the caller's variable as it was.
    float untouched = 7;
    EXPECT_FALSE(mixer->GetFloat("volumeMusic", untouched));
    EXPECT_EQ(untouched, 7.0f);
    mixer->SetFloat("volumeMaster", -20);
    // Clearing drops the set value of -20 and returns to the 0 given when the parameter was
    // exposed.
    EXPECT_TRUE(mixer->ClearFloat("volumeMaster"));
    mixer->GetFloat("volumeMaster", v);
    EXPECT_EQ(v, 0.0f);
}

TEST(AudioMixer, GroupsFormATreeUnderMaster) {
    auto mixer = AudioMixer::Create("Mixer");
    auto music = mixer->AddGroup("Music");
    // The missing parent Effects is created on the way, which is why four groups exist after two
    // calls.
    auto steps = mixer->AddGroup("Master/Effects/Steps");
    EXPECT_EQ(music->path, "Master/Music");
    EXPECT_EQ(steps->name, "Steps");
    EXPECT_EQ(mixer->groups().size(), 4u);  // Master, Music, Effects, Steps
    EXPECT_EQ(music->audioMixer(), mixer);
    EXPECT_EQ(mixer->FindMatchingGroups("Music").size(), 1u);
    // A group matches when the name is one whole part of its path, so Effects finds itself and
    // Steps beneath it.
    EXPECT_EQ(mixer->FindMatchingGroups("Effects").size(), 2u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 4u);
    EXPECT_TRUE(mixer->FindMatchingGroups("Mus").empty());  // whole names only
    // The test still holds music and steps here, so a strong reference from a group would keep the
    // mixer from expiring.
    std::weak_ptr<AudioMixer> gone = mixer;
    mixer.reset();
    EXPECT_TRUE(gone.expired());  // groups do not keep their mixer alive
    EXPECT_EQ(music->audioMixer(), nullptr);
}

TEST(AudioMixer, TheGameMixerExposesVolumeMaster) {
    World world;
    auto mixer = Assets::Load<AudioMixer>("Audio/Mixer");
    ASSERT_TRUE(mixer);
    float v = 1;
    EXPECT_TRUE(mixer->GetFloat("volumeMaster", v));
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(mixer->FindMatchingGroups("Music").empty());
    EXPECT_EQ(Assets::Load<AudioMixerGroup>("Audio/Mixer:Music"),
              mixer->FindMatchingGroups("Music")[0]);
}

TEST(AudioMixer, ClipDescriptionGivesTheLength) {
    LogCapture log;
    auto clip = AudioClip::LoadFromDescription(
        {{"name", "Boom"}, {"length", 2.5}, {"frequency", 22050}}, "Sfx/Boom");
    EXPECT_EQ(clip->name, "Boom");
    EXPECT_EQ(clip->length, 2.5f);
    // 2.5 s * 22050 samples per second = 55125.
    EXPECT_EQ(clip->samples(), 55125);
    auto bad = AudioClip::LoadFromDescription({{"length", -3}}, "Sfx/Bad");
    EXPECT_EQ(bad->length, 0.0f);
    auto wrong = AudioClip::LoadFromDescription({{"length", "long"}}, "Sfx/Wrong");
    EXPECT_EQ(wrong->length, 0.0f);
    EXPECT_TRUE(log.Contains("Sfx/Bad"));
    EXPECT_TRUE(log.Contains("Sfx/Wrong"));
}

}  // namespace
}  // namespace eng
