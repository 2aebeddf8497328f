#pragma once
// `tankgame play --mode sniper`: the sniper loader and then N sniper levels played
// by the sniper player, one line per level and a summary; optionally a trace.
#include <ostream>

#include "app/Cli.h"

namespace app {

class SniperPlay {
public:
    static int Run(const CliOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace app
