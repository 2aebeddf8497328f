/*
 * Registers the texture and its UV window, given as four floats: x, y, width and height. A failed
 * read leaves the current window unchanged.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/Assets.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

TG_REGISTER_COMPONENT(RawImage, k) {
    k.Base("Graphic");
    k.Field("texture", &RawImage::texture);
    k.FieldFn("uvRect", [](RawImage& r, const nlohmann::json& j, FieldContext&) {
        float v[4];
        if (!ReadFloats(j, v, 4)) return false;
        r.uvRect = Rect(v[0], v[1], v[2], v[3]);
        return true;
    });
}

}  // namespace eng
