#pragma once
// JSON text in the shape the game's files use: members in insertion order, 32-bit
// floats as the shortest decimal that reads back to the same float. Nothing here
// throws; parse errors come back as values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

using OrderedJson = nlohmann::ordered_json;

// Shortest text that reads back to the same float ("2.7", "0.05", "1", "-0.5",
// "1e-05"; negative zero "-0.0"). JSON has no spelling for NaN or infinity: those
// give "0".
std::string FormatFloat(float value);

class JsonWriter {
public:
    // Compact text (no white space). Floating members whose value is exactly a
    // 32-bit float print with FormatFloat, others as shortest doubles; non-finite
    // values print 0 with a warning.
    static std::string Write(const OrderedJson& value);
};

enum class JsonGet { Absent, Ok, WrongType };

struct JsonParseResult;

// Read-only view of one parsed JSON object. Unknown members are ignored; Get says
// whether a member was absent, read, or of the wrong type (out untouched unless Ok).
class JsonReader {
public:
    static JsonParseResult Parse(std::string_view text);
    explicit JsonReader(nlohmann::json object = nlohmann::json::object());

    bool Has(const std::string& name) const;
    JsonGet Get(const std::string& name, int& out) const;
    JsonGet Get(const std::string& name, std::int64_t& out) const;
    JsonGet Get(const std::string& name, float& out) const;
    JsonGet Get(const std::string& name, double& out) const;
    JsonGet Get(const std::string& name, bool& out) const;
    JsonGet Get(const std::string& name, std::string& out) const;
    JsonGet Get(const std::string& name, std::vector<int>& out) const;
    JsonGet Get(const std::string& name, std::vector<float>& out) const;
    JsonGet Get(const std::string& name, std::vector<std::string>& out) const;
    JsonGet Get(const std::string& name, JsonReader& out) const;

    const nlohmann::json& Json() const { return object_; }

private:
    nlohmann::json object_;
};

struct JsonParseResult {
    std::optional<JsonReader> reader;  // set when the text is one JSON object
    std::string error;                 // why not, otherwise
    bool Ok() const { return reader.has_value(); }
};

// Parses without throwing; nullopt plus error text on malformed input.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr);

}  // namespace eng
