/*
 * Matches a JSON string or integer against the caller's name and value pairs, writing out only on
 * a match, so a default already held there survives a false return.
 */
#pragma once
// Scene-file reader for enums written by name ("ShadowsOnly") or by number.
#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {

template <class E>
bool ReadNamedEnum(const nlohmann::json& j, E& out,
                   std::initializer_list<std::pair<const char*, E>> names) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (const auto& [n, v] : names)
            if (s == n) {
                out = v;
                return true;
            }
        return false;
    }
    // A number written as 2.0 is a float to the JSON library and falls through to false.
    if (j.is_number_integer()) {
        const int i = j.get<int>();
        for (const auto& [n, v] : names)
            if (static_cast<int>(v) == i) {
                out = v;
                return true;
            }
    }
    return false;
}

}  // namespace eng
