/*
 * Steps the game world at a fixed 60 frames per game second until the requested number of sniper
 * levels has ended. A pass runs one frame, checks for a scene change, copies the controller's
 * counters into the record of the level under way, and then lets the player queue its touches. A
 * level opens when a scene other than the loader becomes active and closes at the next scene
 * change, where its line is printed and its numbers join the totals. A failed load, a content
 * problem or a scene that lasts too long ends the run with 1.
 */
#include "app/SniperPlay.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/Trace.h"
#include "app/SniperPlayer.h"
#include "engine/core/PlatformBridge.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/GameController.h"
#include "game/Save.h"
#include "platform/Log.h"
#include "sniper/CameraControllFps.h"

namespace app {

namespace {

// Game time is computed as frames * kFrame rather than summed, so it does not drift and does not
// depend on how fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kLoaderLimit = 60.0;  // game seconds for the loader to hand over
constexpr double kLevelLimit = 600.0;  // game seconds one level may take
constexpr const char* kLoader = "Sniper_Loader";

struct SniperLevel {
    int level = 0;
    std::string scene;
    int moneyAtStart = 0;
    int money = 0;  // at the last look
    int kills = 0;
    int enemies = 0;
    int headshots = 0;
    int shots = 0;
    // Both flags latch: once set they stay set for the rest of the level, and won outranks lost in
    // the report.
    bool won = false;
    bool lost = false;
    double startTime = 0;
    int spent = 0;
    // True once `before` holds a real record; without it the gains would be measured against a
    // default Save.
    bool haveStart = false;
    tg::Save before;  // the hub's progress when the level began
};

// What the hub gained since `before`: upgrades and newly unlocked skins and rifles.
std::string Gains(const tg::Save& before, const tg::GameController& gc) {
    // Each upgrade step gets its own entry: heal going from level 1 to 3 gives "heal, heal". A
    // zero or negative difference adds nothing.
    std::string out;
    auto add = [&out](const std::string& what) { out += (out.empty() ? "" : ", ") + what; };
    const std::pair<const char*, int> ups[] = {{"heal", gc.HeroHealthLevel() - before.heroHealthLevel},
                                               {"damage", gc.HeroDamageLevel() - before.heroDamageLevel},
                                               {"reload", gc.ReloadSpeedLevel() - before.reloadSpeedLevel},
                                               {"aim", gc.AimSpeedLevel() - before.aimSpeedLevel}};
    for (const auto& [name, n] : ups)
        for (int i = 0; i < n; ++i) add(name);
    auto unlocked = [&add](const std::vector<bool>& was, const std::vector<bool>& now, const char* kind) {
        // An index past the end of the older list counts as locked before. With was = {true} and
        // now = {true, false, true}, only item 2 is reported.
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] && (i >= was.size() || !was[i])) add(std::string(kind) + " " + std::to_string(i));
    };
    unlocked(before.openSkinPers, gc.OpenSkinPers(), "skin");
    unlocked(before.openSkinRiffle, gc.OpenSkinRiffle(), "rifle");
    return out;
}



}  // namespace

int SniperPlay::Run(const CliOptions& options, std::ostream& out, std::ostream& err) {
    Commands::PrepareRun(options);
    Trace trace(options.trace);
    if (!trace.ok()) {
        err << "tankgame: cannot write the trace file " << options.trace << "\n";
        return 1;
    }
    // Capture starts before the first load because the load and content checks in the loop read
    // their messages from it.
    eng::LogCapture log;
    eng::Log::SetEchoLevel(eng::LogLevel::Warning);
    // Restores the echo level on every return path. The world is declared later and so destroyed
    // first, which means its teardown still echoes at Warning.
    struct EchoBack {
        ~EchoBack() { eng::Log::SetEchoLevel(eng::LogLevel::Info); }
    } echoBack;
    const auto wallStart = std::chrono::steady_clock::now();

    eng::World world;
    world.Service<eng::PlatformBridge>();
    if (eng::SceneManager::GetSceneByBuildIndex(0).name().empty()) {
        err << "tankgame: no build list (assets/scenes/build.json)\n";
        return 1;
    }
    eng::SceneManager::LoadScene(kLoader);

    SniperPlayer player;
    // Null at first, so the loader itself counts as a scene change and is checked for load errors
    // and traced.
    const eng::Scene* scene = nullptr;
    std::optional<SniperLevel> run;
    int played = 0, won = 0, lost = 0, moneyEarned = 0, moneySpent = 0, frames = 0;
    double lastChange = 0;
    size_t logSeen = 0;

    // Closes the level in `run`, which must hold a value: prints and traces the result, adds it to
    // the totals and empties `run`.
    auto endLevel = [&] {
        // The claim lands in the frame that leaves the level: the next hub has read it from the save.
        if (const tg::GameController* gc = tg::GameController::gameController) run->money = gc->Money();
        // Net change, after spending. Starting with 500, spending 200 and claiming 350 leaves 650:
        // money +150, spent 200.
        const int money = run->money - run->moneyAtStart;
        // "left" means the scene changed with neither flag set. The lost counter below uses the
        // same precedence, so a level never counts as both won and lost.
        const char* result = run->won ? "won" : run->lost ? "lost" : "left";
        std::string got;
        if (const tg::GameController* gc = tg::GameController::gameController; gc && run->haveStart)
            got = Gains(run->before, *gc);
        moneySpent += run->spent;
        ++played;
        won += run->won;
        lost += !run->won && run->lost;
        moneyEarned += money;
        out << "level " << run->level << " (" << run->scene << "): " << result << ", kills " << run->kills << "/"
            << run->enemies << ", headshots " << run->headshots << ", shots " << run->shots << ", money "
            << (money >= 0 ? "+" : "") << money;
        if (run->spent > 0) out << ", spent " << run->spent;
        out << ", " << std::fixed << std::setprecision(1) << frames * kFrame - run->startTime << " s";
        if (!got.empty()) out << ", got: " << got;
        out << "\n";
        trace.Write("level", {{"level", run->level}, {"scene", run->scene}, {"result", result}, {"kills", run->kills},
                               {"enemies", run->enemies}, {"headshots", run->headshots}, {"money", money},
                               {"spent", run->spent}, {"got", got}});
        run.reset();
    };

    // Only endLevel raises `played`, so with zero levels requested no frame runs and the summary
    // is all zeros.
    while (played < options.levels) {
        world.Frame(kFrame);
        ++frames;
        const double now = frames * kFrame;
        eng::Scene& active = eng::SceneManager::GetActiveScene();
        if (&active != scene) {
            scene = &active;
            // Checked before the old level is closed, so a failed load returns without printing
            // that level's line.
            if (Commands::LoadFailed(active, log, err)) return 1;
            if (run) endLevel();
            // Leaves before a record is opened for the scene that followed the last requested
            // level.
            if (played >= options.levels) break;
            if (active.name() != kLoader) {
                run.emplace();
                run->scene = active.name();
                run->startTime = now;
                // Marks the start values as not yet read; the first look that finds a controller
                // fills them in.
                run->level = -1;
            }
            trace.Write("scene", {{"name", active.name()}});
            // Cleared only after LoadFailed has seen the load's messages; logSeen goes back to
            // zero with it.
            log.Clear();
            logSeen = 0;
            lastChange = now;
        }
        if (Commands::ContentProblemLogged(active, log, logSeen, err)) return 1;
        if (run) {
            if (const tg::GameController* gc = tg::GameController::gameController) {
                if (run->level < 0) {
                    run->level = gc->CurrLevel();
                    // Start and last-seen money are set together, so the spending check just below
                    // finds no drop on the first look.
                    run->moneyAtStart = gc->Money();
                    run->money = gc->Money();
                    run->before = gc->SaveRecord();
                    run->haveStart = true;
                }
                // Money going down in a level is money spent in its windows.
                if (gc->Money() < run->money) run->spent += run->money - gc->Money();
                // Overwritten only after the comparison, so drops add up and rises are ignored:
                // 500, 300, 450 counts as 200 spent.
                run->money = gc->Money();
                // One entry per frame in which the count rose, so two kills in the same frame
                // share an entry carrying the new total.
                if (gc->CountKillEnemy() > run->kills) trace.Write("kill", {{"kills", gc->CountKillEnemy()}});
                run->kills = gc->CountKillEnemy();
                run->enemies = gc->CountEnemy();
                run->headshots = gc->HeadShot();
                if (gc->LevelWIN() && !run->won) trace.Write("state", {{"state", "won"}});
                run->won = run->won || gc->LevelWIN();
                // An ended level without a win counts as lost. If the win flag appears in a later
                // frame, the trace holds both states but the report says won.
                const bool lostNow = gc->LoseEscape() || gc->CivilDead() || (gc->LevelEnd() && !gc->LevelWIN());
                if (lostNow && !run->lost) trace.Write("state", {{"state", "lost"}});
                run->lost = run->lost || lostNow;
            }
            if (eng::Camera* cam = eng::Camera::main())
                if (auto* fps = cam->GetComponent<tg::CameraControllFps>()) {
                    if (fps->ShotsFired() > run->shots) trace.Write("shot", {});
                    run->shots = fps->ShotsFired();
                }
        }
        // Acts after the frame has been examined, and TakeTap follows at once so a tap is traced
        // in the frame that made it.
        player.Act(kFrame);
        if (std::string tap = player.TakeTap(); !tap.empty()) trace.Write("player", {{"tap", tap}});

        // Measured in game time since the last scene change; 600 s is about 36000 frames, however
        // long they take in real time.
        const double limit = run ? kLevelLimit : kLoaderLimit;
        if (now - lastChange > limit) {
            err << "tankgame: " << (run ? "sniper level " + run->scene : std::string("the sniper loader"))
                << " did not end within " << limit << " s of game time (see the log)\n";
            return 1;
        }
        // Sleeps until an absolute deadline counted from the start, so time lost in loading or a
        // slow frame is made up by shorter sleeps later.
        if (options.realtime) std::this_thread::sleep_until(wallStart + std::chrono::duration<double>(frames * kFrame));
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // 7200 frames are 120 game seconds; done in 4 wall seconds they print as 30x real time.
    const double game = frames * kFrame;
    out << "played " << played << (played == 1 ? " sniper level" : " sniper levels") << ": won " << won << ", lost "
        << lost << ", money " << (moneyEarned >= 0 ? "+" : "") << moneyEarned << ", spent " << moneySpent << ", " << std::fixed
        << std::setprecision(1) << game << " game s in " << std::setprecision(2) << wall << " wall s ("
        << std::setprecision(0) << (wall > 0 ? game / wall : 0) << "x real time)\n";
    // Lost levels do not change the exit code; they show only in the output.
    return 0;
}

}  // namespace app
