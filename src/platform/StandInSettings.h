#pragma once
// Reads the simulation knobs of the SDK stand-ins from one section of the settings'
// raw JSON (settings "ads", "probe", ...). A missing knob takes its default; a knob of
// the wrong type takes its default with a warning, so a typo never stops the game.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class StandInSettings {
public:
    // The section, or an empty object when absent or not an object.
    static nlohmann::json Section(const std::string& name);

    static bool Bool(const nlohmann::json& section, const char* key, bool fallback);
    static double Number(const nlohmann::json& section, const char* key, double fallback);
    static int Int(const nlohmann::json& section, const char* key, int fallback);
    static std::string Text(const nlohmann::json& section, const char* key, const std::string& fallback);
};

}  // namespace eng
