/*
 * Looks up typed values in one section of the merged settings document. Section copies the named
 * object out, and the typed readers share Knob to find a member and WrongType to report a
 * mismatch, so a bad value ends in the caller's fallback and not in an exception.
 */
#include "platform/StandInSettings.h"

#include <climits>
#include <cmath>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng {
namespace {

// Gives null for a section that is not an object, a missing key or an explicit null, so these take
// the fallback without a warning. The pointer refers into section and must not outlive it.
const nlohmann::json* Knob(const nlohmann::json& section, const char* key) {
    if (!section.is_object()) return nullptr;
    auto it = section.find(key);
    return it == section.end() || it->is_null() ? nullptr : &*it;
}

void WrongType(const char* key, const char* wanted) {
    Log::Warning(std::string("settings: simulation knob \"") + key + "\" should be " + wanted + "; using its default");
}

}  // namespace

nlohmann::json StandInSettings::Section(const std::string& name) {
    const nlohmann::json& raw = Settings::Get().raw;
    if (raw.is_object()) {
        auto it = raw.find(name);
        if (it != raw.end() && it->is_object()) return *it;
    }
    return nlohmann::json::object();
}

bool StandInSettings::Bool(const nlohmann::json& section, const char* key, bool fallback) {
    const nlohmann::json* v = Knob(section, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    WrongType(key, "true or false");
    return fallback;
}

double StandInSettings::Number(const nlohmann::json& section, const char* key, double fallback) {
    const nlohmann::json* v = Knob(section, key);
    if (!v) return fallback;
    if (v->is_number() && std::isfinite(v->get<double>())) return v->get<double>();
    WrongType(key, "a number");
    return fallback;
}

int StandInSettings::Int(const nlohmann::json& section, const char* key, int fallback) {
    const nlohmann::json* v = Knob(section, key);
    if (!v) return fallback;
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind is range-checked in its own type before narrowing. 3000000000 exceeds INT_MAX and falls
    // back with a warning; so does 2.0, which is stored as a floating-point number.
    if (v->is_number_unsigned() && v->get<unsigned long long>() <= INT_MAX)
        return static_cast<int>(v->get<unsigned long long>());
    if (v->is_number_integer() && !v->is_number_unsigned() && v->get<long long>() >= INT_MIN &&
        v->get<long long>() <= INT_MAX)
        return static_cast<int>(v->get<long long>());
    WrongType(key, "a whole number");
    return fallback;
}

std::string StandInSettings::Text(const nlohmann::json& section, const char* key, const std::string& fallback) {
    const nlohmann::json* v = Knob(section, key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    WrongType(key, "a text");
    return fallback;
}

}  // namespace eng
