#pragma once
// The parameters of one analytics event: text keys in insertion order, each value a
// text, a 32-bit integer or a double. Values turn into text the same way on every
// device (no locale: '.' decimal point, shortest text that reads back the same).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

using AnalyticsValue = std::variant<std::string, int32_t, double>;

class AnalyticsParams {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParams() = default;
    AnalyticsParams(std::initializer_list<Entry> entries);

    // Replaces the value of an existing key in its place, else appends.
    void Set(std::string key, AnalyticsValue value);
    // Appends only when the key is absent; false (and no change) otherwise.
    bool TryAdd(std::string key, AnalyticsValue value);
    bool Contains(std::string_view key) const;
    // Nullptr when absent.
    const AnalyticsValue* Find(std::string_view key) const;

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // A JSON object with the keys in insertion order and numbers as numbers.
    nlohmann::ordered_json ToJson() const;

    static std::string FormatValue(const AnalyticsValue& value);

    bool operator==(const AnalyticsParams&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace eng
