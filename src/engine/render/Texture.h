#pragma once
// An image asset as the game sees it headless: a name and a size in pixels.
// Materials, sprites and UI images hold it through std::shared_ptr.
#include <string>

namespace eng {

class Texture {
public:
    Texture() = default;
    Texture(std::string textureName, int w, int h)
        : name(std::move(textureName)), width(w), height(h) {}
    virtual ~Texture() = default;

    std::string name;
    int width = 0;
    int height = 0;
};

}  // namespace eng
