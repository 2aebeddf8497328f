#pragma once
// The floating damage number a hero bullet leaves where it hits: it pops up,
// rises and fades out, then removes its object.
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace tg {

class HitText : public eng::Component {
    TG_COMPONENT(HitText)
public:
    eng::Ref<eng::Text> hitValue;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    float upValue = 4;

    void Awake() override;
    void Start() override;

    void HitTextFly(int value);
};

}  // namespace tg
