/*
 * Holds the steps the commands share: preparing folders, settings and the random seed, naming game
 * states, and judging scene loads and log lines; it also runs a single scene file. RunScene
 * prepares the run, loads the file into a new world and advances it. LoadFailed and
 * ContentProblemLogged read a log capture owned by the caller, and Play stops its run when either
 * returns true.
 */
#include "app/Commands.h"

#include <filesystem>
#include <iomanip>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/World.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace app {

void Commands::PrepareRun(const CliOptions& options) {
    eng::Files::SetDataFolder(eng::Files::ResolveDataFolder(options.data));
    eng::Files::RemoveLeftoverTemporaries(eng::Files::DataFolder());
    if (options.assets) eng::Files::SetAssetsFolder(*options.assets);
    eng::Settings::Load();
    const uint64_t seed = options.seed.value_or(1);
    eng::Random::InitState(seed);
    eng::Log::Info("random seed " + std::to_string(seed));
}

const char* Commands::StateName(tg::GameManager::GameState s) {
    using S = tg::GameManager::GameState;
    switch (s) {
        case S::InGame: return "InGame";
        case S::Win: return "Win";
        case S::Lose: return "Lose";
        case S::Lobby: return "Lobby";
        case S::SlowMo: return "SlowMo";
        case S::PreWin: return "PreWin";
    }
    return "?";
}

int Commands::RunScene(const CliOptions& options, std::ostream& out, std::ostream& err) {
    PrepareRun(options);

    std::error_code ec;
    // The error_code form does not throw; a missing path and a folder both come back as false.
    if (!std::filesystem::is_regular_file(options.file, ec)) {
        err << "tankgame: cannot read scene file " << options.file << "\n";
        return 1;
    }
    eng::World world;
    const int problems = eng::SceneManager::LoadSceneFile(options.file);
    if (problems > 0) {
        err << "tankgame: scene file " << options.file << " has " << problems
            << (problems == 1 ? " problem" : " problems") << " (see the log)\n";
        return 1;
    }
    world.RunFrames(options.frames, 1.0 / 60.0);
    size_t objects = 0;
    // The bool adds 1 or 0, so null entries and objects already scheduled for destruction are left
    // out.
    for (const eng::GameObject* go : world.objects()) objects += go && !go->destroyScheduled();
    out << "run-scene " << options.file << ": " << objects << " objects, " << options.frames
        << " frames, game time " << std::fixed << std::setprecision(3) << world.clock().time
        << " s\n";
    return 0;
}

bool Commands::IsContentProblem(const eng::LogLine& l) {
    if (l.level != eng::LogLevel::Error) return false;
    // rfind with position 0 is a prefix test: "scenes/a.json: bad" matches, "cannot read
    // scenes/a.json" does not.
    for (const char* start : {"Resources:", "Instantiate:", "resources/", "scenes/", "SceneManager:", "listener ", "Balance configuration"})
        if (l.text.rfind(start, 0) == 0) return true;
    return false;
}

bool Commands::LoadFailed(const eng::Scene& scene, const eng::LogCapture& log, std::ostream& err) {
    if (scene.loadProblems() <= 0) return false;
    err << "tankgame: scene " << scene.path() << " did not load cleanly:\n";
    for (const eng::LogLine& l : log.Lines())
        if (l.level == eng::LogLevel::Error) err << "  " << l.text << "\n";
    return true;
}

bool Commands::ContentProblemLogged(const eng::Scene& scene, const eng::LogCapture& log, size_t& seen,
                                    std::ostream& err) {
    // seen moves on before the test, so a reported line is not met again: from 4, with the problem
    // at index 5, it returns with seen at 6. It counts from the capture's last Clear, and the
    // caller must reset it then.
    for (const eng::LogLine& l : log.Lines(seen)) {
        ++seen;
        if (IsContentProblem(l)) {
            err << "tankgame: content problem in scene " << scene.path() << ": " << l.text << "\n";
            return true;
        }
    }
    return false;
}

}  // namespace app
