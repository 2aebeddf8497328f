#pragma once
// What happens to the scenery, for whoever watches a level from outside (the
// headless runner's trace): an object destroyed, a window burst, a blast.
#include <string>

#include "engine/core/Event.h"

namespace tg {

class SceneryEvents {
public:
    // (what, the object's name): what is "destroyed", "window" or "blast".
    static inline eng::Event<std::string, std::string> changed;

    static void Report(const char* what, const std::string& name) { changed.Raise(what, name); }
};

}  // namespace tg
