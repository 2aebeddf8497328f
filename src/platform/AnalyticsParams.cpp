/*
 * Keeps an event's parameters in a vector and finds keys by linear search, so insertion order
 * survives and no key appears twice. Set and TryAdd both look for the key before appending, and
 * ToJson walks the vector in that order.
 */
#include "platform/AnalyticsParams.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

AnalyticsParams::AnalyticsParams(std::initializer_list<Entry> entries) {
    // Going through Set keeps keys unique: {a:1, b:2, a:3} ends as a:3, b:2.
    for (const Entry& e : entries) Set(e.first, e.second);
}

void AnalyticsParams::Set(std::string key, AnalyticsValue value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = std::move(value);
    else
        entries_.emplace_back(std::move(key), std::move(value));
}

bool AnalyticsParams::TryAdd(std::string key, AnalyticsValue value) {
    if (Contains(key)) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
}

bool AnalyticsParams::Contains(std::string_view key) const { return Find(key) != nullptr; }

// The pointer refers into entries_, so a later Set or TryAdd that appends may leave it dangling.
const AnalyticsValue* AnalyticsParams::Find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

nlohmann::ordered_json AnalyticsParams::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Entry& e : entries_) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // JSON has no NaN or infinity; keep the value readable as text instead.
                if constexpr (std::is_same_v<T, double>) {
                    if (!std::isfinite(v)) {
                        out[e.first] = FormatValue(v);
                        return;
                    }
                }
                out[e.first] = v;
            },
            e.second);
    }
    return out;
}

// A string comes back unchanged. Numbers go through to_chars, whose shortest form of a double
// needs far less than 64 characters; a double 1.0 gives "1", the same text as the integer 1.
std::string AnalyticsParams::FormatValue(const AnalyticsValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    char buf[64];
    std::to_chars_result r;
    if (const auto* i = std::get_if<int32_t>(&value))
        r = std::to_chars(buf, buf + sizeof buf, *i);
    else
        r = std::to_chars(buf, buf + sizeof buf, std::get<double>(value));
    return std::string(buf, r.ptr);
}

}  // namespace eng
