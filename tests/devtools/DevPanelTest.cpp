// The developer panel: the level jump's record, the soldier fractions, and the panel in a real
// level with the gate open and closed, its balance refresh against a local server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "app/Player.h"
#include "devtools/Dev.h"
#include "devtools/LogUI.h"
#include "engine/core/PlatformBridge.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"
#include "game/LevelList.h"
#include "game/LoadSave.h"
#include "game/SaveFile.h"
#include "hero/CameraControll.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "screens/Fade.h"
#include "screens/MoneySpawn.h"
#include "support/GameFixture.h"
#include "support/RealGame.h"
#include "support/LocalServer.h"

namespace tg {
namespace {

// The level progression replayed step by step, as the panel describes it.
MainValues Replay(int n) {
    // Serves as an independent model for JumpRecord. Here s counts levels played, k is the level
    // within the loop, p the place within the world and w the world. Fields not set here, such as
    // level_loop, keep the defaults of a new record.
    MainValues r;
    r.globalLevel = r.level = r.worldId = r.levelInWorld = 0;
    int k = 0, p = 0, w = 0;
    for (int s = 1; s <= n; ++s) {
        // Levels run 1 to 69 once, then repeat 16 to 69, which is 54 levels a loop. Level 70 thus
        // plays as 16 in loop 2, and level 100 as 16 + 30 = 46.
        if (++k > 69) {
            r.level = 16;
            ++r.level_loop;
            k = 16;
        } else {
            r.level = k;
        }
        // The world size depends on the level number, and it changes one level after a world
        // starts. Level 4 opens world 1 but still reports 3; level 5 is the first to report 5.
        const int z = s <= 4 ? 3 : s <= 9 ? 5 : s <= 16 ? 7 : 9;
        r.levelsInWorldCount = z;
        // The place is raised before it is compared with the size. At level 4 it becomes 4 > 3, so
        // a new world starts there with place 1. Worlds cycle through 0, 1 and 2, which is why
        // level 16 is in world 0 again.
        if (++p > z) {
            ++w;
            r.worldId = w;
            r.worldLevelStart = s;
            if (w == 3) w = r.worldId = 0;
            p = 1;
        }
    }
    r.globalLevel = n;
    r.levelInWorld = p;
    return r;
}

TEST(DevPanel, LevelJumpRecords) {
    struct Case {
        const char* text;
        int globalLevel, level, levelLoop, worldId, levelInWorld, worldLevelStart, levelsInWorld;
    };
    // Text that is no number, zero or negative counts as level 1, and spaces around a number are
    // ignored.
    const std::vector<Case> cases = {
        {"1", 1, 1, 1, 0, 1, 1, 3},       {"4", 4, 4, 1, 1, 1, 4, 3},      {"10", 10, 10, 1, 2, 2, 9, 7},
        {"16", 16, 16, 1, 0, 1, 16, 7},   {"69", 69, 69, 1, 2, 9, 61, 9},  {"70", 70, 16, 2, 0, 1, 70, 9},
        {"100", 100, 46, 2, 0, 4, 97, 9}, {"0", 1, 1, 1, 0, 1, 1, 3},      {"-3", 1, 1, 1, 0, 1, 1, 3},
        {"abc", 1, 1, 1, 0, 1, 1, 3},     {" 16 ", 16, 16, 1, 0, 1, 16, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MainValues r = Dev::JumpRecord(Dev::ParseLevel(c.text));
        EXPECT_EQ(r.globalLevel, c.globalLevel);
        EXPECT_EQ(r.level, c.level);
        EXPECT_EQ(r.level_loop, c.levelLoop);
        EXPECT_EQ(r.worldId, c.worldId);
        EXPECT_EQ(r.levelInWorld, c.levelInWorld);
        EXPECT_EQ(r.worldLevelStart, c.worldLevelStart);
        EXPECT_EQ(r.levelsInWorldCount, c.levelsInWorld);
        EXPECT_EQ(r.coins, 0);
        EXPECT_EQ(r.saveVer, 10);
    }
    // A fresh record advanced by the game's own level advance is the replay, level for level.
    for (int n = 1; n <= 250; ++n) {
        // 250 levels reach loop 5, which begins at 232, so the loop and the cycle of worlds are
        // compared at many different offsets.
        const MainValues a = Dev::JumpRecord(n), b = Replay(n);
        ASSERT_EQ(std::vector<int>({a.globalLevel, a.level, a.level_loop, a.worldId, a.levelInWorld, a.worldLevelStart,
                                    a.levelsInWorldCount}),
                  std::vector<int>({b.globalLevel, b.level, b.level_loop, b.worldId, b.levelInWorld, b.worldLevelStart,
                                    b.levelsInWorldCount}))
            << n;
    }
    // A huge number no longer freezes the frame: it stops at the cap.
    EXPECT_EQ(Dev::JumpRecord(Dev::ParseLevel("1000000000")).globalLevel, 100000);
    // This number does not fit in 64 bits. It must end at the cap like any large number and not
    // fall back to level 1 like unreadable text.
    EXPECT_EQ(Dev::JumpRecord(Dev::ParseLevel("99999999999999999999")).globalLevel, 100000);
}

TEST(DevPanel, SoldierFractions) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Either a point or a comma may mark the decimals, and the whole text must be used up, so
    // "0.1x" fails. Values above 1 are accepted; negative ones, nan and inf are not.
    const std::vector<Case> cases = {{"0.1", true, 0.1f}, {"0,1", true, 0.1f}, {" 0.25 ", true, 0.25f},
                                     {"1.5", true, 1.5f}, {"0", true, 0.0f},    {"x", false, 0},
                                     {"-0.1", false, 0},  {"nan", false, 0},    {"inf", false, 0},
                                     {"", false, 0},      {"0.1x", false, 0}};
    for (const Case& c : cases) {
        float v = -1;
        EXPECT_EQ(Dev::ParseFraction(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        }
    }
}

// The real boot scene and levels, the panel reached by taps.
class DevInGame : public test::RealGame {
protected:
    static constexpr double kDt = 1.0 / 60.0;
    // Checks the condition before each frame and once more after the last, so a change made by the
    // final frame still counts. The limit is in game time: 30 seconds are about 1800 frames of
    // 1/60 s. With playerPlays the headless player acts after every frame.
    template <class Pred>
    bool RunUntil(Pred done, double seconds, bool playerPlays = false) {
        for (double t = 0; t < seconds; t += kDt) {
            if (done()) return true;
            world.Frame(kDt);
            if (playerPlays) player.Act(kDt);
        }
        return done();
    }
    // Boot through consent (the headless player accepts it) to the first level's lobby.
    void BootToLevel() {
        // The build index alone is not enough to go by: the level counts as ready only once its
        // UIManager exists and the game is in the lobby. A failed ASSERT leaves just this helper,
        // and the test that called it carries on.
        eng::SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntil([] { return eng::SceneManager::GetActiveScene().buildIndex() > 0 && UIManager::Instance &&
                                          GameManager::gameState == GameManager::GameState::Lobby; },
                             30, true));
        world.RunSeconds(1.0);
    }
    // Looks the panel up anew on each call, because loading a level replaces it. A pointer kept
    // from before a jump or a good refresh must not be used afterwards. The result is null while
    // no panel exists.
    Dev* Panel() {
        auto all = eng::FindObjectsOfType<Dev>();
        return all.empty() ? nullptr : all.front();
    }
    // Goes through real input at the centre of the control, so the object must be active and have
    // a RectTransform. The three frames give the UI time to handle the tap before the caller looks
    // at the result.
    void Tap(eng::GameObject* go) {
        ASSERT_TRUE(go && go->activeInHierarchy()) << (go ? go->name() : "none");
        const eng::Rect r = go->GetComponent<eng::RectTransform>()->pixelRect();
        eng::InputInjector::Tap({r.x + r.width / 2, r.y + r.height / 2});
        world.RunFrames(3);
    }
    // Taps at a fraction of the width, 0 being the left edge, which is how a test picks a slider
    // value.
    void TapAt(eng::GameObject* go, float fraction) {
        const eng::Rect r = go->GetComponent<eng::RectTransform>()->pixelRect();
        eng::InputInjector::Tap({r.x + r.width * fraction, r.y + r.height / 2});
        world.RunFrames(3);
    }
    eng::GameObject* Control(const std::string& name) { return Panel()->devLayer->transform()->Find(name)->gameObject(); }
    // The tap has to come first, since it gives the field the focus that the typed text goes to.
    // The old text is then cleared so that the new text does not join it.
    void Type(const std::string& field, const std::string& text) {
        Tap(Control(field));
        Control(field)->GetComponent<eng::InputField>()->SetTextWithoutNotify("");
        eng::InputInjector::TypeText(text);
        world.RunFrames(2);
    }
    // Decodes the save on disk, not the values in memory, so it shows what a restart would load. A
    // save that cannot be decoded gives a default record, which then fails the caller's
    // comparisons.
    MainValues Saved() {
        auto r = SaveFile::Decode(eng::test::TempFolder::Get(data.Path() / "SavedData.sav"));
        return r.record ? *r.record : MainValues{};
    }

    app::Player player;
};

TEST_F(DevInGame, GateOpenJumpResolutionAndWinByTaps) {
    // The gate has to be open before the boot, because the panel stores the base resolution while
    // the level starts.
    eng::Settings::Mutable().developerBuild = true;
    eng::LogCapture log;
    BootToLevel();
    Dev* dev = Panel();
    ASSERT_TRUE(dev);
    EXPECT_FALSE(dev->devLayer->activeInHierarchy());
    ASSERT_TRUE(eng::PlayerPrefs::HasKey("ResWidth"));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("ResWidth"), 1080);
    // These two values tell apart what a jump keeps and what it resets: the opened tanks must
    // reach the new save, while the coins must go back to 0.
    GameManager::Instance->openedTanksId = {2, 27, 30};
    MainValues::mv->coins = 500;

    Tap(dev->opener.get());
    ASSERT_TRUE(dev->devLayer->activeInHierarchy());
    EXPECT_EQ(dev->rifleInputField->text(), "0.05");
    EXPECT_EQ(dev->rpgInputField->text(), "0.15");

    // The resolution follows the slider from the stored base.
    TapAt(Control("Resolution"), (0.75f - 0.25f) / 0.75f);
    // The slider starts at 0.25 and spans 0.75, so the value 0.75 lies two thirds along it.
    // Scaling the stored width gives 1080 * 0.75 = 810.
    EXPECT_EQ(dev->resText->text, "Res: 810x1440");

    Type("Level", "70");
    EXPECT_EQ(dev->inputField->text(), "70");
    // The jump may load the same build index again, so a new scene is recognised by its address
    // and not by its number.
    const eng::Scene* before = &eng::SceneManager::GetActiveScene();
    Tap(Control("Go"));
    const MainValues saved = Saved();
    EXPECT_EQ(saved.globalLevel, 70);
    EXPECT_EQ(saved.level, 16);
    EXPECT_EQ(saved.level_loop, 2);
    EXPECT_EQ(saved.coins, 0);
    ASSERT_TRUE(saved.openedTanksID);
    EXPECT_EQ(*saved.openedTanksID, (std::vector<int>{2, 27, 30}));
    ASSERT_TRUE(RunUntil([&] { return &eng::SceneManager::GetActiveScene() != before && Panel(); }, 20));
    // The jump goes to the scene of the looped level, 16, and not to one for the number typed, 70.
    EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex(), LevelList::SceneIdForLevel(16));

    // A later run scales the stored base, even after a change.
    EXPECT_EQ(Panel()->startResWidth, 1080);

    // The panel is fetched again here because dev belonged to the scene that the jump replaced.
    Tap(Panel()->opener.get());
    Tap(Panel()->devLayer->transform()->Find("Win")->gameObject());
    EXPECT_TRUE(RunUntil([] { return GameManager::gameState == GameManager::GameState::Win; }, 10));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(DevInGame, GateClosedNothingShowsOrRuns) {
    eng::LogCapture log;
    BootToLevel();
    Dev* dev = Panel();
    ASSERT_TRUE(dev);
    EXPECT_FALSE(dev->opener->activeInHierarchy());
    EXPECT_FALSE(dev->devLayer->activeInHierarchy());
    // A missing key shows that the start-up work was skipped too, not merely that the buttons are
    // hidden.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("ResWidth"));
    ASSERT_TRUE(LogUI::Instance);
    EXPECT_FALSE(LogUI::Instance->opener->activeInHierarchy());
    eng::InputInjector::KeyPress(eng::KeyCode::BackQuote);
    world.RunFrames(3);
    EXPECT_FALSE(LogUI::Instance->show);
    eng::Log::Warning("not collected");
    EXPECT_TRUE(LogUI::Instance->logs.empty());

    const MainValues before = *MainValues::mv;
    // A valid level in the field leaves the closed gate as the only reason for the jump handlers
    // to do nothing.
    dev->inputField->SetTextWithoutNotify("50");
    // Calling the handlers directly goes round the hidden buttons, so each one has to check the
    // gate for itself. A new panel action belongs in this list.
    for (auto op : {&Dev::ClickButton, &Dev::SetLevel, &Dev::AddMoney, &Dev::OpenAllTanks, &Dev::ResetGame,
                    &Dev::UpdateConfig, &Dev::NextLevel})
        (dev->*op)();
    world.RunFrames(3);
    EXPECT_FALSE(dev->devLayer->activeInHierarchy());
    EXPECT_EQ(MainValues::mv->globalLevel, before.globalLevel);
    EXPECT_EQ(MainValues::mv->coins, before.coins);
    EXPECT_EQ(GameManager::gameState, GameManager::GameState::Lobby);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// The refresh against sheets served on loopback: one good sheet, then every way it can fail.
TEST_F(DevInGame, BalanceRefresh) {
    eng::Settings::Mutable().developerBuild = true;
    // As a CSV cell, six quotes read as two quote characters: the pair put around a value to make
    // it JSON text. The second line of a sheet holds one such pair for each column.
    const std::string T = "\"\"\"\"\"\"";
    const std::string header = "level,enemyDamage,enemyHealth\n" + T + "," + T + "," + T + "\n";
    // Declared before the server so that it outlives the handlers, which hold a reference to it.
    std::vector<std::string> asked;
    eng::test::LocalServer server;
    // The status and body are captured by value because the handler runs long after this call has
    // returned. Only format and usp are recorded, in a fixed order, so the text does not depend on
    // how the query was arranged.
    auto serve = [&](const std::string& path, int status, std::string body) {
        server.Routes().Get(path, [&asked, status, body](const httplib::Request& req, httplib::Response& res) {
            asked.push_back(req.path + "?" + std::string(req.params.count("format") ? "format=" + req.get_param_value("format") : "") +
                            "&" + std::string(req.params.count("usp") ? "usp=" + req.get_param_value("usp") : ""));
            res.status = status;
            res.set_content(body, "text/csv");
        });
    };
    serve("/good/export", 200, header + "1,345,1000\n2,400,1200\n");
    serve("/missing/export", 404, "no");
    serve("/html/export", 200, "<!DOCTYPE html><html>sign in</html>");
    serve("/headeronly/export", 200, header);
    serve("/badwrap/export", 200, "level,enemyDamage\n" + T + ",[\n1,2\n");
    // This sheet converts to JSON without trouble, since "lots" is valid text. It is refused
    // later, when the rows are checked as game balance, and that check counts data rows from 0.
    serve("/badrow0/export", 200, header + "1,lots,1000\n");
    server.Start();

    BootToLevel();
    ASSERT_TRUE(LoadSave::gameConfig);
    const std::string shippedDamage = LoadSave::gameConfig->levels.front().enemyDamage;
    const std::string file = LoadSave::ConfigFilePath();
    // Enters the address as a user would share it, ending in edit. The panel itself turns that
    // into the export address the routes above answer to.
    auto refresh = [&](const std::string& sheet) {
        eng::Settings::Mutable().spreadsheetShareUrl = sheet.empty() ? sheet : server.Url("/" + sheet + "/edit?usp=sharing");
        Tap(Panel()->opener.get());
        Tap(Panel()->devLayer->transform()->Find("Refresh")->gameObject());
        // A good refresh loads the level again, so for some frames there may be no panel to ask.
        EXPECT_TRUE(RunUntil([&] { return Panel() && !Panel()->Refreshing(); }, 10));
        world.RunFrames(2);
    };

    struct Bad {
        const char* sheet;
        const char* message;
    };
    const std::vector<Bad> bad = {
        {"missing", "404"},
        {"html", "the address answered with a web page"},
        {"headeronly", "it has no rows"},
        {"badwrap", "Invalid wrapper data for \"enemyDamage\" field."},
        {"badrow0", "row 0 has no enemy damage"},
    };
    // The failures run before the good sheet, while no downloaded config exists yet. Only in that
    // order does a missing file prove that a failed refresh wrote nothing.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.sheet);
        eng::LogCapture log;
        refresh(b.sheet);
        const std::string shown = Panel()->updateText->text;
        EXPECT_EQ(shown.rfind("Updated error ", 0), 0u) << shown;
        EXPECT_NE(shown.find(b.message), std::string::npos) << shown;
        // The log must carry the same message as the panel, word for word.
        EXPECT_TRUE(log.Contains(shown));
        EXPECT_FALSE(eng::Files::Exists(file));
        EXPECT_EQ(LoadSave::gameConfig->levels.front().enemyDamage, shippedDamage);
    }
    {
        // Nothing listens on a port the server no longer holds.
        eng::test::LocalServer gone;
        // Starting the server first gets a real port number; stopping it makes the connection
        // fail.
        gone.Start();
        const std::string url = gone.Url("/s/edit?usp=sharing");
        gone.Stop();
        eng::Settings::Mutable().spreadsheetShareUrl = url;
        Tap(Panel()->opener.get());
        Tap(Panel()->devLayer->transform()->Find("Refresh")->gameObject());
        ASSERT_TRUE(RunUntil([&] { return !Panel()->Refreshing(); }, 30));
        // The message quotes the address as it was entered, not the export address made from it.
        EXPECT_EQ(Panel()->updateText->text.rfind("Updated error \"" + url + "\": ", 0), 0u) << Panel()->updateText->text;
        EXPECT_FALSE(eng::Files::Exists(file));
    }
    {
        // Plain http to anything but this machine is refused before any download.
        eng::Settings::Mutable().spreadsheetShareUrl = "http://sheets.example/d/x/edit?usp=sharing";
        Tap(Panel()->opener.get());
        Tap(Panel()->devLayer->transform()->Find("Refresh")->gameObject());
        // The refusal is already on the panel after the frames run by the tap, so there is no wait
        // for a download here.
        EXPECT_NE(Panel()->updateText->text.find("only https addresses"), std::string::npos);
    }

    // Drops the requests of the failed sheets, so the comparison below also proves that a good
    // refresh asks exactly once.
    asked.clear();
    const eng::Scene* before = &eng::SceneManager::GetActiveScene();
    refresh("good");
    EXPECT_EQ(asked, (std::vector<std::string>{"/good/export?format=csv&usp=sharing"}));
    auto bytes = eng::Files::ReadBytes(file);
    ASSERT_TRUE(bytes);
    // The file opens with the three-byte UTF-8 mark and the JSON starts at byte 3. All values are
    // strings because every column of the header has the text wrapper.
    EXPECT_EQ(bytes->substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes->substr(3), R"([{"level":"1","enemyDamage":"345","enemyHealth":"1000"},{"level":"2","enemyDamage":"400","enemyHealth":"1200"}])");
    EXPECT_EQ(LoadSave::gameConfig->levels.front().enemyDamage, "345");
    // New balance takes effect through a reload. The old scene's address was taken before the
    // refresh because the load may begin while that is still running.
    EXPECT_TRUE(RunUntil([&] { return &eng::SceneManager::GetActiveScene() != before && Panel(); }, 20));
}

}  // namespace
}  // namespace tg
