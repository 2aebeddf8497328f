#pragma once
// What the tankgame commands do, apart from parsing (Cli.h).
#include <ostream>

#include "app/Cli.h"

namespace app {

class Commands {
public:
    // Loads a scene file into a fresh world and runs it headless; 1 when the file
    // does not load cleanly (the log names each problem).
    static int RunScene(const CliOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace app
