#pragma once
// A rectangle of a texture drawn by UI images. A description names its texture
// by resource path, or gives a size for a texture of its own:
// {"name", "texture": "<path>" | "width", "height", "rect": [x, y, w, h],
//  "pivot": [x, y], "pixelsPerUnit"}; a bare string is just a name.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"

namespace eng {

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                  // pixels within the texture
    Vector2 pivot{0.5f, 0.5f};  // normalised within rect
    float pixelsPerUnit = 100.0f;

    // The whole texture when rect is empty (zero size).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> LoadFromDescription(const nlohmann::json& j,
                                                       std::string_view fallbackName);
};

}  // namespace eng
