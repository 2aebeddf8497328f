#pragma once
// A 2D texture asset, loaded from a description {"name", "width", "height"}
// (every field optional; the name defaults to the file's).
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Texture.h"

namespace eng {

class Texture2D : public Texture {
public:
    using Texture::Texture;

    // Negative sizes are taken as 0.
    static std::shared_ptr<Texture2D> LoadFromDescription(const nlohmann::json& j,
                                                          std::string_view fallbackName);
};

}  // namespace eng
