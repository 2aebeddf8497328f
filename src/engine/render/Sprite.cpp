/*
 * Builds sprites from a texture and a rectangle, either directly or from JSON. LoadFromDescription
 * settles on a texture first, then reads the layout members and hands everything to Create, which
 * fills in an empty rect and a bad scale. Wrong members fall back to defaults, so a parsed
 * description always yields a sprite.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/scene/AssetJson.h"
#include "engine/scene/Assets.h"
#include "platform/Log.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (texture) {
        s->name = texture->name;
        // One side at zero or below is enough to take the whole texture: a 0 by 32 rect on a 256
        // by 128 texture becomes (0, 0, 256, 128). Without a texture the rect stays as given.
        if (rect.width <= 0 || rect.height <= 0)
            rect = Rect(0, 0, float(texture->width), float(texture->height));
    }
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadFromDescription(const nlohmann::json& j,
                                                    std::string_view fallbackName) {
    const std::string fallback(fallbackName);
    if (!j.is_object()) {
        // With no object to read, the sprite gets a 0 by 0 texture, so its rect is empty too.
        auto s = Create(std::make_shared<Texture2D>(fallback, 0, 0));
        if (j.is_string()) s->name = s->texture->name = j.get<std::string>();
        return s;
    }
    std::shared_ptr<Texture2D> tex;
    if (std::string texPath; AssetJson::Get(j, "texture", texPath, fallback)) {
        std::string why;
        // TryLoad does not log, so the warning below can name the sprite as well as the texture
        // path.
        tex = Assets::TryLoad<Texture2D>(texPath, &why);
        if (!tex)
            Log::Warning("Sprite '" + fallback + "': texture '" + texPath + "' not loaded: " + why);
    }
    // A sprite without a loadable texture still gets one of its own size, so a
    // user never meets a null texture.
    if (!tex) tex = Texture2D::LoadFromDescription(j, fallback);
    Rect rect;
    Vector4 r;
    // The four numbers arrive as a vector, with z as width and w as height: [8, 0, 64, 32] is 64
    // wide and 32 high.
    if (AssetJson::Get(j, "rect", r, fallback)) rect = Rect(r.x, r.y, r.z, r.w);
    Vector2 pivot{0.5f, 0.5f};
    AssetJson::Get(j, "pivot", pivot, fallback);
    float ppu = 100.0f;
    AssetJson::Get(j, "pixelsPerUnit", ppu, fallback);
    auto s = Create(tex, rect, pivot, ppu);
    // Create named the sprite after its texture; its own name takes over here.
    s->name = fallback;
    AssetJson::Get(j, "name", s->name, fallback);
    return s;
}

template <>
std::shared_ptr<Sprite> AssetLoader<Sprite>::Load(std::string_view path, std::string& why) {
    return Assets::FromJson<Sprite>(path, why, &Sprite::LoadFromDescription);
}

}  // namespace eng
