#pragma once
// Fades the object's own canvas group, image, raw image, text, or (when it has
// none of the first three kinds) the colour of its renderer's material.
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "screens/TweenValue.h"

namespace tg {

class TweenAlpha : public TweenValue {
    TG_COMPONENT(TweenAlpha)
public:
    eng::Ref<eng::Image> imageAlpha;
    eng::Ref<eng::RawImage> rawImageAlpha;
    eng::Ref<eng::CanvasGroup> canvasAlpha;
    eng::Ref<eng::Text> textAlpha;
    eng::Ref<eng::Renderer> renderAlpha;

    void Awake() override;
    void Update() override;
    void Completed() override;

private:
    void Apply();
};

}  // namespace tg
