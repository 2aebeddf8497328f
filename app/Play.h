#pragma once
// `tankgame play`: the boot scene and then N levels played by the headless
// player, one line per level and a summary; optionally a JSON-lines trace.
#include <ostream>

#include "app/Cli.h"

namespace app {

class Play {
public:
    static int Run(const CliOptions& options, std::ostream& out, std::ostream& err);
    // Game seconds a level may take before play reports it stalled (0: the usual limit).
    static void SetLevelLimitForTest(double seconds);
};

}  // namespace app
