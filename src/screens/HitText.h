#pragma once
// The floating damage number a hero bullet leaves where it hits: it pops up,
// rises and fades out, then removes its object.
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Text.h"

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
