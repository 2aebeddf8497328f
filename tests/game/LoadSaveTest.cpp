/*
 * Runs LoadSave against real files in the fixture's data folder. A test puts bytes at the save
 * path, or leaves it empty, then activates a loader and compares four things: the record in
 * MainValues::mv, the tank lists in GameManager, the bytes on disk and the log. The GameManager
 * has to exist before the loader, because loading fills its lists. The record and the balance
 * table are static, so tests that go through several saves reset the statics in between. The
 * parser checks at the end need no fixture and work on text alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/SaveFile.h"
#include "platform/JsonCodec.h"
#include "platform/Log.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

using test::GameFixture;
using eng::test::TempFolder;

// Builds head, then from to to inclusive, then tail. The defaults 0 and -1 make the middle run
// empty. Ids({2}, 27, 36, {5, 2, 8}) gives 2, the ten numbers 27 to 36, then 5, 2, 8.
std::vector<int> Ids(std::initializer_list<int> head, int from = 0, int to = -1,
                     std::initializer_list<int> tail = {}) {
    std::vector<int> v(head);
    for (int i = from; i <= to; ++i) v.push_back(i);
    v.insert(v.end(), tail);
    return v;
}

class LoadSaveTest : public GameFixture {
protected:
    // A loader that only reads state and configuration (no scene load).
    LoadSave* MakeLoader() {
        auto* go = eng::GameObject::Create("Loader");
        // Activation starts the load, so the object stays inactive until doNotLoad is set. The
        // load is finished when SetActive returns, which is why callers can check results without
        // running a frame.
        go->SetActive(false);
        auto* loader = go->AddComponent<LoadSave>();
        loader->doNotLoad = true;
        go->SetActive(true);
        return loader;
    }
    void WriteSave(const MainValues& record) { TempFolder::Put(SavePath(), SaveFile::Encode(record)); }
    std::filesystem::path SavePath() const { return DataPath("SavedData.sav"); }
    // Undoes the encoding step by step: UTF-8 bytes to UTF-16, scrambler, then back to UTF-8.
    // EncryptDecrypt is its own inverse, so the same call serves both ways. The file must hold
    // valid UTF-8, as the result is dereferenced unchecked.
    std::string ReadJson() {
        auto text = SaveFile::Utf8ToUtf16(TempFolder::Get(SavePath()));
        return SaveFile::Utf16ToUtf8(LoadSave::EncryptDecrypt(*text)).value();
    }
};

TEST_F(LoadSaveTest, FirstRunCreatesTheSaveAndReadsItBack) {
    GameManager* gm = MakeGameManager();
    eng::LogCapture log;
    MakeLoader();
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    const std::string json = ReadJson();
    // The version has to be the first member of the text, not just present somewhere in it.
    EXPECT_EQ(json.rfind(R"({"saveVer":10,)", 0), 0u);
    auto parsed = eng::ParseOrderedJson(json);
    ASSERT_TRUE(parsed);
    // Changes whenever a member is added to or dropped from the record, together with the golden
    // text in the save file tests.
    EXPECT_EQ(parsed->size(), 44u);
    EXPECT_EQ((*parsed)["openedTanksID"].get<std::vector<int>>(), Ids({2}, 27, 36));
    EXPECT_EQ((*parsed)["tanksForMoneyID"].get<std::vector<int>>(), Ids({}, 27, 36));
    EXPECT_TRUE((*parsed)["needToWatchAdsTanksID"].empty());
    EXPECT_EQ(gm->openedTanksId, Ids({2}, 27, 36));
    ASSERT_TRUE(MainValues::mv);
    EXPECT_EQ(MainValues::mv->openedTanksID, Ids({2}, 27, 36));  // the record read back
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    // The order shows the path of a first run: a fresh record is made, written, and then loaded
    // from the file like any other save.
    EXPECT_EQ(lines, (std::vector<std::string>{"Reset", "Game Saved", "Game Load"}));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// Old saves gain tank 2 and tanks 27 to 36 at the front of the opened list, and 27 to 36 at the
// end of the money list. Duplicates are not cleaned up: {2, 5, 2, 8} loses its first 2 to the new
// front but keeps the second, and a money list of {27} ends up with 27 twice. Version 10 passes
// through untouched.
TEST_F(LoadSaveTest, MigrationOfVersionNineAndBelow) {
    struct Case {
        int version;
        std::vector<int> opened, forMoney;
        std::vector<int> wantOpened, wantForMoney;
        int wantVersion;
    };
    const Case cases[] = {
        {9, {2, 5, 2, 8}, {40}, Ids({2}, 27, 36, {5, 2, 8}), Ids({40}, 27, 36), 10},
        {3, {5}, {27}, Ids({2}, 27, 36, {5}), Ids({27}, 27, 36), 10},
        {10, {2, 5, 2, 8}, {40}, {2, 5, 2, 8}, {40}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Drops the record left by the previous case before the next save is loaded.
        test::ResetGameStatics();
        GameManager* gm = MakeGameManager();
        MainValues r;
        r.saveVer = c.version;
        r.openedTanksID = c.opened;
        r.tanksForMoneyID = c.forMoney;
        r.needToWatchAdsTanksID = std::vector<int>{};
        WriteSave(r);
        MakeLoader();
        EXPECT_EQ(gm->openedTanksId, c.wantOpened);
        EXPECT_EQ(gm->tanksForMoneyID, c.wantForMoney);
        EXPECT_EQ(MainValues::mv->saveVer, c.wantVersion);
        // The migration itself writes nothing.
        auto onDisk = SaveFile::Decode(TempFolder::Get(SavePath()));
        // The new version number lives in memory until something saves the game; the file still
        // holds the old one.
        EXPECT_EQ(onDisk.record->saveVer, c.version);
    }
}

// An absent member and an empty array mean different things. Absent leaves the manager's list as
// it was, while [] replaces it, so {7} survives the first half and is emptied in the second.
TEST_F(LoadSaveTest, AbsentArraysKeepTheListsEmptyArraysEmptyThem) {
    GameManager* gm = MakeGameManager();
    gm->openedTanksId = {7};
    gm->needToWatchAdsTanksID = {8};
    gm->tanksForMoneyID = {9};
    // Absent: written without the three members.
    std::string json = SaveFile::ToJson(MainValues{});
    // Each pattern includes its trailing comma, so cutting it out leaves valid JSON. It relies on
    // a fresh record writing these members as [] with another member after them.
    for (const char* member : {R"("openedTanksID":[],)", R"("needToWatchAdsTanksID":[],)", R"("tanksForMoneyID":[],)"})
        json.erase(json.find(member), std::string(member).size());
    // Widening char by char is correct here because the text is plain ASCII.
    std::u16string text(json.begin(), json.end());
    TempFolder::Put(SavePath(), *SaveFile::Utf16ToUtf8(LoadSave::EncryptDecrypt(text)));
    MakeLoader();
    EXPECT_EQ(gm->openedTanksId, std::vector<int>{7});
    EXPECT_EQ(gm->needToWatchAdsTanksID, std::vector<int>{8});
    EXPECT_EQ(gm->tanksForMoneyID, std::vector<int>{9});

    // Empty: the lists end up empty.
    test::ResetGameStatics();
    gm = MakeGameManager();
    gm->openedTanksId = {7};
    gm->needToWatchAdsTanksID = {8};
    gm->tanksForMoneyID = {9};
    WriteSave(MainValues{});  // a fresh record writes all three as []
    MakeLoader();
    EXPECT_TRUE(gm->openedTanksId.empty());
    EXPECT_TRUE(gm->needToWatchAdsTanksID.empty());
    EXPECT_TRUE(gm->tanksForMoneyID.empty());
}

TEST_F(LoadSaveTest, SaveCopiesTheListsAndWritesAtomically) {
    GameManager* gm = MakeGameManager();
    LoadSave* loader = MakeLoader();
    // Changed in the manager and not in the record. Finding 30 and 31 in the file proves that
    // SaveGame copies the lists over before it writes.
    gm->needToWatchAdsTanksID = {30, 31};
    MainValues::mv->coins = 425;
    MainValues::mv->globalTimer = 61.25f;
    loader->SaveGame();
    auto back = SaveFile::Decode(TempFolder::Get(SavePath()));
    ASSERT_TRUE(back.record);
    EXPECT_EQ(back.record->coins, 425);
    EXPECT_EQ(back.record->globalTimer, 61.25f);
    EXPECT_EQ(back.record->needToWatchAdsTanksID, (std::vector<int>{30, 31}));
    // A write that breaks off leaves the last good save in place.
    MainValues::mv->coins = 1;
    eng::Files::FailNextWriteForTest();
    loader->SaveGame();
    // The record in memory says 1, yet the file must still decode and say 425.
    EXPECT_EQ(SaveFile::Decode(TempFolder::Get(SavePath())).record->coins, 425);
}

TEST_F(LoadSaveTest, DamagedSaveIsKeptAsideAndTheGameStartsAfresh) {
    GameManager* gm = MakeGameManager();
    const std::string damaged = "not a save at all";
    TempFolder::Put(SavePath(), damaged);
    {
        // The inner scope ends the capture before the second half of the test provokes another
        // damage report.
        eng::LogCapture log;
        MakeLoader();
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("SavedData.sav is damaged"));
    }
    EXPECT_EQ(TempFolder::Get(DataPath("SavedData.sav.damaged")), damaged);
    ASSERT_TRUE(MainValues::mv);
    EXPECT_EQ(MainValues::mv->globalLevel, 1);
    EXPECT_EQ(gm->openedTanksId, Ids({2}, 27, 36));
    EXPECT_TRUE(SaveFile::Decode(TempFolder::Get(SavePath())).record);  // a fresh save took its place

    // A second damaged save does not replace the first one kept aside.
    test::ResetGameStatics();
    MakeGameManager();
    TempFolder::Put(SavePath(), "second");
    MakeLoader();
    EXPECT_EQ(TempFolder::Get(DataPath("SavedData.sav.damaged")), damaged);
    // The kept copies are numbered from the second one on, so the earliest damaged file stays
    // available under the plain name.
    EXPECT_EQ(TempFolder::Get(DataPath("SavedData.sav.2.damaged")), "second");
}

TEST_F(LoadSaveTest, TruncatedSaveIsDamaged) {
    MainValues r;
    r.coins = 999;
    const std::string bytes = SaveFile::Encode(r);
    // Runs from an empty file to one that lacks its last byte. A file of length 0 counts as
    // damaged too, not as a first run: an empty copy is kept aside.
    for (size_t keep : {size_t{0}, size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(keep);
        test::ResetGameStatics();
        // The folder is emptied for each length. Otherwise the copy from the previous pass would
        // hold the plain .damaged name and the next one would get a number.
        std::filesystem::remove_all(data_.Path());
        std::filesystem::create_directories(data_.Path());
        MakeGameManager();
        TempFolder::Put(SavePath(), bytes.substr(0, keep));
        MakeLoader();
        ASSERT_TRUE(MainValues::mv);
        EXPECT_EQ(MainValues::mv->coins, 0);
        EXPECT_EQ(TempFolder::Get(DataPath("SavedData.sav.damaged")), bytes.substr(0, keep));
    }
}

TEST_F(LoadSaveTest, UnwritableDataFolderPlaysOnInMemory) {
    // A folder below a plain file cannot be created, whoever runs the test.
    TempFolder::Put(DataPath("file"), "x");
    eng::Files::SetDataFolder(DataPath("file") / "data");
    GameManager* gm = MakeGameManager();
    eng::LogCapture log;
    MakeLoader();
    ASSERT_TRUE(MainValues::mv);
    EXPECT_EQ(MainValues::mv->selectedTankId, 2);
    EXPECT_EQ(gm->openedTanksId, Ids({2}, 27, 36));
    EXPECT_EQ(log.Count("cannot be written; playing on with the record in memory"), 1);
    EXPECT_EQ(log.Count("Reset"), 1);
    // Nothing could be written, so nothing is read back: the fresh record goes straight into use,
    // without the load step of a normal first run.
    EXPECT_FALSE(log.Contains("Game Load"));
}

TEST_F(LoadSaveTest, OutOfRangeValuesAreRepairedAtLoad) {
    struct Case {
        int level, worldId, levelInWorld, levelsInWorldCount, selectedTankId;
        int wantLevel, wantWorld, wantInWorld, wantCount, wantTank;
    };
    // Levels below 1 become 1, while 70 and 125 come down by 54 and 108 to 16 and 17. World ids
    // wrap modulo 3: 3 gives 0, -1 gives 2, 7 gives 1. The level in the world is clamped between 1
    // and the count, and tanks 99 and 1 fall back to 2. The count has to be repaired first: in the
    // fourth row 0 becomes 3, and the 4 is then clamped to that 3.
    const Case cases[] = {
        {16, 1, 2, 5, 27, 16, 1, 2, 5, 27},  // valid: unchanged
        {0, 3, 0, 3, 99, 1, 0, 1, 3, 2},
        {70, -1, 9, 3, 2, 16, 2, 3, 3, 2},
        {-5, 7, 4, 0, 36, 1, 1, 3, 3, 36},  // count repaired from the global level (1 -> 3)
        {125, 2, 1, 9, 1, 17, 2, 1, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        test::ResetGameStatics();
        MakeGameManager();
        MainValues r;
        r.level = c.level, r.worldId = c.worldId, r.levelInWorld = c.levelInWorld;
        r.levelsInWorldCount = c.levelsInWorldCount, r.selectedTankId = c.selectedTankId;
        WriteSave(r);
        eng::LogCapture log;
        MakeLoader();
        const MainValues& m = *MainValues::mv;
        EXPECT_EQ(m.level, c.wantLevel);
        EXPECT_EQ(m.worldId, c.wantWorld);
        EXPECT_EQ(m.levelInWorld, c.wantInWorld);
        EXPECT_EQ(m.levelsInWorldCount, c.wantCount);
        EXPECT_EQ(m.selectedTankId, c.wantTank);
        // Leaves the count out. The table repairs it in one row, where other values change as
        // well.
        const bool changed = c.level != c.wantLevel || c.worldId != c.wantWorld ||
                             c.levelInWorld != c.wantInWorld || c.selectedTankId != c.wantTank;
        EXPECT_EQ(log.Contains("out of range"), changed);
    }
}

TEST_F(LoadSaveTest, BalanceConfigurationFromTheResourceAndTheRefreshFile) {
    GameManager* gm = MakeGameManager();
    LoadSave* loader = MakeLoader();
    ASSERT_TRUE(LoadSave::gameConfig);
    EXPECT_EQ(LoadSave::gameConfig->levels.front().enemyDamage, "70");
    EXPECT_EQ(gm->GetEnemyTankDamagePower(), 70);

    // No refresh file: nothing changes.
    EXPECT_TRUE(loader->UpdateConfig());
    EXPECT_EQ(gm->GetEnemyTankDamagePower(), 70);

    // A malformed file leaves the table in use and reports why.
    const auto file = DataPath("GameConfig.sav");
    // In turn: cut off, not a number, no entries, a number where a string is expected, and an
    // object instead of an array.
    for (const char* bad : {R"([{"enemyDamage":"90")", R"([{"enemyDamage":"ninety"}])", R"([])",
                            R"([{"enemyDamage":90}])", R"({"enemyDamage":"90"})"}) {
        TempFolder::Put(file, std::string("\xEF\xBB\xBF") + bad);
        std::string error;
        eng::LogCapture log;
        EXPECT_FALSE(loader->UpdateConfig(&error)) << bad;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
        EXPECT_EQ(gm->GetEnemyTankDamagePower(), 70);
    }

    // A good file (with a byte-order mark, shuffled and unknown members) replaces it.
    TempFolder::Put(file, "\xEF\xBB\xBF" R"([{"extra":"x","incrHealth":"11","enemyDamage":"90"},{"incrHealth":"22"}])");
    EXPECT_TRUE(loader->UpdateConfig());
    EXPECT_EQ(gm->GetEnemyTankDamagePower(), 90);
    EXPECT_EQ(LoadSave::gameConfig->levels.size(), 2u);

    // The next load reads the built-in resource again.
    loader->Load();
    EXPECT_EQ(gm->GetEnemyTankDamagePower(), 70);
}

TEST(GameConfigTest, CheckedParse) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The damage is text that must read as a whole number from 0 up. Surrounding blanks and a plus
    // sign pass; a sign below zero, a fraction, empty text or a missing member do not. 99999999999
    // fails because it exceeds the 32-bit limit of 2147483647. Anything after the closing bracket
    // fails too.
    const Case cases[] = {
        {R"([{"enemyDamage":"70"}])", true},
        {R"([{"enemyDamage":" 70 "}])", true},
        {R"([{"enemyDamage":"+70"}])", true},
        {R"([{"enemyDamage":"0"}])", true},
        {R"([{"enemyDamage":"-1"}])", false},
        {R"([{"enemyDamage":"7.5"}])", false},
        {R"([{"enemyDamage":""}])", false},
        {R"([{"level":"1"}])", false},
        {R"([{"enemyDamage":"99999999999"}])", false},
        {R"([])", false},
        {R"([1])", false},
        {R"(garbage)", false},
        {R"([{"enemyDamage":"70"}]])", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(LoadSave::ParseCheckedConfig(c.text, &error).has_value(), c.ok) << c.text << " " << error;
    }
    // The plain parser does not apply those checks: an entry {} is accepted and its fields stay
    // empty strings. Members are matched by name, so their order in the text does not matter.
    auto cfg = GameConfig::Parse(R"([{"shootSpeed":"2","level":"1","incrReload":"3"},{}])");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->levels[0].level, "1");
    EXPECT_EQ(cfg->levels[0].shootSpeed, "2");
    EXPECT_EQ(cfg->levels[0].incrReload, "3");
    EXPECT_EQ(cfg->levels[1].enemyDamage, "");
}

}  // namespace
}  // namespace tg
