/*
 * Sends save records to disk and back and compares what returns. Busy supplies a record with
 * unusual values, Write puts it at SavePath, and Read answers with a record, its source (file,
 * missing or damaged) and a flag that tells whether values had to be corrected. The middle cases
 * replace the file with foreign, broken or no bytes; the last one runs Normalise on records in
 * memory, without the disk. Write counts are compared with fixed numbers, so a test relies on the
 * counter standing at zero when it starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "BuildPaths.h"
#include "game/Save.h"
#include "platform/Log.h"
#include "support/HubFixture.h"
#include "support/TempFolder.h"

namespace tg {
namespace {

using eng::test::TempFolder;

class SaveTest : public test::HubFixture {};

// Every member away from its default.
Save Busy() {
    Save s;
    s.money = 1234;
    s.currLevel = 57;
    s.levelCountForAds = 9;
    s.timeToDamageHeroHelp = 2.5f;
    s.musucEnable = false;
    s.vibroEnable = false;
    // Twelve entries is the length Normalise pads or cuts to; another length here would make the
    // round trip report a corrected record.
    s.openSkinPers = {true, true, false, true, false, false, false, false, false, false, false, true};
    s.openSkinRiffle = {true, false, true, false, false, false, false, false, false, false, true, false};
    s.currSkinPers = 3;
    s.currSkinRiffle = 10;
    s.timeToCloseStar = "638396640000000000";
    s.closeStar = true;
    s.doNotShowStar = true;
    s.setGDPR = true;
    s.adsOff = true;
    s.bulletRifl = 7;
    // These texts pass Normalise and include both ends of the index range, 0 and 11; a text such
    // as skin,12 would be dropped.
    s.queueBandle = {"skin,5", "rifle,3", "skin,11", "rifle,2", "skin,0"};
    s.isHealUpdateBundle = true;
    s.isHealUpdateInUpdateWindows = true;
    s.isReloadUpdateBundle = true;
    s.heroHealth = 160;
    s.heroDamage = 95;
    s.aimSpeed = 22.5f;
    s.reloadSpeed = 1.384f;
    s.reloadSpeedLevel = 5;
    s.aimSpeedLevel = 6;
    s.heroHealthLevel = 7;
    s.heroDamageLevel = 8;
    s.damageLevelExp = 2;
    s.damageLevelExpMax = 3;
    s.damageLevelExpInner = 1;
    s.healLevelExp = 4;
    s.healLevelExpMax = 5;
    s.healLevelExpInner = 2;
    s.reloadSpeedLevelExp = 3;
    s.reloadSpeedLevelExpMax = 4;
    s.reloadSpeedLevelExpInner = 3;
    s.aimSpeedLevelExp = 2;
    s.aimSpeedLevelExpMax = 6;
    s.aimSpeedLevelExpInner = 5;
    s.multiMoney = 12.5f;
    // The first letter lies outside ASCII, so the text also tests characters that take more than
    // one byte.
    s.currCostUpdata = "ы1200";
    s.lastCostUpdata = "900";
    return s;
}

TEST_F(SaveTest, RoundTripThroughTheFileKeepsAllMembers) {
    const Save written = Busy();
    ASSERT_TRUE(written.Write(SavePath().string()));
    EXPECT_EQ(Save::WriteCount(), 1);
    const Save::ReadResult read = Save::Read(SavePath().string());
    EXPECT_EQ(read.source, Save::Source::File);
    // Holds only while Busy keeps to the limits of Normalise; a value out of range also fails
    // here, not just in the comparison.
    EXPECT_FALSE(read.normalised);
    EXPECT_EQ(static_cast<const eng::SniperSaveRecord&>(read.record),
              static_cast<const eng::SniperSaveRecord&>(written));
}

TEST_F(SaveTest, FilePathIsTheDataFolderAndTheGameFileName) {
    EXPECT_EQ(Save::FilePath(), eng::Files::PersistentDataPath() + "/sniper_relase");
}

TEST_F(SaveTest, ReadsFilesMadeOutsideTheProject) {
    // The bytes are copied to the save path first, so Read works on the copy and the fixture file
    // stays as it is.
    TempFolder::Put(SavePath(), TempFolder::Get(TG_FIXTURES_DIR "/sniper-save/shared-strings-padded.bin"));
    const Save::ReadResult read = Save::Read(SavePath().string());
    ASSERT_EQ(read.source, Save::Source::File);
    EXPECT_FALSE(read.normalised);
    const Save& s = read.record;
    EXPECT_EQ(s.money, 1234);
    EXPECT_EQ(s.currLevel, 17);
    EXPECT_FALSE(s.musucEnable);
    EXPECT_EQ(s.currSkinRiffle, 2);
    EXPECT_EQ(s.openSkinRiffle, (std::vector<bool>{true, false, true, false, false, false, false, false, false,
                                                   false, false, false}));
    EXPECT_EQ(s.queueBandle, (std::vector<std::string>{"skin,1", "skin,5", "rifle,3", "skin,11", "rifle,2"}));
    EXPECT_FLOAT_EQ(s.aimSpeed, 34.5f);
    EXPECT_EQ(s.currCostUpdata, "ы1200");
    EXPECT_EQ(s.lastCostUpdata, "");
}

TEST_F(SaveTest, MissingFileGivesAFreshRecordAndWritesNothing) {
    const Save::ReadResult read = Save::Read(SavePath().string());
    EXPECT_EQ(read.source, Save::Source::Missing);
    EXPECT_EQ(static_cast<const eng::SniperSaveRecord&>(read.record), eng::SniperSaveRecord{});
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(Save::WriteCount(), 0);
}

TEST_F(SaveTest, DamagedFileIsKeptAsideWithOneLogLine) {
    // A real encoded record, so that its first half begins correctly and only ends too soon,
    // unlike the garbage row, which is wrong from the start.
    const std::string valid = [] {
        const auto bytes = eng::EncodeSniperSave(Busy());
        return std::string(bytes.begin(), bytes.end());
    }();
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", "not a save at all"},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the copy of the previous row. Left in place, it would keep its name and push the
        // next copy to sniper_relase.2.damaged, and the check of the bytes would read the old row.
        std::filesystem::remove(DataPath("sniper_relase.damaged"));
        TempFolder::Put(SavePath(), c.bytes);
        // Made anew in each pass, so the expected single error belongs to this row alone.
        eng::LogCapture log;
        const Save::ReadResult read = Save::Read(SavePath().string());
        EXPECT_EQ(read.source, Save::Source::Damaged);
        EXPECT_EQ(static_cast<const eng::SniperSaveRecord&>(read.record), eng::SniperSaveRecord{});
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(SavePath().string()));
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        EXPECT_EQ(TempFolder::Get(DataPath("sniper_relase.damaged")), c.bytes);
    }
}

TEST_F(SaveTest, AnEarlierDamagedCopyStays) {
    TempFolder::Put(DataPath("sniper_relase.damaged"), "first");
    TempFolder::Put(SavePath(), "second");
    Save::Read(SavePath().string());
    EXPECT_EQ(TempFolder::Get(DataPath("sniper_relase.damaged")), "first");
    EXPECT_EQ(TempFolder::Get(DataPath("sniper_relase.2.damaged")), "second");
}

TEST_F(SaveTest, FailedWriteLeavesTheOldFileAndIsNotCounted) {
    const Save old = CleanRecord();
    ASSERT_TRUE(old.Write(SavePath().string()));
    // Armed after the first write, since it makes the next one fail; armed earlier it would hit
    // the record that is meant to survive.
    eng::Files::FailNextWriteForTest();
    Save changed = old;
    changed.money = 99;
    EXPECT_FALSE(changed.Write(SavePath().string()));
    EXPECT_EQ(Save::WriteCount(), 1);
    // Money 0 is the old record; 99 would mean the failed write had reached the file.
    EXPECT_EQ(OnDisk().value().money, 0);
}

TEST_F(SaveTest, NormaliseTable) {
    struct Case {
        const char* what;
        void (*damage)(Save&);
        void (*check)(const Save&);
    };
    // Of the eight reward texts two survive: the others are empty, name index 12 or -1, use an
    // unknown kind, have a letter for the index, or put a space before it.
    const Case cases[] = {
        {"short arrays are padded", [](Save& s) { s.openSkinPers = {true, true, false}; },
         [](const Save& s) {
             ASSERT_EQ(s.openSkinPers.size(), 12u);
             EXPECT_TRUE(s.openSkinPers[1]);
             EXPECT_FALSE(s.openSkinPers[11]);
         }},
        {"long arrays are cut", [](Save& s) { s.openSkinRiffle.assign(40, true); },
         [](const Save& s) { EXPECT_EQ(s.openSkinRiffle.size(), 12u); }},
        {"selections outside 0..11", [](Save& s) { s.currSkinPers = 12; s.currSkinRiffle = -1; },
         [](const Save& s) {
             // Both go back to 0 rather than to the nearest valid index, which for 12 would be 11.
             EXPECT_EQ(s.currSkinPers, 0);
             EXPECT_EQ(s.currSkinRiffle, 0);
         }},
        {"level below 1", [](Save& s) { s.currLevel = -4; }, [](const Save& s) { EXPECT_EQ(s.currLevel, 1); }},
        {"bad reward texts are dropped",
         [](Save& s) { s.queueBandle = {"skin,1", "", "skin,12", "hat,2", "rifle,-1", "rifle,x", "rifle,11", "skin, 3"}; },
         [](const Save& s) { EXPECT_EQ(s.queueBandle, (std::vector<std::string>{"skin,1", "rifle,11"})); }},
        {"non-finite speeds fall below 1 for the load's repair",
         [](Save& s) { s.aimSpeed = std::numeric_limits<float>::infinity(); s.reloadSpeed = std::nanf(""); },
         [](const Save& s) {
             EXPECT_EQ(s.aimSpeed, 0.0f);
             EXPECT_EQ(s.reloadSpeed, 0.0f);
         }},
        {"huge multiplier", [](Save& s) { s.multiMoney = 1e30f; },
         [](const Save& s) { EXPECT_EQ(s.multiMoney, 10000.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save s = CleanRecord();
        c.damage(s);
        // The result tells whether anything was changed. A second call on the repaired record has
        // to return false, so the repair must give values that it accepts itself.
        EXPECT_TRUE(s.Normalise());
        c.check(s);
        EXPECT_FALSE(s.Normalise());  // settled
    }
    Save clean = CleanRecord();
    EXPECT_FALSE(clean.Normalise());
    Save missing = CleanRecord();
    missing.openSkinPers.clear();  // a null array: the load rebuilds it
    EXPECT_FALSE(missing.Normalise());
    EXPECT_TRUE(missing.openSkinPers.empty());
}

}  // namespace
}  // namespace tg
