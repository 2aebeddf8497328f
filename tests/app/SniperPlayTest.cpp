// The sniper mode end to end: the real loader and level scenes, played through the
// input layer by the sniper player.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "app/Cli.h"
#include "app/SniperPlayer.h"
#include "engine/core/PlatformBridge.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/GameController.h"
#include "game/Save.h"
#include "hero/CameraControll.h"
#include "platform/Log.h"
#include "platform/NrbfCodec.h"
#include "sniper/CameraControllFps.h"
#include "sniper/Human.h"
#include "sniper/StaticSetting.h"
#include "sniper/TrapsActivation.h"
#include "support/RealGame.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

// Plays the sniper mode in two ways. SniperWorld tests load scenes directly and step them at this
// fixed frame time, looking straight at the scene objects. SniperPlayCommand tests go through
// Cli::Run and judge by exit code, printed lines and the save file on disk. There, progress passes
// from one run to the next through that file, because the game's statics are reset before each
// run.
constexpr double kDt = 1.0 / 60.0;

// The game keeps state in class statics, which outlive a world and would carry over from one run
// into the next.
void ResetAll() {
    test::ResetGameStatics();
    GameController::ResetStaticsForTest();
    CameraControll::ResetStaticsForTest();
    Save::ResetStaticsForTest();
}

class SniperWorld : public test::RealGame {
protected:
    SniperWorld() : RealGame(5) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }

    eng::LogCapture log;
};

TEST_F(SniperWorld, LoaderAndEveryLevelSceneLoadCleanly) {
    eng::SceneManager::LoadScene("Sniper_Loader");
    Frames(2);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().loadProblems(), 0);
    for (int n = 1; n <= StaticSetting::MaxLevel; ++n) {
        const std::string name = StaticSetting::getLevelName(n);
        SCOPED_TRACE(name);
        eng::SceneManager::LoadScene(name);
        Frames(2);
        ASSERT_EQ(eng::SceneManager::GetActiveScene().name(), name);
        EXPECT_EQ(eng::SceneManager::GetActiveScene().loadProblems(), 0);
        const GameController* gc = GameController::gameController;
        ASSERT_TRUE(gc);
        // The level name carries its kind: level_4(b) is a bonus level, while level_15(Boss) does
        // not match because the search is case sensitive and wants the closing bracket.
        const bool bonus = name.find("(b)") != std::string::npos;
        EXPECT_EQ(gc->IsBonusLevel, bonus);
        EXPECT_EQ(eng::Camera::main()->GetComponent<CameraControllFps>() != nullptr, bonus);
        int bosses = 0, targets = 0;
        for (const Human* h : eng::FindObjectsOfType<Human>()) {
            bosses += h->humanBanditType == Human::HumanBanditType::boss;
            targets += h->humanBanditType == Human::HumanBanditType::target;
        }
        EXPECT_EQ(bosses, name.find("(Boss)") != std::string::npos ? 1 : 0);
        // With the check above, a boss level has one boss and no target, and any other level has
        // one target and no boss.
        EXPECT_EQ(bosses + targets, 1);
        EXPECT_GT(gc->CountEnemy(), 0);
    }
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(SniperWorld, ATargetLetGoEscapesAndThePlayerRestarts) {
    eng::SceneManager::LoadScene("level_4(b)");
    app::SniperPlayer player;
    player.spareTarget = true;
    Frames(1);
    // Scenes are told apart by address, since the restarted one bears the same name.
    const eng::Scene* first = &eng::SceneManager::GetActiveScene();
    bool lost = false, trapFired = false, civilianHit = false;
    // At most 3600 frames, a minute of game time, so a restart that never comes fails the checks
    // below instead of hanging the test.
    for (int i = 0; i < 60 * 60 && &eng::SceneManager::GetActiveScene() == first; ++i) {
        world.Frame(kDt);
        // Read before Act, which can restart the level; the controller found after that would not
        // be the one that lost.
        if (GameController::gameController && GameController::gameController->LoseEscape()) lost = true;
        player.Act(kDt);
        // Leave before the scans below, or they would look at the new scene's traps and people.
        if (&eng::SceneManager::GetActiveScene() != first) break;  // restarted
        for (const TrapsActivation* t : eng::FindObjectsOfType<TrapsActivation>()) trapFired = trapFired || t->Fired();
        for (const Human* h : eng::FindObjectsOfType<Human>())
            civilianHit = civilianHit || (h->humanBanditType == Human::HumanBanditType::civil && h->CurrHP() < h->MaxHP());
    }
    EXPECT_TRUE(lost);
    EXPECT_TRUE(trapFired);  // the bandit it held was shot through the trap
    EXPECT_FALSE(civilianHit);
    EXPECT_EQ(player.restarts(), 1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "level_4(b)");  // the same level again
    EXPECT_NE(&eng::SceneManager::GetActiveScene(), first);
}

class SniperPlayCommand : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the file and settings state is dropped while the
    // data folder still exists.
    void TearDown() override {
        ResetAll();
        eng::Files::ResetForTest();
        eng::Settings::Reset();
    }
    // Returns the exit code. The streams are emptied so they hold this run's output alone, but the
    // data folder is kept, which lets a second run go on from the first one's save.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        ResetAll();  // a fresh process
        return app::Cli::Run(args, out, err);
    }
    eng::SniperSaveRecord Saved() {
        const std::string bytes = eng::test::TempFolder::Get(data.Path() / "sniper_relase");
        auto r = eng::DecodeSniperSave(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        // A non-fatal check, as the fatal kind needs a void function; on failure the caller
        // compares against a default record.
        EXPECT_TRUE(r) << "the sniper save does not decode";
        return r ? *r : eng::SniperSaveRecord{};
    }
    // The money of the per-level lines, summed.
    static int MoneyInLines(const std::string& text, int& lines) {
        int sum = 0;
        lines = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // Only a line that starts with this counts, so the closing summary, played 5 sniper
            // levels, is left out.
            if (line.rfind("level ", 0) != 0) continue;
            ++lines;
            const size_t at = line.find("money ");
            if (at != std::string::npos) sum += std::stoi(line.substr(at + 6));
        }
        return sum;
    }
    eng::test::TempFolder data;
    std::ostringstream out, err;
};

TEST_F(SniperPlayCommand, FiveLevelsFreshThenOnFromTheSavedLevel) {
    const std::string trace = (data.Path() / "trace.jsonl").string();
    ASSERT_EQ(Run({"play", "--mode", "sniper", "--levels", "5", "--seed", "1", "--data", data.Path().string(), "--trace", trace}), 0)
        << err.str();
    int lines = 0;
    const int money = MoneyInLines(out.str(), lines);
    EXPECT_EQ(lines, 5) << out.str();
    EXPECT_EQ(out.str().rfind("level 1 (level_1): won", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("level 4 (level_4(b)): won"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("played 5 sniper levels: won 5"), std::string::npos) << out.str();
    eng::SniperSaveRecord s = Saved();
    EXPECT_EQ(s.currLevel, 6);
    EXPECT_EQ(s.money, money);
    EXPECT_GT(money, 5 * 100);
    const std::string lines_ = eng::test::TempFolder::Get(trace);
    for (const char* kind : {R"("type":"scene")", R"("type":"kill")", R"("type":"shot")", R"("tap":"claim")"})
        EXPECT_NE(lines_.find(kind), std::string::npos) << kind;

    // Same data folder, so play starts at level 6; winning 6, 7 and 8 leaves 9 in the save.
    ASSERT_EQ(Run({"play", "--mode", "sniper", "--levels", "3", "--seed", "1", "--data", data.Path().string()}), 0)
        << err.str();
    EXPECT_EQ(out.str().rfind("level 6 (level_6): won", 0), 0u) << out.str();
    const int more = MoneyInLines(out.str(), lines);
    s = Saved();
    EXPECT_EQ(s.currLevel, 9);
    // The printed lines cover one run each, while the saved money adds up over both.
    EXPECT_EQ(s.money, money + more);
}

TEST_F(SniperPlayCommand, ABossRecordLoadsTheBossLevel) {
    eng::SniperSaveRecord record;
    record.currLevel = 15;
    record.openSkinPers.assign(12, false);
    record.openSkinRiffle.assign(12, false);
    const std::vector<std::uint8_t> bytes = eng::EncodeSniperSave(record);
    // Put under the name that Saved reads, so the command takes it as earlier progress and starts
    // at level 15.
    eng::test::TempFolder::Put(data.Path() / "sniper_relase", std::string(bytes.begin(), bytes.end()));
    ASSERT_EQ(Run({"play", "--mode", "sniper", "--levels", "1", "--data", data.Path().string()}), 0) << err.str();
    EXPECT_EQ(out.str().rfind("level 15 (level_15(Boss)): won, kills 2/2", 0), 0u) << out.str();
    EXPECT_EQ(Saved().currLevel, 16);
}

TEST_F(SniperPlayCommand, ModeIsAPlayOption) {
    EXPECT_EQ(Run({"play", "--mode", "pinball"}), 2);
    EXPECT_EQ(Run({"boot", "--mode", "sniper"}), 2);
}

}  // namespace
}  // namespace tg
