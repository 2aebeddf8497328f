/*
 * Checks that preference changes reach prefs.json as they are made and come back by key and kind.
 * SetUp points Files at a temp folder that each test owns, and the tests then work through the
 * static PlayerPrefs calls. An expectation after Restart() is about what the file holds, while one
 * before it is about what memory holds. Files keeps its folder in static state, so TearDown resets
 * it for the next test.
 */
#include "platform/Prefs.h"

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace eng {
namespace {

using test::TempFolder;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Files::SetDataFolder(tmp_.Path()); }
    void TearDown() override { Files::ResetForTest(); }
    // What a new process would see: nothing in memory, only the file.
    static void Restart() { PlayerPrefs::Reload(); }

    TempFolder tmp_;
};

TEST_F(PrefsTest, ValuesAndKindsSurviveARestartWithoutSave) {
    PlayerPrefs::SetInt("IsGDPRShown", 1);
    PlayerPrefs::SetInt("negative", -7);
    // 0.1f has no exact binary form and is compared with EXPECT_EQ below, so the stored text needs
    // enough digits to give back the identical float.
    PlayerPrefs::SetFloat("volume", 0.1f);
    // A whole float must stay a float in the file: were it read back as the integer 3,
    // GetInt("whole", 42) would not return its fallback 42.
    PlayerPrefs::SetFloat("whole", 3.0f);
    PlayerPrefs::SetString("level_report", "{\"level\":4,\"name\":\"é\"}");
    Restart();

    EXPECT_TRUE(PlayerPrefs::HasKey("IsGDPRShown"));
    EXPECT_EQ(PlayerPrefs::GetInt("IsGDPRShown"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("negative"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetString("level_report"), "{\"level\":4,\"name\":\"é\"}");

    // A key is read only as the kind it was stored as.
    EXPECT_EQ(PlayerPrefs::GetInt("whole", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("IsGDPRShown", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("IsGDPRShown", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
}

TEST_F(PrefsTest, DeletesSurviveARestart) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PrefsTest, FailedWriteKeepsThePreviousFileReadable) {
    PlayerPrefs::SetInt("coins", 10);
    // Armed only once 10 is on disk, so the failure hits the write of 20.
    Files::FailNextWriteForTest();
    LogCapture log;
    PlayerPrefs::SetInt("coins", 20);
    EXPECT_TRUE(log.Contains("prefs.json"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 20);  // this run keeps the newer value
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndPrefsStartEmpty) {
    const auto file = tmp_ / "prefs.json";
    for (const std::string damaged : {"{\"a\": 1", "", "[1,2]", "\xff\xfe garbage"}) {
        TempFolder::Put(file, damaged);
        Restart();
        // The capture starts after Restart(), so the one error counted is expected from HasKey:
        // the file is read on first use, not inside Reload().
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << damaged;
        EXPECT_TRUE(log.Contains(file.string()));
        // Each round expects its own bytes under the same name, so a newer damaged file replaces
        // the one set aside before.
        EXPECT_EQ(TempFolder::Get(tmp_ / "prefs.json.damaged"), damaged);
        EXPECT_FALSE(Files::Exists(file));

        PlayerPrefs::SetInt("a", 5);
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
        PlayerPrefs::DeleteAll();
    }
}

TEST_F(PrefsTest, EntriesOfUnknownKindAreSkippedOthersKept) {
    TempFolder::Put(tmp_ / "prefs.json", "\xEF\xBB\xBF{\"n\": 4, \"list\": [1], \"flag\": true, \"s\": \"x\"}");
    Restart();
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("list"));
    EXPECT_FALSE(PlayerPrefs::HasKey("flag"));
    // Two entries are skipped, "list" and "flag", but they share a single warning, and the leading
    // byte order mark adds none.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(PrefsTest, ChangingTheDataFolderSwitchesStores) {
    PlayerPrefs::SetInt("where", 1);
    TempFolder other;
    Files::SetDataFolder(other.Path());
    // No Restart() here: the store has to notice the folder change by itself.
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    Files::SetDataFolder(tmp_.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

TEST_F(PrefsTest, NonFiniteFloatIsNotStored) {
    PlayerPrefs::SetFloat("f", 1.5f);
    // JSON has no NaN, so the call must leave the earlier 1.5 in place.
    PlayerPrefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
}

}  // namespace
}  // namespace eng
