// tankgame boot: from the boot scene through consent to the saved level's lobby.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Cli.h"
#include "game/SaveFile.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/GameFixture.h"

namespace {

// Runs the boot command in process against one temporary folder that lives as long as the test. A
// second Run therefore finds the save and preferences that the first one left, while the game's
// statics start fresh. TearDown also clears the platform services, files and settings, so nothing
// leaks into the next test.
class BootCommand : public ::testing::Test {
protected:
    void SetUp() override { tg::test::ResetGameStatics(); }
    void TearDown() override {
        tg::test::ResetGameStatics();
        eng::PlatformServices::ResetForTest();
        eng::Files::ResetForTest();
        eng::Settings::Reset();
    }
    // Empties both streams first, so a comparison with out sees this run's text and nothing from
    // an earlier one. The data folder is kept on purpose.
    int Run() {
        out.str("");
        err.str("");
        tg::test::ResetGameStatics();  // a fresh process
        return app::Cli::Run({"boot", "--data", data.Path().string()}, out, err);
    }
    eng::test::TempFolder data;
    std::ostringstream out, err;
};

TEST_F(BootCommand, FirstRunAcceptsConsentAndReachesTheLobbyThenGoesStraightThrough) {
    eng::LogCapture log;
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(out.str(),
              "boot: consent accepted on the consent window\n"
              "boot: scene Level_1 (build index 1), state Lobby\n"
              "boot: level 1, global level 1, world 0 (level 1 of 3), coins 0, tank 2\n");
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "SavedData.sav"));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "prefs.json"));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);

    // The saved level decides the scene of the next run.
    auto saved = tg::SaveFile::Decode(eng::test::TempFolder::Get(data.Path() / "SavedData.sav"));
    ASSERT_TRUE(saved.record);
    // The new amount goes to disk and not into the running game, so the 40 printed by the second
    // run can only have come from the file.
    saved.record->coins = 40;
    eng::test::TempFolder::Put(data.Path() / "SavedData.sav", tg::SaveFile::Encode(*saved.record));
    // A run killed mid-write left its temporary; the next start clears it.
    const auto leftover = data.Path() / "SavedData.sav.tmp-999999999-0";
    eng::test::TempFolder::Put(leftover, "half a save");

    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(out.str(),
              "boot: consent given in an earlier run\n"
              "boot: scene Level_1 (build index 1), state Lobby\n"
              "boot: level 1, global level 1, world 0 (level 1 of 3), coins 40, tank 2\n");
}

TEST_F(BootCommand, TakesNoSceneFileOrFrames) {
    // Exit code 2 marks a usage error. Both calls go straight to Cli::Run, because Run would put
    // its own arguments in place.
    EXPECT_EQ(app::Cli::Run({"boot", "scene.json"}, out, err), 2);
    EXPECT_EQ(app::Cli::Run({"boot", "--frames", "3"}, out, err), 2);
}

}  // namespace
