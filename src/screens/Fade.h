#pragma once
// The full-screen cover between level scenes, kept for the whole run: the
// victory screens fade it in before they leave, each level scene fades it out.
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Sequence.h"

namespace tg {

class Fade : public eng::Component {
    TG_COMPONENT(Fade)
public:
    static inline eng::Ref<Fade> Instance;

    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Sequence sequence;

    void Awake() override;

    void CameraFadeIn();
    void CameraFadeOut();

    static void ResetStaticsForTest() { Instance = nullptr; }

private:
    void Run(float from, float to);
};

}  // namespace tg
