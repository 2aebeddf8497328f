/*
 * Runs Settings::Load() over two files named settings.json, one in the assets folder and one in
 * the data folder, where the second is laid over the first and both over built-in defaults. Tests
 * write the files with Assets() and Data(), call Load(), then read the result through
 * Settings::Get(). A LogCapture is created before Load() wherever messages are checked, because
 * problems in a file are reported there and do not stop the load. Settings and Files are both
 * static state, so TearDown resets them.
 */
#include "BuildPaths.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace eng {
namespace {

using test::TempFolder;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::SetAssetsFolder(assets_.Path());
        Files::SetDataFolder(data_.Path());
    }
    void TearDown() override {
        Settings::Reset();
        Files::ResetForTest();
    }
    // Both helpers must run before Load() to have an effect. The two files share a name, so the
    // folder alone decides which layer the text belongs to.
    void Assets(const std::string& text) { TempFolder::Put(assets_ / "settings.json", text); }
    void Data(const std::string& text) { TempFolder::Put(data_ / "settings.json", text); }

    TempFolder assets_;
    TempFolder data_;
};

TEST_F(SettingsTest, NoFilesGivesDefaults) {
    LogCapture log;
    Settings::Load();
    const Settings& s = Settings::Get();
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(s.deviceMemoryMB, 4096);
    EXPECT_EQ(s.androidApiLevel, 30);
    EXPECT_FALSE(s.developerBuild);
    // The default key is checked only for fitting in one byte, so its exact value may change
    // without breaking this test.
    EXPECT_GE(s.saveScramblerKey, 0);
    EXPECT_LE(s.saveScramblerKey, 255);
    EXPECT_EQ(s.LayerIndex("Default"), 0);
    EXPECT_EQ(s.LayerIndex("TransparentFX"), 1);
    EXPECT_EQ(s.LayerIndex("Ignore Raycast"), 2);
    // Built-in indexes are not contiguous: "Water" is 4, straight after "Ignore Raycast" at 2.
    EXPECT_EQ(s.LayerIndex("Water"), 4);
    EXPECT_EQ(s.LayerIndex("UI"), 5);
    EXPECT_EQ(s.LayerIndex(""), -1);
    EXPECT_EQ(s.LayerIndex("ForNotBULLET"), -1);
}

TEST_F(SettingsTest, ShippedFileLoadsCleanlyWithTheGameLayers) {
    // Replaces the temp assets folder from SetUp. The data folder remains the temp one, so no
    // override file can affect the result.
    Files::SetAssetsFolder(TG_ASSETS_DIR);
    LogCapture log;
    Settings::Load();
    EXPECT_EQ(log.CountLevel(LogLevel::Error) + log.CountLevel(LogLevel::Warning), 0);
    const Settings& s = Settings::Get();
    for (const char* layer : {"ForNotBULLET", "MissCollider", "Explosion interaction", "BrknParts",
                              "LightHitEffect", "Ground", "Water", "Default"}) {
        EXPECT_GE(s.LayerIndex(layer), 0) << layer;
    }
}

TEST_F(SettingsTest, DataFileOverridesMemberByMember) {
    // Layers merge by index: 8 keeps its shipped name, while 9 changes from "MissCollider" to
    // "Other".
    Assets(R"({"termsUrl": "https://a/terms", "privacyPolicyUrl": "https://a/privacy",
               "deviceMemoryMB": 2048, "layers": {"8": "ForNotBULLET", "9": "MissCollider"},
               "ignoredLayerPairs": [["ForNotBULLET", "MissCollider"]],
               "ads": {"fill": false, "loadDelay": 1}})");
    Data(R"({"termsUrl": "https://b/terms", "developerBuild": true, "layers": {"9": "Other"},
             "ads": {"loadDelay": 3}, "probe": {"reachable": false}})");
    LogCapture log;
    Settings::Load();
    const Settings& s = Settings::Get();
    EXPECT_EQ(s.termsUrl, "https://b/terms");
    EXPECT_EQ(s.privacyPolicyUrl, "https://a/privacy");
    EXPECT_EQ(s.deviceMemoryMB, 2048);
    // Developer tools open from the shipped file only.
    EXPECT_FALSE(s.developerBuild);
    EXPECT_TRUE(log.Contains("\"developerBuild\" is set by the shipped settings only"));
    EXPECT_EQ(s.LayerIndex("ForNotBULLET"), 8);
    EXPECT_EQ(s.LayerIndex("Other"), 9);
    // The pair is asked for in the reverse of the file's order, and still matches by its shipped
    // names although index 9 is now "Other".
    EXPECT_TRUE(s.LayersIgnoreEachOther("MissCollider", "ForNotBULLET"));
    // Nested objects merge too: "fill" stays from the assets file, while "loadDelay" goes from 1
    // to 3.
    EXPECT_EQ(s.raw["ads"]["fill"], false);
    EXPECT_EQ(s.raw["ads"]["loadDelay"], 3);
    EXPECT_EQ(s.raw["probe"]["reachable"], false);
}

TEST_F(SettingsTest, MalformedFileIsReportedOnceAndChangesNothing) {
    Assets(R"({"termsUrl": "https://a/terms", "androidApiLevel": 33})");
    for (const std::string bad : {"{\"termsUrl\": \"https://b\",", "[]", "", "nonsense"}) {
        Data(bad);
        LogCapture log;
        Settings::Load();
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << bad;
        EXPECT_TRUE(log.Contains((data_ / "settings.json").string()));
        // The first bad text holds a complete termsUrl before it breaks off, yet nothing of it may
        // be applied.
        EXPECT_EQ(Settings::Get().termsUrl, "https://a/terms");
        EXPECT_EQ(Settings::Get().androidApiLevel, 33);
    }
    Assets("{oops");
    Data("{}");
    LogCapture log;
    Settings::Load();
    EXPECT_TRUE(log.Contains((assets_ / "settings.json").string()));
    // Back to the default 30, not the 33 of the previous loads: each Load() starts afresh instead
    // of building on the last result.
    EXPECT_EQ(Settings::Get().androidApiLevel, 30);
}

TEST_F(SettingsTest, WrongTypedOrOutOfRangeMembersKeepTheirValue) {
    // Both values are valid and differ from the defaults, so the checks below show that a rejected
    // override falls back to the assets file.
    Assets(R"({"saveScramblerKey": 17, "deviceMemoryMB": 3000})");
    Data(R"({"saveScramblerKey": 300, "deviceMemoryMB": "lots", "developerBuild": 1,
             "layers": {"0": "Renamed", "40": "Far", "x": "Bad", "6": "Fine"}})");
    LogCapture log;
    Settings::Load();
    const Settings& s = Settings::Get();
    EXPECT_EQ(s.saveScramblerKey, 17);
    EXPECT_EQ(s.deviceMemoryMB, 3000);
    EXPECT_FALSE(s.developerBuild);
    EXPECT_EQ(s.LayerIndex("Default"), 0);
    EXPECT_EQ(s.LayerIndex("Renamed"), -1);
    EXPECT_EQ(s.LayerIndex("Fine"), 6);
    // One warning per rejected entry: the key 300, the memory text, developerBuild, and layers
    // "0", "40" and "x". Layer "6" is accepted silently.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 6);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(SettingsTest, SecretsStayOutOfLogsRawAndRedactedText) {
    const std::string key = "SECRET-KEY-0123456789";
    // The key is spliced between two raw strings, giving "adSdkKey": "SECRET-KEY-0123456789". The
    // numeric bannerUnitId is of the wrong type, so the log check at the end also covers whatever
    // Load() writes about it.
    Assets(R"({"adSdkKey": ")" + key + R"(", "rewardedUnitId": "unit-r-777", "bannerUnitId": 5})");
    LogCapture log;
    Settings::Load();
    const Settings& s = Settings::Get();
    EXPECT_EQ(s.adSdkKey, key);
    EXPECT_EQ(s.rewardedUnitId, "unit-r-777");
    // The typed members keep the real values, while both text forms must lack them. Joining the
    // two lets one search cover both.
    const std::string text = s.Redacted() + s.raw.dump();
    EXPECT_EQ(text.find(key), std::string::npos);
    EXPECT_EQ(text.find("unit-r-777"), std::string::npos);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos);
}

}  // namespace
}  // namespace eng
