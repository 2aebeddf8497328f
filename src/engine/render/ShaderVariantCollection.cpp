/*
 * Builds a shader list from a JSON description and plugs that into the asset loader. A description
 * of the wrong shape still gives a collection, with whatever could be read, so loading fails only
 * when the JSON file itself cannot be read or parsed.
 */
#include "engine/render/ShaderVariantCollection.h"

#include <nlohmann/json.hpp>

#include "engine/scene/AssetJson.h"
#include "engine/scene/Assets.h"

namespace eng {

std::shared_ptr<ShaderVariantCollection> ShaderVariantCollection::LoadFromDescription(
    const nlohmann::json& j, std::string_view source) {
    auto c = std::make_shared<ShaderVariantCollection>();
    // Provisional name: the "name" member replaces it below, and Assets::FromJson puts the file's
    // stem there when the description has no such member.
    c->name = std::string(source);
    if (!j.is_object()) return c;
    AssetJson::Get(j, "name", c->name, source);
    if (auto it = j.find("shaders"); it != j.end()) {
        if (!it->is_array())
            return AssetJson::WrongType(source, "shaders", "a list of shader names"), c;
        for (const auto& s : *it) {
            // A bad entry is logged and skipped while the rest are kept: ["A", 3, "B"] gives A and
            // B.
            if (s.is_string())
                c->shaders.push_back(s.get<std::string>());
            else
                AssetJson::WrongType(source, "shaders[]", "a shader name");
        }
    }
    return c;
}

template <>
std::shared_ptr<ShaderVariantCollection> AssetLoader<ShaderVariantCollection>::Load(
    std::string_view path, std::string& why) {
    return Assets::FromJson<ShaderVariantCollection>(path, why,
                                             &ShaderVariantCollection::LoadFromDescription);
}

}  // namespace eng
