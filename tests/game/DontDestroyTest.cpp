/*
 * Checks that the music object obeys the saved music switch and outlives its scene. A test puts a
 * record on disk, or none, then builds the object with MakeMusic, which activates it last. The
 * switch is read at that moment, so the record must be written first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/DontDestroy.h"
#include "platform/Log.h"
#include "support/HubFixture.h"
#include "support/TempFolder.h"

namespace tg {
namespace {

class DontDestroyTest : public test::HubFixture {
protected:
    eng::AudioSource* MakeMusic() {
        auto* go = eng::GameObject::Create("Music");
        // The object stays inactive until the clip and both components are in place, so nothing
        // wakes half set up.
        go->SetActive(false);
        auto* source = go->AddComponent<eng::AudioSource>();
        source->clip = eng::AudioClip::Create("theme", 120.0f);
        // With playOnAwake off, a source that plays was started by DontDestroy.
        source->playOnAwake = false;
        go->AddComponent<DontDestroy>();
        go->SetActive(true);
        return source;
    }
};

TEST_F(DontDestroyTest, MusicSwitchDecidesAtCreation) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        eng::World w;
        Save s = CleanRecord();
        s.musucEnable = on;
        PutSave(s);
        eng::AudioSource* music = MakeMusic();
        EXPECT_EQ(music->isPlaying(), on);
        w.RunSeconds(6.0);  // a switched-off music stays off
        EXPECT_EQ(music->isPlaying(), on);
    }
    EXPECT_EQ(Save::WriteCount(), 0);
}

TEST_F(DontDestroyTest, SwitchedOffSilencesASourceThatStartsByItself) {
    Save s = CleanRecord();
    s.musucEnable = false;
    PutSave(s);
    auto* go = eng::GameObject::Create("Music");
    go->SetActive(false);
    auto* source = go->AddComponent<eng::AudioSource>();
    // Here playOnAwake keeps its default, so the saved switch has to win over the source's own
    // start.
    source->clip = eng::AudioClip::Create("theme", 120.0f);
    go->AddComponent<DontDestroy>();
    go->SetActive(true);
    world.Frame(1.0 / 60.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(DontDestroyTest, MissingFilePlaysAndWritesNothing) {
    eng::AudioSource* music = MakeMusic();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(DontDestroyTest, DamagedFileIsKeptAside) {
    eng::test::TempFolder::Put(SavePath(), "broken");
    eng::LogCapture log;
    eng::AudioSource* music = MakeMusic();
    // A record that can't be read counts as music on, like a missing one.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
    EXPECT_EQ(eng::test::TempFolder::Get(DataPath("sniper_relase.damaged")), "broken");
}

TEST_F(DontDestroyTest, KeptAcrossSceneLoadsFromItsFirstFrame) {
    PutSave(CleanRecord());
    eng::AudioSource* music = MakeMusic();
    // The move to the persistent scene comes with the first frame, not at creation.
    EXPECT_NE(music->gameObject()->scene(), &world.persistentScene());
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(music->gameObject()->scene(), &world.persistentScene());
    world.BeginNewScene("level_2", 2);
    EXPECT_TRUE(eng::IsAlive(music));
}

}  // namespace
}  // namespace tg
