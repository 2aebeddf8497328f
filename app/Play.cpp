#include "app/Play.h"

#include <chrono>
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
#include "engine/core/PlatformBridge.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "hero/Hero.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"

namespace app {

namespace {

using GS = tg::GameManager::GameState;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kBootLimit = 120.0;    // game seconds for the boot scene to hand over
constexpr double kLevelLimit = 900.0;   // game seconds one level may take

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

class Trace {
public:
    explicit Trace(const std::string& path) {
        if (!path.empty()) file_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
    }
    bool ok() const { return !file_ || file_->good(); }
    void Write(const char* type, nlohmann::ordered_json j) {
        if (!file_) return;
        nlohmann::ordered_json line;
        line["t"] = std::round(eng::Time::timeAsDouble() * 1000.0) / 1000.0;
        line["type"] = type;
        for (auto& [k, v] : j.items()) line[k] = v;
        *file_ << line.dump() << "\n";
    }

private:
    std::unique_ptr<std::ofstream> file_;
};

// A line about content the game could not find or read: templates, resources,
// scene or template files, the balance configuration. Damaged saved state is not
// content: the game keeps it aside and plays on.
bool IsContentProblem(const eng::LogLine& l) {
    if (l.level != eng::LogLevel::Error) return false;
    for (const char* start : {"Resources:", "Instantiate:", "resources/", "scenes/", "Balance configuration"})
        if (l.text.rfind(start, 0) == 0) return true;
    return false;
}

// Every enemy in the five registry lists.
std::set<eng::GameObject*> Listed() {
    std::set<eng::GameObject*> out;
    for (const auto* list : {&tg::GameManager::tanks, &tg::GameManager::soldiers, &tg::GameManager::robot,
                             &tg::GameManager::jeeps, &tg::GameManager::airEnemies})
        for (const auto& e : *list)
            if (e.get()) out.insert(e.get());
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

}  // namespace

int Play::Run(const CliOptions& options, std::ostream& out, std::ostream& err) {
    Commands::PrepareRun(options);
    Trace trace(options.trace);
    if (!trace.ok()) {
        err << "tankgame: cannot write the trace file " << options.trace << "\n";
        return 1;
    }
    eng::LogCapture log;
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
    std::map<const void*, std::string> registered;  // every enemy met in the level, with its kind
    std::set<eng::GameObject*> alivePrev;
    std::optional<LevelRun> run;
    int played = 0, won = 0, lost = 0, coinsEarned = 0;
    double lastChange = 0;
    int frames = 0;

    auto contentError = [&](const eng::Scene& s) {
        err << "tankgame: scene " << s.path() << " did not load cleanly:\n";
        for (const eng::LogLine& l : log.Lines())
            if (l.level == eng::LogLevel::Error) err << "  " << l.text << "\n";
        return 1;
    };
    auto endLevel = [&] {
        const tg::MainValues* mv = tg::MainValues::mv.get();
        const int coins = mv ? mv->coins - run->coinsAtStart : 0;
        const int kills = run->enemies - run->alive;
        const char* result = run->won ? "won" : run->lost ? "lost" : "left";
        ++played;
        won += run->won;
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
        const double now = frames * kFrame;
        eng::Scene& active = eng::SceneManager::GetActiveScene();
        // The world keeps retired scenes, so a reload of the same level is a new scene object.
        if (&active != scene) {
            scene = &active;
            if (active.loadProblems() > 0) return contentError(active);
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
            logSeen = 0;
            lastChange = now;
        }
        for (const eng::LogLine& l : log.Lines(logSeen)) {
            ++logSeen;
            if (IsContentProblem(l)) {
                err << "tankgame: content problem in scene " << active.path() << ": " << l.text << "\n";
                return 1;
            }
        }
        if (tg::GameManager::gameState != state) {
            state = tg::GameManager::gameState;
            trace.Write("state", {{"state", Commands::StateName(state)}});
            if (run && state == GS::Win) run->won = true;
            if (run && state == GS::Lose) run->lost = true;
        }
        if (run) {
            const std::set<eng::GameObject*> listed = Listed();
            for (eng::GameObject* go : listed)
                if (!registered.count(go)) registered.emplace(go, KindOf(go));
            run->enemies = std::max(run->enemies, static_cast<int>(registered.size()));
            const int alive = static_cast<int>(listed.size());
            for (eng::GameObject* go : alivePrev)
                if (!listed.count(go)) trace.Write("kill", {{"kind", registered[go]}, {"enemies_left", alive}});
            alivePrev = listed;
            run->alive = alive;
        }
        for (const eng::AnalyticsRecord& r : eng::MobileAnalytics::Instance().Sent(analyticsSeen)) {
            ++analyticsSeen;
            trace.Write("analytics", {{"event", r.event}, {"params", r.params.ToJson()}});
        }
        const int shotsBefore = player.shots(), continuesBefore = player.continues(),
                  restartsBefore = player.restarts(), ratingsBefore = player.ratings();
        player.Act(kFrame);
        if (player.shots() != shotsBefore) trace.Write("shot", {});
        if (player.continues() != continuesBefore) trace.Write("player", {{"tap", "continue for an advertisement"}});
        if (player.restarts() != restartsBefore) trace.Write("player", {{"tap", "restart"}});
        if (player.ratings() != ratingsBefore) trace.Write("player", {{"tap", "rate-us window"}});
        for (const std::string& tap : player.TakeTaps()) trace.Write("player", {{"tap", tap}});

        const double limit = run ? kLevelLimit : kBootLimit;
        if (now - lastChange > limit) {
            err << "tankgame: " << (run ? "level " + std::to_string(run->globalLevel) + " (" + run->scene + ")"
                                        : std::string("the boot scene"))
                << " did not end within " << limit << " s of game time (state " << Commands::StateName(state)
                << "; see the log)\n";
            return 1;
        }
        if (options.realtime) {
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
