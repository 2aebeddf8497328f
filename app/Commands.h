#pragma once
// What the tankgame commands do, apart from parsing (Cli.h).
#include <ostream>

#include "app/Cli.h"
#include "game/GameManager.h"
#include "platform/Log.h"

namespace eng {
class Scene;
}  // namespace eng

namespace app {

class Commands {
public:
    // What every command does first: data and assets folders, settings, and the
    // seeded random service (the seed is logged so a run can be repeated).
    static void PrepareRun(const CliOptions& options);
    // The game state as the commands print it.
    static const char* StateName(tg::GameManager::GameState s);
    // A line about content the game could not find or read (templates, resources, scene
    // files, scene-bound listeners, the balance configuration), which fails a headless run.
    // Damaged saved state is not content: the game keeps it aside and plays on.
    static bool IsContentProblem(const eng::LogLine& line);
    // A scene that did not load cleanly: reports the errors logged and is true.
    static bool LoadFailed(const eng::Scene& scene, const eng::LogCapture& log, std::ostream& err);
    // Reads the lines logged from `seen` on, moving `seen` past them; at the first
    // content problem, reports it and is true.
    static bool ContentProblemLogged(const eng::Scene& scene, const eng::LogCapture& log, size_t& seen,
                                     std::ostream& err);

    // Loads a scene file into a fresh world and runs it headless; 1 when the file
    // does not load cleanly (the log names each problem).
    static int RunScene(const CliOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace app
