#pragma once
// A texture drawn in a rectangle with a UV window.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/render/Texture2D.h"

namespace eng {

class RawImage : public Graphic {
    TG_COMPONENT(RawImage)
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace eng
