#pragma once
// Fades the canvas group of its object in and out, by tween or stepwise.
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"

namespace tg {

class UiFade : public eng::Component {
    TG_COMPONENT(UiFade)
public:
    float speed = 0.5f;  // alpha per second of the stepwise fades

    void FadeIn();
    void FadeOut();
    eng::Routine FadeInCor();
    eng::Routine FadeOutCor();
    // The stepwise fades as named calls for scene events.
    void StartFadeInCor() { StartCoroutine(FadeInCor()); }
    void StartFadeOutCor() { StartCoroutine(FadeOutCor()); }

private:
    eng::CanvasGroup* Group() const { return GetComponent<eng::CanvasGroup>(); }
};

}  // namespace tg
