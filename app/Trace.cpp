/*
 * Writes each event as one line of JSON.
 */
#include "app/Trace.h"

#include <cmath>

#include "engine/core/Time.h"

namespace app {

void Trace::Write(const char* type, nlohmann::ordered_json j) {
    if (!file_) return;
    nlohmann::ordered_json line;
    line["t"] = std::round(eng::Time::timeAsDouble() * 1000.0) / 1000.0;
    line["type"] = type;
    // Runs last, so a "t" or "type" key in j replaces the value above.
    for (auto& [k, v] : j.items()) line[k] = v;
    *file_ << line.dump() << "\n";
}

}  // namespace app
