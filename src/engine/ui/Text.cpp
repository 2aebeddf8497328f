/*
 * Handles the small markup language a label may hold. StripTags walks the string and asks IsTag
 * about each bracketed piece, dropping known tags and copying everything else, while ParseColor
 * turns the value of a colour tag into a Color. Neither keeps any state between calls.
 */
#include "engine/ui/Text.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/core/ComponentRegistry.h"

namespace eng {

TG_REGISTER_COMPONENT(Text, k) {
    k.Base("Graphic");
    k.Field("text", &Text::text);
    k.Field("fontSize", &Text::fontSize);
    k.Field("font", &Text::font);
    k.Field("alignment", &Text::alignment);
    k.Field("richText", &Text::richText);
}

namespace {
// Compares the part before '=' in exact case: "size" and "size=30" both pass, while "/size=30"
// fails because a closing tag takes no value.
bool IsTag(const std::string& tag) {
    static const std::array<const char*, 8> names = {"color", "/color", "b", "/b", "i", "/i", "size", "/size"};
    std::string name = tag.substr(0, tag.find('='));
    for (const char* n : names)
        if (name == n) return name[0] == '/' ? tag == name : (tag == name || tag.size() > name.size());
    return false;
}
}  // namespace

std::string Text::StripTags(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            if (close != std::string::npos && IsTag(s.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // An opening bracket that starts no known tag is copied alone and the scan resumes at the
        // next character, so a real tag right behind it is still found.
        out += s[i++];
    }
    return out;
}

bool Text::ParseColor(const std::string& v, Color& out) {
    if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
        // Digits are checked first because strtol would quietly stop at a bad one. On failure out
        // is left untouched.
        for (size_t i = 1; i < v.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
        auto byte = [&](size_t at) { return float(std::strtol(v.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
        // "#ff000080" gives red 1 and alpha 128 / 255, about 0.5; six digits mean opaque.
        out = Color(byte(1), byte(3), byte(5), v.size() == 9 ? byte(7) : 1.0f);
        return true;
    }
    static const std::pair<const char*, Color> named[] = {
        {"red", Color::red()},     {"green", Color::green()}, {"blue", Color::blue()},
        {"white", Color::white()}, {"black", Color::black()}, {"yellow", Color::yellow()},
        {"cyan", Color::cyan()},   {"magenta", Color::magenta()}, {"grey", Color::grey()},
        {"gray", Color::gray()}};
    for (auto& [n, c] : named)
        if (v == n) {
            out = c;
            return true;
        }
    return false;
}

}  // namespace eng
