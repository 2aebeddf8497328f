/*
 * Checks the save format without touching the disk. A record becomes JSON, the JSON is scrambled
 * as UTF-16 units, and the result is stored as UTF-8; reading goes the other way and ends in a
 * record or an error text. The tests pin the exact JSON, the scrambler, the byte encoding and the
 * handling of absent, mistyped and damaged data. The scrambler key is a global setting, so the
 * fixture resets the settings around each test.
 */
#include <gtest/gtest.h>

#include "game/LoadSave.h"
#include "game/SaveFile.h"
#include "engine/core/Random.h"
#include "platform/Settings.h"

namespace tg {
namespace {

// The exact text of a default record. Adjacent literals join without a separator, so each piece
// but the last must end in its comma. Member order counts, and whole floats are written without a
// fraction, as in globalTimer.
constexpr const char* kFreshJson =
    R"({"saveVer":10,"isAudioIsOn":true,"IsVibroOn":true,"globalLevel":1,"level":1,"level_count":0,)"
    R"("level_loop":1,"rewardsWathToContinue":0,"coins":0,"coinsCheck":0,"healthLvl":0,"startHealth":1500,)"
    R"("damageLvl":0,"startDamage":560,"reloadLvl":0,"startReload":2.7,"upgradePrice":37,)"
    R"("lastIncrementUpdate":0,"enemyLevels":[12,23,34,45,56,67,78,89,100,111,122,133,144,155],)"
    R"("enemyHealth":[980,29400,45080,49980,66150,71344,78792,84084,95942,107800,119658,125538,136857,148176,159495],)"
    R"("enemyDamage":[70,3444,6601,9758,12915,16072,16415,19110,21805,24500,27195,29890,32585,35280,37975],)"
    R"("enemyShootTimeout":2,"fillBoxOpenOnLevels":[3,8,15,24,33,42,51,60,69,78,87,96,105,114,123,132,141],)"
    R"("bonusLevels":[4,6,9,11,13,16,18,20,22,45,48,54,57,63,66,72,75,81,84],)"
    R"("bonusLevelsNew":[4,6,9,11,13,16,18,20,22,45,48,54,57,63,66,72,75,81,84],"selectedRandomIntTank":0,)"
    R"("openedTanksID":[],"needToWatchAdsTanksID":[],"tanksForMoneyID":[],"selectedTankId":2,)"
    R"("selectedTankIdSaved":2,"healthPerkBonus":25,"damagePerkBonus":20,"reloadPerkBonus":12,"startBullets":4,)"
    R"("levelsInWorldCount":3,"worldId":0,"worldLevelStart":1,"levelInWorld":1,"noAdsDev":false,)"
    R"("slowMoBulletNumber":0,"soldierRiflePowerPercent":0.05,"soldierRpgPowerPercent":0.15,"globalTimer":0})";

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Settings::Reset(); }
    void TearDown() override { eng::Settings::Reset(); }
};

// Compares text and not values, so renaming or moving a member, or changing a default, fails here.
TEST_F(SaveFileTest, FreshRecordGolden) { EXPECT_EQ(SaveFile::ToJson(MainValues{}), kFreshJson); }

TEST_F(SaveFileTest, FloatsKeepTheirShortestText) {
    MainValues r;
    r.startReload = 0.1f;
    r.globalTimer = 123.456f;
    r.soldierRpgPowerPercent = 1e-5f;
    const std::string json = SaveFile::ToJson(r);
    // 0.1f widened to double would print as 0.10000000149011612. The writer must pick the shortest
    // digits that read back to the same float.
    EXPECT_NE(json.find(R"("startReload":0.1,)"), std::string::npos);
    EXPECT_NE(json.find(R"("globalTimer":123.456})"), std::string::npos);
    auto back = SaveFile::FromJson(json);
    ASSERT_TRUE(back.record);
    EXPECT_EQ(back.record->globalTimer, 123.456f);
    EXPECT_EQ(back.record->soldierRpgPowerPercent, 1e-5f);
    // Writing what was read gives the same text, so repeated saving does not make values drift.
    EXPECT_EQ(SaveFile::ToJson(*back.record), json);
}

TEST_F(SaveFileTest, ScramblerIsAnInvolutionOfEqualLength) {
    // The lone NUL needs the length constructor, since a literal would end at it. NULs also arise
    // in the output: the unit 0x5A under key 0x5A becomes 0.
    const std::u16string texts[] = {u"", u"{\"saveVer\":10}", u"\u00e9\u0100\uffff\x5a", std::u16string(1, u'\0')};
    for (int key : {0x5A, 0x00, 0xFF, 0x7F}) {
        eng::Settings::Mutable().saveScramblerKey = key;
        for (const auto& text : texts) {
            const std::u16string once = LoadSave::EncryptDecrypt(text);
            EXPECT_EQ(once.size(), text.size());
            EXPECT_EQ(LoadSave::EncryptDecrypt(once), text);
            // The key acts on the low byte alone. U+0100 therefore stays in 0x0100 to 0x01FF
            // whatever the key.
            for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(once[i] & 0xFF00, text[i] & 0xFF00) << "high byte kept";
        }
    }
}

TEST_F(SaveFileTest, EncodedBytesAreScrambledUtf8) {
    eng::Settings::Mutable().saveScramblerKey = 0xA5;  // pushes ASCII above U+007F
    const std::string json = SaveFile::ToJson(MainValues{});
    const std::string bytes = SaveFile::Encode(MainValues{});
    size_t wide = 0;
    // ASCII lies below 0x80 and the key has its top bit set, so here every character turns wide:
    // '{' is 0x7B and 0x7B ^ 0xA5 = 0xDE, stored as two bytes. The save is twice as long as its
    // JSON.
    for (char c : json) wide += (static_cast<unsigned char>(c) ^ 0xA5) >= 0x80;
    EXPECT_EQ(bytes.size(), json.size() + wide);  // two bytes each for units at or above U+0080
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    auto back = SaveFile::Decode(bytes);
    ASSERT_TRUE(back.record) << back.error;
    EXPECT_EQ(SaveFile::ToJson(*back.record), json);
    // A byte-order mark in front is skipped.
    EXPECT_TRUE(SaveFile::Decode("\xEF\xBB\xBF" + bytes).record);
}

TEST_F(SaveFileTest, DamagedBytesAreErrors) {
    const std::string good = SaveFile::Encode(MainValues{});
    // The entries fail at different stages: some are not valid UTF-8 at all, while the last one
    // decodes cleanly and is valid JSON, but an array where the record must be an object.
    const std::string cases[] = {
        "",                                  // empty
        good.substr(0, good.size() / 2),     // truncated
        "\xC3",                              // truncated UTF-8 sequence
        "\xFF\xFE",                          // not UTF-8
        "\xC0\x80",                          // overlong
        "\xED\xA0\x80",                      // encoded surrogate
        SaveFile::Utf16ToUtf8(LoadSave::EncryptDecrypt(u"[1,2]")).value(),  // not an object
    };
    for (const auto& bytes : cases) {
        auto r = SaveFile::Decode(bytes);
        EXPECT_FALSE(r.record);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(SaveFileTest, MissingMembersTakeFreshDefaultsAndTankArraysStayAbsent) {
    auto r = SaveFile::FromJson(R"({"coins":55,"level":7,"unknownMember":[1,2],"openedTanksID":[5]})");
    ASSERT_TRUE(r.record);
    EXPECT_EQ(r.record->coins, 55);
    EXPECT_EQ(r.record->level, 7);
    EXPECT_EQ(r.record->saveVer, 10);
    EXPECT_EQ(r.record->startReload, 2.7f);
    EXPECT_EQ(r.record->bonusLevels, MainValues{}.bonusLevels);
    EXPECT_EQ(r.record->openedTanksID, std::vector<int>{5});
    // The tank arrays are optional and stay unset, so the loader can tell a member that was not
    // there from an empty list.
    EXPECT_FALSE(r.record->needToWatchAdsTanksID.has_value());
    EXPECT_FALSE(r.record->tanksForMoneyID.has_value());
    // Members that are missing or unknown are not reported; this list is for values of the wrong
    // type.
    EXPECT_TRUE(r.defaulted.empty());
}

TEST_F(SaveFileTest, WrongTypedMembersTakeDefaults) {
    auto r = SaveFile::FromJson(R"({"coins":"many","IsVibroOn":1,"tanksForMoneyID":{"a":1},"openedTanksID":null})");
    ASSERT_TRUE(r.record);
    EXPECT_EQ(r.record->coins, 0);
    EXPECT_TRUE(r.record->IsVibroOn);
    EXPECT_FALSE(r.record->tanksForMoneyID.has_value());
    EXPECT_FALSE(r.record->openedTanksID.has_value());
    // The names come in the record's order, not the input's, where coins stands first. A null
    // counts as absent and is not listed. IsVibroOn defaults to true, so this list is what shows
    // that the 1 was refused and not read as true.
    EXPECT_EQ(r.defaulted, (std::vector<std::string>{"IsVibroOn", "coins", "tanksForMoneyID"}));
}

TEST_F(SaveFileTest, Utf8RoundTripsEveryPlane) {
    // One character for each UTF-8 length, 1 + 2 + 3 + 4 = 10 bytes. The last one takes a
    // surrogate pair in UTF-16; half a pair on its own cannot be converted.
    const std::u16string text = u"a\u00e9\u20ac\U0001F600";
    auto utf8 = SaveFile::Utf16ToUtf8(text);
    ASSERT_TRUE(utf8);
    EXPECT_EQ(*utf8, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(SaveFile::Utf8ToUtf16(*utf8), text);
    EXPECT_FALSE(SaveFile::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))));
}

TEST_F(SaveFileTest, MutatedSavesGiveARecordOrAnError) {
    MainValues r;
    r.openedTanksID = std::vector<int>{2, 27};
    const std::string good = SaveFile::Encode(r);
    // A fixed seed repeats the same 3000 mutations on each run, so a failure can be reproduced.
    eng::Random::InitState(12345);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = good;
        const int edits = eng::Random::Range(1, 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(bytes.size())));
            // Overwrites a byte, removes one, or cuts off the rest.
            switch (eng::Random::Range(0, 3)) {
                case 0: bytes[at] = static_cast<char>(eng::Random::Range(0, 256)); break;
                case 1: bytes.erase(at, 1); break;
                default: bytes.resize(at); break;
            }
        }
        auto read = SaveFile::Decode(bytes);
        if (!read.record) {
            EXPECT_FALSE(read.error.empty());
            continue;
        }
        ++accepted;
        // An accepted record may differ from the one saved, so it is compared with itself:
        // encoding and decoding it again must not change its JSON.
        const std::string json = SaveFile::ToJson(*read.record);
        auto again = SaveFile::Decode(SaveFile::Encode(*read.record));
        ASSERT_TRUE(again.record);
        EXPECT_EQ(SaveFile::ToJson(*again.record), json);
    }
    // Guards the loop itself: if every mutation were refused, the round trip above would never
    // have been tried.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace tg
