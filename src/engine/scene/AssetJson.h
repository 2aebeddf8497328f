#pragma once
// Member readers for asset descriptions. An absent member keeps the caller's
// default; a member of the wrong type logs one line naming the asset and the
// member, and also keeps the default. Nothing throws.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace eng {

class AssetJson {
public:
    // j must be an object; false when the member is absent or unusable.
    static bool Get(const nlohmann::json& j, const char* key, float& out, std::string_view source);
    static bool Get(const nlohmann::json& j, const char* key, int& out, std::string_view source);
    static bool Get(const nlohmann::json& j, const char* key, bool& out, std::string_view source);
    static bool Get(const nlohmann::json& j, const char* key, std::string& out,
                    std::string_view source);
    static bool Get(const nlohmann::json& j, const char* key, Vector2& out,
                    std::string_view source);
    static bool Get(const nlohmann::json& j, const char* key, Vector3& out,
                    std::string_view source);
    static bool Get(const nlohmann::json& j, const char* key, Vector4& out,
                    std::string_view source);
    static bool Get(const nlohmann::json& j, const char* key, Color& out, std::string_view source);
    static void WrongType(std::string_view source, std::string_view key, std::string_view expected);
};

}  // namespace eng
