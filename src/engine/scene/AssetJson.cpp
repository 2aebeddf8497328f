/*
 * Reads single members of a JSON object into typed variables for the asset loaders. Each Get finds
 * the member, checks its type and only then writes to out, so false means out still holds the
 * caller's default. Absence is silent, while a wrong type goes through WrongType for one log line.
 * Vectors and colours share Floats, which reads a fixed count of numbers.
 */
#include "engine/scene/AssetJson.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/Log.h"

namespace eng {

namespace {
// The pointer leads into j, so it is good only while j lives unchanged. A member set to null
// counts as present, and the typed readers then report it as a wrong type.
const nlohmann::json* Member(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
template <int N>
bool Floats(const nlohmann::json& j, const char* key, float* out, std::string_view source,
            const char* expected) {
    const nlohmann::json* m = Member(j, key);
    if (!m) return false;
    // Read into a buffer first, so an array that fails part way leaves out untouched. Its size
    // limits N to 4.
    float tmp[4] = {};
    if (!ReadFloats(*m, tmp, N)) {
        AssetJson::WrongType(source, key, expected);
        return false;
    }
    for (int i = 0; i < N; ++i) out[i] = tmp[i];
    return true;
}
}  // namespace

void AssetJson::WrongType(std::string_view source, std::string_view key,
                          std::string_view expected) {
    Log::Warning("asset '" + std::string(source) + "': \"" + std::string(key) + "\" is not " +
                 std::string(expected) + "; default kept");
}

bool AssetJson::Get(const nlohmann::json& j, const char* key, float& out, std::string_view source) {
    const nlohmann::json* m = Member(j, key);
    if (!m) return false;
    // Integers pass as well, so 2 reads as 2.0. The comma logs first and then returns false.
    if (!m->is_number()) return WrongType(source, key, "a number"), false;
    out = m->get<float>();
    return true;
}
bool AssetJson::Get(const nlohmann::json& j, const char* key, int& out, std::string_view source) {
    const nlohmann::json* m = Member(j, key);
    if (!m) return false;
    // Stricter than the float reader: 64.0 is refused even though it is whole, and the default
    // stays.
    if (!m->is_number_integer()) return WrongType(source, key, "an integer"), false;
    out = m->get<int>();
    return true;
}
bool AssetJson::Get(const nlohmann::json& j, const char* key, bool& out, std::string_view source) {
    const nlohmann::json* m = Member(j, key);
    if (!m) return false;
    if (!m->is_boolean()) return WrongType(source, key, "true or false"), false;
    out = m->get<bool>();
    return true;
}
bool AssetJson::Get(const nlohmann::json& j, const char* key, std::string& out,
                    std::string_view source) {
    const nlohmann::json* m = Member(j, key);
    if (!m) return false;
    if (!m->is_string()) return WrongType(source, key, "a string"), false;
    out = m->get<std::string>();
    return true;
}
bool AssetJson::Get(const nlohmann::json& j, const char* key, Vector2& out,
                    std::string_view source) {
    // Writes through the address of x, so the vector's floats must lie next to each other in this
    // order; the overloads below rely on the same.
    return Floats<2>(j, key, &out.x, source, "[x, y]");
}
bool AssetJson::Get(const nlohmann::json& j, const char* key, Vector3& out,
                    std::string_view source) {
    return Floats<3>(j, key, &out.x, source, "[x, y, z]");
}
bool AssetJson::Get(const nlohmann::json& j, const char* key, Vector4& out,
                    std::string_view source) {
    return Floats<4>(j, key, &out.x, source, "[x, y, z, w]");
}
bool AssetJson::Get(const nlohmann::json& j, const char* key, Color& out, std::string_view source) {
    const nlohmann::json* m = Member(j, key);
    if (!m) return false;
    // Three numbers mean an opaque colour: [1, 0, 0] gives alpha 1, not the alpha of the caller's
    // default. Any other length goes to the four-number reader below.
    if (m->is_array() && m->size() == 3) {
        // Works on a copy, so a non-number among the three leaves out as it was, alpha included.
        Color c = out;
        c.a = 1;
        if (!ReadFloats(*m, &c.r, 3)) return WrongType(source, key, "a colour"), false;
        out = c;
        return true;
    }
    return Floats<4>(j, key, &out.r, source, "a colour [r, g, b(, a)]");
}

}  // namespace eng
