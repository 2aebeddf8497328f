/*
 * Loads image fields and swaps sprites by path, changing the current sprite only once a load has
 * succeeded.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectPath.h"
#include "platform/Log.h"

namespace eng {

TG_REGISTER_COMPONENT(Image, k) {
    k.Base("Graphic");
    k.Field("sprite", &Image::sprite);
    k.Field("type", &Image::type);
    k.Field("fillMethod", &Image::fillMethod);
    k.Field("fillOrigin", &Image::fillOrigin);
    k.Field("fillClockwise", &Image::fillClockwise);
    k.Field("preserveAspect", &Image::preserveAspect);
    // Goes through the setter so that loaded data obeys the same range as code; a non-number is
    // refused and leaves the amount alone.
    k.FieldFn("fillAmount", [](Image& i, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) return false;
        i.SetFillAmount(j.get<float>());
        return true;
    });
}

bool Image::LoadSprite(const std::string& path) {
    std::string why;
    auto s = Assets::TryLoad<Sprite>(path, &why);
    if (!s) {
        Log::Warning("image '" + ObjectPath(gameObject()) + "': no sprite \"" + path + "\" (" + why + ")");
        return false;
    }
    sprite = std::move(s);
    return true;
}

// NaN is the one value unequal to itself, so it becomes 0 here; 1.5 ends as 1 and -0.2 as 0.
void Image::SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f == f ? f : 0.0f); }

}  // namespace eng
