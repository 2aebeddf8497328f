/*
 * Moves the alpha of a full-screen canvas group between 0 and 1 in 0.25 s. Both public fades go
 * through Run, which holds the single sequence, so two fades never compete for the alpha.
 */
#include "screens/Fade.h"

#include "engine/core/Singleton.h"
#include "engine/tween/Tweens.h"

namespace tg {

TG_REGISTER_COMPONENT(Fade, k) {
    k.Field("canvasGroup", &Fade::canvasGroup);
    k.Method("CameraFadeIn", &Fade::CameraFadeIn);
    k.Method("CameraFadeOut", &Fade::CameraFadeOut);
}

void Fade::Awake() {
    // An instance that loses the claim stops here.
    if (!eng::ClaimSingleton(Instance, this, eng::SingletonMode::FirstWinsPersistent)) return;
    sequence = eng::Tweens::Sequence();
}

void Fade::CameraFadeIn() { Run(0.0f, 1.0f); }

void Fade::CameraFadeOut() { Run(1.0f, 0.0f); }

void Fade::Run(float from, float to) {
    // A new fade always replaces the running one, from its own start value.
    sequence.Kill(false);
    sequence = eng::Tweens::Sequence();
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(from);
    sequence.Append(eng::Tweens::Fade(canvasGroup.get(), to, 0.25f)).SetTarget(this);
}

}  // namespace tg
