/*
 * Plays levels frame by frame with the simulated player and reports each one, with an optional
 * trace and a log file. Each pass of the loop in Run advances the world, reacts to a new active
 * scene, compares game state and enemy registry with the previous frame, lets Player act, then
 * writes the log and checks the time limit. A LevelRun opens when a scene with a build index above
 * 0 becomes active and closes at the next scene change, when endLevel prints its line. A failed
 * load, a content problem or a stall ends the run with status 1.
 */
#include "app/Play.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/Player.h"
#include "app/Trace.h"
#include "battlefield/SceneryEvents.h"
#include "engine/core/PlatformBridge.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "hero/CameraControll.h"
#include "hero/Hero.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"

namespace app {

namespace {

using GS = tg::GameManager::GameState;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kBootLimit = 120.0;    // game seconds for the boot scene to hand over
constexpr double kLevelLimit = 900.0;   // game seconds one level may take
double g_levelLimitForTest = 0;

// One level scene from its load to the next scene's.
struct LevelRun {
    int globalLevel = 0;
    std::string scene;
    int coinsAtStart = 0;
    int enemies = 0;
    int alive = 0;
    int shotsAtStart = 0;
    bool won = false;
    bool lost = false;
    double startTime = 0;
};



// Every enemy in the five registry lists, by instance id (not by address: a freed
// object's address can come back, and the trace must not depend on where memory lies).
std::map<uint64_t, eng::GameObject*> Listed() {
    // emplace keeps the first entry for an id, so an object in two lists counts as one enemy.
    // References whose object is gone are skipped.
    std::map<uint64_t, eng::GameObject*> out;
    for (const auto* list : {&tg::GameManager::tanks, &tg::GameManager::soldiers, &tg::GameManager::robot,
                             &tg::GameManager::jeeps, &tg::GameManager::airEnemies})
        for (const auto& e : *list)
            if (eng::GameObject* go = e.get()) out.emplace(go->instanceId(), go);
    return out;
}

// The unit's class, for the trace: its first component that is not the engine's own.
std::string KindOf(const eng::GameObject* go) {
    static const std::set<std::string> units = {"EnemyTank", "Tank", "Turret", "Zenitka", "Jeep", "BoatDesant",
                                                "BoatMachineGun", "Cruiser", "Submarine", "Aircraft", "JetPack",
                                                "Mech", "Robot", "Soldier"};
    for (const auto& c : go->components())
        if (units.count(c->KindName())) return c->KindName();
    return "unknown";
}

// The whole game log in <data>/tankgame.log, each line stamped with game time. The
// previous run's file is kept as tankgame.log.1, and a run that outgrows the cap
// starts over there too, so the folder never holds more than two caps of log.
class LogFile {
public:
    // 8 MiB, or 8,388,608 bytes. Drain compares after writing, so a frame's lines are never split
    // between two files.
    static constexpr std::uintmax_t kCap = 8u << 20;

    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    // Whatever the run's end, the last lines reach the file.
    ~LogFile() { Drain(last_); }

    void Open(const std::filesystem::path& path) {
        path_ = path;
        Rotate();
    }
    const std::filesystem::path& path() const { return path_; }
    // Writes the lines the game logged since the last call.
    void Drain(double gameTime) {
        last_ = gameTime;
        // Taken before the open check, so that without a log file the lines do not pile up in the
        // capture.
        const auto lines = capture_.Take();
        // Most frames log nothing: no flush, no system call then.
        if (lines.empty() || !file_.is_open()) return;
        // One buffer per call gives one write and one flush however many lines came in, and its
        // size is what counts towards the cap.
        std::ostringstream text;
        for (const eng::LogLine& l : lines) {
            const char* tag = l.level == eng::LogLevel::Error ? "error: " : l.level == eng::LogLevel::Warning ? "warning: " : "";
            text << std::fixed << std::setprecision(3) << gameTime << " " << tag << l.text << "\n";
        }
        const std::string bytes = text.str();
        file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file_.flush();
        written_ += bytes.size();
        if (written_ > kCap) Rotate();
    }

private:
    void Rotate() {
        // open fails on a stream that is still open, so the file is closed first when the cap
        // brings Rotate here in mid-run.
        if (file_.is_open()) file_.close();
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (std::filesystem::exists(path_, ec)) {
            std::filesystem::path old = path_;
            old += ".1";
            // Replaces an older tankgame.log.1. If the rename fails, the open below still
            // truncates the previous log.
            std::filesystem::rename(path_, old, ec);
            if (ec) eng::Log::Warning("tankgame.log: cannot keep the previous log at " + old.string() + ": " + ec.message());
        }
        file_.open(path_, std::ios::trunc);
        written_ = 0;
        if (!file_) eng::Log::Warning("tankgame.log: cannot write " + path_.string() + "; the run goes on without a log file");
    }

    eng::LogCapture capture_;
    std::filesystem::path path_;
    std::ofstream file_;
    std::uintmax_t written_ = 0;
    // Time of the latest Drain. The destructor has no clock, so it stamps the remaining lines with
    // this; it is still 0 if Run returned before the first Drain.
    double last_ = 0;
};

std::string Position(eng::GameObject* go) {
    const eng::Vector3 p = go->transform()->position();
    const auto tenth = [](float v) { return std::abs(v) < 0.05f ? 0.0f : v; };  // no "-0.0"
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << "(" << tenth(p.x) << ", " << tenth(p.y) << ", " << tenth(p.z) << ")";
    return s.str();
}

const char* OperName(tg::CameraControll::StateOperType s) {
    using O = tg::CameraControll::StateOperType;
    switch (s) {
        case O::idle: return "idle";
        case O::aiming: return "aiming";
        case O::runningToAim: return "runningToAim";
        case O::runningToCover: return "runningToCover";
    }
    return "?";
}

// What a person would want to see of a level that does not end.
void StallReport(std::ostream& err, const Player& player, const std::filesystem::path& logPath) {
    err << "  game state " << Commands::StateName(tg::GameManager::gameState) << ", time scale "
        << eng::Time::timeScale() << "\n";
    err << "  player: " << player.lastAction();
    if (eng::GameObject* t = player.lastTarget())
        err << "; last target " << player.lastTargetKind() << " '" << t->name() << "' at " << Position(t);
    err << "\n";
    if (tg::CameraControll* cc = tg::CameraControll::Instance.get())
        err << "  aiming control: " << OperName(cc->OperState()) << ", reloading " << (cc->IsReloadAmo() ? "yes" : "no")
            << ", busy " << (cc->Busy() ? "yes" : "no") << ", ready to attack " << (cc->ReadyToAttack() ? "yes" : "no")
            << ", level end " << (cc->LevelEnd() ? "yes" : "no") << "\n";
    else
        err << "  aiming control: none\n";
    // Uses the player's own tests, so a shielded mech or a soldier aboard a boat is not listed,
    // even while the registry still holds it.
    const auto living = Player::LivingTargets();
    err << "  living enemies: " << living.size() << "\n";
    for (const Target& t : living)
        err << "    " << t.kind->name << " '" << t.go->name() << "' at " << Position(t.go) << ": " << t.kind->describe(t.go)
            << "\n";
    err << "  the game's log: " << logPath.string() << "\n";
}

}  // namespace

// A value above 0 replaces the 900 s level limit for later runs in this process until it is set
// again; the boot limit is not affected.
void Play::SetLevelLimitForTest(double seconds) { g_levelLimitForTest = seconds; }

int Play::Run(const CliOptions& options, std::ostream& out, std::ostream& err) {
    // Declared first, it is destroyed last, so its destructor also writes what the world logs
    // while it is torn down.
    LogFile logFile;  // catches the run's first lines; the file opens once the data folder is known
    Commands::PrepareRun(options);
    Trace trace(options.trace);
    if (!trace.ok()) {
        err << "tankgame: cannot write the trace file " << options.trace << "\n";
        return 1;
    }
    // What shells and blasts do to the scenery, as it happens.
    const eng::EventToken sceneryToken = tg::SceneryEvents::changed.Subscribe(
        [&trace](const std::string& what, const std::string& name) {
            trace.Write("scenery", {{"what", what}, {"name", name}});
        });
    // Runs on every return below and before trace is destroyed, which matters because the callback
    // holds trace by reference.
    struct Unsubscribe {
        eng::EventToken token;
        ~Unsubscribe() { tg::SceneryEvents::changed.Unsubscribe(token); }
    } unsubscribe{sceneryToken};
    // A capture apart from the one in logFile: draining the file each frame must not remove lines
    // that logSeen still indexes here.
    eng::LogCapture log;
    logFile.Open(eng::Files::DataFolder() / "tankgame.log");
    // The game's ordinary chatter stays out of the play lines; warnings and errors still show.
    eng::Log::SetEchoLevel(eng::LogLevel::Warning);
    struct EchoBack {
        ~EchoBack() { eng::Log::SetEchoLevel(eng::LogLevel::Info); }
    } echoBack;
    const auto wallStart = std::chrono::steady_clock::now();

    eng::World world;
    world.Service<eng::PlatformBridge>();
    if (eng::SceneManager::sceneCountInBuildSettings() < 2) {
        err << "tankgame: the build list names no level scene (assets/scenes/build.json)\n";
        return 1;
    }
    eng::SceneManager::LoadScene(0);

    Player player;
    const eng::Scene* scene = nullptr;
    GS state = tg::GameManager::gameState;
    size_t analyticsSeen = 0, logSeen = 0;
    // Kinds are stored as text because the object may be gone by the time its kill is written.
    std::map<uint64_t, std::string> registered;  // every enemy met in the level, with its kind
    std::map<uint64_t, eng::GameObject*> alivePrev;
    std::optional<LevelRun> run;
    int played = 0, won = 0, lost = 0, coinsEarned = 0;
    double lastChange = 0;
    int frames = 0;

    // Needs run to be set. It reads coins before the new level's starting value is taken, and
    // enemies and alive as of the last frame checked: 12 met and 2 alive gives 10 kills.
    auto endLevel = [&] {
        const tg::MainValues* mv = tg::MainValues::mv.get();
        const int coins = mv ? mv->coins - run->coinsAtStart : 0;
        const int kills = run->enemies - run->alive;
        const char* result = run->won ? "won" : run->lost ? "lost" : "left";
        ++played;
        won += run->won;
        // A win outweighs a loss, so a level lost, continued and then won counts once, as won.
        lost += !run->won && run->lost;
        coinsEarned += coins;
        const double t = frames * kFrame - run->startTime;
        out << "level " << run->globalLevel << " (" << run->scene << "): " << result << ", kills " << kills << "/"
            << run->enemies << ", shots " << player.shots() - run->shotsAtStart << ", coins " << (coins >= 0 ? "+" : "")
            << coins << ", " << std::fixed << std::setprecision(1) << t << " s\n";
        trace.Write("level", {{"global_level", run->globalLevel}, {"scene", run->scene}, {"result", result},
                              {"kills", kills}, {"enemies", run->enemies}, {"coins", coins}});
        run.reset();
    };

    while (played < options.levels) {
        world.Frame(kFrame);
        ++frames;
        // Multiplying the frame count avoids the rounding that repeated adding would build up;
        // frame 90 is 1.5 s.
        const double now = frames * kFrame;
        eng::Scene& active = eng::SceneManager::GetActiveScene();
        // The world keeps retired scenes, so a reload of the same level is a new scene object.
        if (&active != scene) {
            scene = &active;
            // Has to come before log.Clear below, which would drop the errors it prints.
            if (Commands::LoadFailed(active, log, err)) return 1;
            // A level closes only when the next scene appears. After the last one wanted, the
            // break keeps that next scene from opening a run: with --levels 3 the loop ends as the
            // scene after the third level loads.
            if (run) endLevel();
            if (played >= options.levels) break;
            if (active.buildIndex() > 0) {
                run.emplace();
                const tg::MainValues* mv = tg::MainValues::mv.get();
                run->globalLevel = mv ? mv->globalLevel : 0;
                run->scene = active.name();
                run->coinsAtStart = mv ? mv->coins : 0;
                run->shotsAtStart = player.shots();
                run->startTime = now;
                registered.clear();
                alivePrev.clear();
            }
            trace.Write("scene", {{"name", active.name()}, {"build_index", active.buildIndex()}});
            log.Clear();
            // logSeen is an index into log, so it goes back to 0 together with Clear; a stale
            // index would skip the new scene's first lines.
            logSeen = 0;
            // Only a scene change moves this, so the limit covers the whole level, whatever state
            // changes happen in it.
            lastChange = now;
        }
        if (Commands::ContentProblemLogged(active, log, logSeen, err)) return 1;
        if (tg::GameManager::gameState != state) {
            state = tg::GameManager::gameState;
            trace.Write("state", {{"state", Commands::StateName(state)}});
            if (run && state == GS::Win) run->won = true;
            if (run && state == GS::Lose) run->lost = true;
        }
        if (run) {
            // registered keeps each id met since the level began, while listed holds this frame's.
            // With 10 enemies at the start and 2 arriving later, enemies reaches 12 though the
            // registry may never hold that many at once.
            const std::map<uint64_t, eng::GameObject*> listed = Listed();
            for (const auto& [id, go] : listed)
                if (!registered.count(id)) registered.emplace(id, KindOf(go));
            run->enemies = std::max(run->enemies, static_cast<int>(registered.size()));
            const int alive = static_cast<int>(listed.size());
            // A restart or the next level empties the registry in the lobby: no kills.
            if (tg::GameManager::gameState != GS::Lobby)
                for (const auto& [id, go] : alivePrev)
                    if (!listed.count(id)) trace.Write("kill", {{"kind", registered[id]}, {"enemies_left", alive}});
            // Updated in the lobby too, so enemies dropped there are not reported as kills once
            // the next fight starts.
            alivePrev = listed;
            run->alive = alive;
        }
        // analyticsSeen is not reset with the scene, so a record already traced is not written
        // again later in the run.
        for (const eng::AnalyticsRecord& r : eng::MobileAnalytics::Instance().Sent(analyticsSeen)) {
            ++analyticsSeen;
            trace.Write("analytics", {{"event", r.event}, {"params", r.params.ToJson()}});
        }
        // Act returns nothing, so its counters are compared before and after to learn what it did.
        const int shotsBefore = player.shots(), continuesBefore = player.continues(),
                  restartsBefore = player.restarts(), ratingsBefore = player.ratings();
        player.Act(kFrame);
        if (player.shots() != shotsBefore) trace.Write("shot", {{"target", player.lastTargetKind()}});
        if (player.continues() != continuesBefore) trace.Write("player", {{"tap", "continue for an advertisement"}});
        if (player.restarts() != restartsBefore) trace.Write("player", {{"tap", "restart"}});
        if (player.ratings() != ratingsBefore) trace.Write("player", {{"tap", "rate-us window"}});
        for (const std::string& tap : player.TakeTaps()) trace.Write("player", {{"tap", tap}});

        logFile.Drain(now);
        const double limit = run ? (g_levelLimitForTest > 0 ? g_levelLimitForTest : kLevelLimit) : kBootLimit;
        if (now - lastChange > limit) {
            err << "tankgame: " << (run ? "level " + std::to_string(run->globalLevel) + " (" + run->scene + ")"
                                        : std::string("the boot scene"))
                << " did not end within " << limit << " s of game time (state " << Commands::StateName(state)
                << "):\n";
            StallReport(err, player, logFile.path());
            return 1;
        }
        if (options.realtime) {
            // Due times are counted from the start of the run, so a late wake-up does not add up:
            // frame 600 is due at 10 s. A run that has fallen behind does not sleep until it has
            // caught up.
            const auto due = wallStart + std::chrono::duration<double>(frames * kFrame);
            std::this_thread::sleep_until(due);
        }
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double game = frames * kFrame;
    out << "played " << played << (played == 1 ? " level" : " levels") << ": won " << won << ", lost " << lost
        << ", coins +" << coinsEarned << ", " << std::fixed << std::setprecision(1) << game << " game s in "
        << std::setprecision(2) << wall << " wall s (" << std::setprecision(0) << (wall > 0 ? game / wall : 0)
        << "x real time)\n";
    return 0;
}

}  // namespace app
