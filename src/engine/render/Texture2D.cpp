/*
 * Turns a JSON description into a texture record and plugs that into the asset loader. No image is
 * read: only the name and size are filled in, and Sprite uses the same reader for textures
 * described inside a sprite.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetJson.h"
#include "engine/scene/Assets.h"

namespace eng {

std::shared_ptr<Texture2D> Texture2D::LoadFromDescription(const nlohmann::json& j,
                                                          std::string_view fallbackName) {
    // Starts as a complete 0 by 0 texture, so each early return below still gives a usable object
    // and never null.
    auto t = std::make_shared<Texture2D>(std::string(fallbackName), 0, 0);
    if (j.is_string()) t->name = j.get<std::string>();
    if (!j.is_object()) return t;
    AssetJson::Get(j, "name", t->name, fallbackName);
    AssetJson::Get(j, "width", t->width, fallbackName);
    AssetJson::Get(j, "height", t->height, fallbackName);
    // Clamped after reading, so a width of -16 becomes 0 and sprite rects taken from it cannot be
    // negative.
    t->width = std::max(0, t->width);
    t->height = std::max(0, t->height);
    return t;
}

template <>
std::shared_ptr<Texture2D> AssetLoader<Texture2D>::Load(std::string_view path, std::string& why) {
    return Assets::FromJson<Texture2D>(path, why, &Texture2D::LoadFromDescription);
}

}  // namespace eng
