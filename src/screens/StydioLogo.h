#pragma once
// The studio splash: the logo fades in, stays 2 s, fades out, and then the
// loading object comes on and the splash object goes off.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "platform/Event.h"
#include "screens/TweenAlpha.h"

namespace tg {

class StydioLogo : public eng::Component {
    TG_COMPONENT(StydioLogo)
public:
    static constexpr float kHold = 2;  // seconds between the fades

    eng::Ref<eng::GameObject> loadObj;
    eng::Ref<TweenAlpha> _tween;

    void Start() override;
    void OnDestroy() override;

private:
    void FadeInDone();
    void FadeOutDone();
    eng::Routine HoldThenFadeOut();
    void Finish();
    eng::EventToken token_ = 0;
};

}  // namespace tg
