/*
 * Turns JSON values into compact text and reads typed values out of parsed text. Writing walks the
 * value recursively and appends to one string; numbers are spelled here, while string escaping is
 * left to nlohmann::json. Reading starts with JsonReader::Parse, which requires an object at the
 * root, after which the Get overloads look a name up and pass the value to a strict converter. A
 * Get changes its out argument only when it returns Ok, so callers can fill in defaults
 * beforehand.
 */
#include "platform/JsonCodec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Log.h"

namespace eng {

namespace {

// to_chars without a precision gives the shortest digits that read back to the same value of type
// T, so T matters: 0.1f gives "0.1", while the same number held as a double gives
// "0.10000000149011612". The output does not depend on the locale.
template <typename T>
std::string ShortestText(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

void WriteString(const std::string& text, std::string& out) {
    // Invalid UTF-8 is replaced rather than thrown on: a bad name must not stop a save.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// sawNonFinite is set but not cleared during the walk, so one flag covers the whole tree and the
// caller can log once.
void WriteValue(const OrderedJson& value, std::string& out, bool& sawNonFinite) {
    using T = nlohmann::json::value_t;
    switch (value.type()) {
        // Binary and discarded values have no JSON spelling; null keeps the text parseable.
        case T::null:
        case T::discarded:
        case T::binary:
            out += "null";
            break;
        case T::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case T::number_integer:
            out += std::to_string(value.get<std::int64_t>());
            break;
        // Needs its own case: a value above 9223372036854775807 would turn negative if read as
        // signed.
        case T::number_unsigned:
            out += std::to_string(value.get<std::uint64_t>());
            break;
        case T::number_float: {
            const double d = value.get<double>();
            // The 0 keeps the document valid, since a bare NaN or infinity would make it
            // unreadable.
            if (!std::isfinite(d)) {
                sawNonFinite = true;
                out += '0';
            } else if (static_cast<double>(static_cast<float>(d)) == d) {
                // The double equals some float exactly, so the shorter float spelling is used.
                // Reading it back as a float restores the value; reading it as a double may not,
                // because 0.1f is written as 0.1.
                out += FormatFloat(static_cast<float>(d));
            } else {
                out += ShortestText(d);
            }
            break;
        }
        case T::string:
            WriteString(value.get_ref<const std::string&>(), out);
            break;
        case T::array: {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) out += ',';
                first = false;
                WriteValue(item, out, sawNonFinite);
            }
            out += ']';
            break;
        }
        case T::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                WriteString(key, out);
                out += ':';
                WriteValue(item, out, sawNonFinite);
            }
            out += '}';
            break;
        }
    }
}

template <typename Json>
std::optional<Json> ParseAny(std::string_view text, std::string* error) {
    // Parsing reports errors by throwing. The second handler covers other standard exceptions,
    // such as a failed allocation, so callers see nullopt for these too.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

bool ToInt64(const nlohmann::json& v, std::int64_t& out) {
    // is_number_integer is also true for unsigned values, so those are excluded here and get their
    // own range check below.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        out = v.get<std::int64_t>();
        return true;
    }
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        // Larger values are refused, as the cast would make them negative.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (v.is_number_float()) {
        // Other writers may spell whole numbers as 3.0.
        double d = v.get<double>();
        // The bounds lie just inside the int64 range of about 9.223e18, which keeps the cast
        // defined. 3.5 is refused because trunc changes it.
        if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2e18 || d > 9.2e18) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

bool ToInt(const nlohmann::json& v, int& out) {
    std::int64_t wide = 0;
    if (!ToInt64(v, wide)) return false;
    // 3000000000 fits in 64 bits but not in a 32-bit int; it is refused instead of cut down.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
}

bool ToFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    const float f = static_cast<float>(d);
    // Checked after narrowing: 1e39 is finite as a double but infinite as a float, so it is
    // refused. Lost precision is accepted.
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

bool ToString(const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// All or nothing: one element that does not convert gives WrongType and leaves out as it was. An
// empty array is Ok and empties out.
template <typename Elem, typename Conv>
JsonGet GetArray(const nlohmann::json& object, const std::string& name, std::vector<Elem>& out,
                 Conv conv) {
    auto it = object.find(name);
    if (it == object.end()) return JsonGet::Absent;
    if (!it->is_array()) return JsonGet::WrongType;
    std::vector<Elem> values;
    values.reserve(it->size());
    for (const auto& item : *it) {
        Elem e{};
        if (!conv(item, e)) return JsonGet::WrongType;
        values.push_back(std::move(e));
    }
    out = std::move(values);
    return JsonGet::Ok;
}

template <typename T, typename Conv>
JsonGet GetOne(const nlohmann::json& object, const std::string& name, T& out, Conv conv) {
    auto it = object.find(name);
    if (it == object.end()) return JsonGet::Absent;
    // Converts into a local so that a failure leaves out alone. A name present with the value null
    // is WrongType, not Absent, for the converters used here.
    T value{};
    if (!conv(*it, value)) return JsonGet::WrongType;
    out = std::move(value);
    return JsonGet::Ok;
}

}  // namespace

// Whole numbers come out without a decimal point, 3.0f as "3", which the parser stores as an
// integer; ToFloat accepts that as well.
std::string FormatFloat(float value) {
    if (!std::isfinite(value)) return "0";
    // "-0" would read back as the integer 0 and lose the sign.
    if (value == 0.0f && std::signbit(value)) return "-0.0";
    return ShortestText(value);
}

std::string JsonWriter::Write(const OrderedJson& value) {
    std::string out;
    bool sawNonFinite = false;
    WriteValue(value, out, sawNonFinite);
    if (sawNonFinite) Log::Warning("JSON has no NaN or infinity; wrote 0 instead");
    return out;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    return ParseAny<nlohmann::json>(text, error);
}

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
    return ParseAny<OrderedJson>(text, error);
}

// On failure, whether from bad syntax or a root that is not an object, reader stays empty and
// error holds the reason.
JsonParseResult JsonReader::Parse(std::string_view text) {
    JsonParseResult result;
    auto doc = ParseJson(text, &result.error);
    if (!doc) return result;
    if (!doc->is_object()) {
        result.error = "expected a JSON object";
        return result;
    }
    result.reader.emplace(std::move(*doc));
    return result;
}

// A value that is not an object is replaced by an empty one, so object_ is an object from the
// start and lookups on it answer Absent.
JsonReader::JsonReader(nlohmann::json object)
    : object_(object.is_object() ? std::move(object) : nlohmann::json::object()) {}

bool JsonReader::Has(const std::string& name) const { return object_.contains(name); }

JsonGet JsonReader::Get(const std::string& name, int& out) const {
    return GetOne(object_, name, out, ToInt);
}
JsonGet JsonReader::Get(const std::string& name, std::int64_t& out) const {
    return GetOne(object_, name, out, ToInt64);
}
JsonGet JsonReader::Get(const std::string& name, float& out) const {
    return GetOne(object_, name, out, ToFloat);
}
// Whole numbers are accepted too and converted to double.
JsonGet JsonReader::Get(const std::string& name, double& out) const {
    return GetOne(object_, name, out, [](const nlohmann::json& v, double& d) {
        if (!v.is_number()) return false;
        d = v.get<double>();
        return true;
    });
}
// Strict: the numbers 0 and 1 are WrongType, not false and true.
JsonGet JsonReader::Get(const std::string& name, bool& out) const {
    return GetOne(object_, name, out, [](const nlohmann::json& v, bool& b) {
        if (!v.is_boolean()) return false;
        b = v.get<bool>();
        return true;
    });
}
JsonGet JsonReader::Get(const std::string& name, std::string& out) const {
    return GetOne(object_, name, out, ToString);
}
// Elements follow the same rules as a single int, so [1, 2.0] gives 1 and 2, while [1, 2.5] is
// WrongType.
JsonGet JsonReader::Get(const std::string& name, std::vector<int>& out) const {
    return GetArray(object_, name, out, ToInt);
}
JsonGet JsonReader::Get(const std::string& name, std::vector<float>& out) const {
    return GetArray(object_, name, out, ToFloat);
}
JsonGet JsonReader::Get(const std::string& name, std::vector<std::string>& out) const {
    return GetArray(object_, name, out, ToString);
}
JsonGet JsonReader::Get(const std::string& name, JsonReader& out) const {
    auto it = object_.find(name);
    if (it == object_.end()) return JsonGet::Absent;
    if (!it->is_object()) return JsonGet::WrongType;
    // The nested object is copied, so out stays valid after this reader is gone, at the cost of
    // copying the whole subtree.
    out = JsonReader(*it);
    return JsonGet::Ok;
}

}  // namespace eng
