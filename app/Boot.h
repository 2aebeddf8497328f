#pragma once
// tankgame boot: starts the game from its boot scene as a phone would, presses the
// consent window's accept button when it shows, and reports where the game ends up.
#include <ostream>

#include "app/Cli.h"

namespace app {

class Boot {
public:
    // 0 once the saved level's scene is up; 1 when it does not come within a minute
    // of game time.
    static int Run(const CliOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace app
