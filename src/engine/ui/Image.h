#pragma once
// A sprite drawn in a rectangle, optionally filled only in part (bars, radial timers).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/render/Sprite.h"

namespace eng {

class Image : public Graphic {
    TG_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;  // none draws a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sets the sprite from a resource path; a missing one is logged with the object path and the
    // current sprite stays. Returns whether it loaded.
    bool LoadSprite(const std::string& path);

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);  // clamped to [0, 1]

private:
    float fillAmount_ = 1.0f;
};

}  // namespace eng
