#pragma once
// What the tankgame commands do, apart from parsing (Cli.h).
#include <ostream>

#include "app/Cli.h"
#include "game/GameManager.h"

namespace app {

class Commands {
public:
    // What every command does first: data and assets folders, settings, and the
    // seeded random service (the seed is logged so a run can be repeated).
    static void PrepareRun(const CliOptions& options);
    // The game state as the commands print it.
    static const char* StateName(tg::GameManager::GameState s);

    // Loads a scene file into a fresh world and runs it headless; 1 when the file
    // does not load cleanly (the log names each problem).
    static int RunScene(const CliOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace app
