/*
 * Fades a canvas group by two routes: FadeIn and FadeOut set the starting alpha and start a
 * quarter-second tween, while the two coroutines step once per frame from the alpha they find.
 * With no group on the object, none of them changes anything.
 */
#include "screens/UiFade.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace tg {

TG_REGISTER_COMPONENT(UiFade, k) {
    k.Field("speed", &UiFade::speed);
    k.Method("FadeIn", &UiFade::FadeIn);
    k.Method("FadeOut", &UiFade::FadeOut);
    k.Method("FadeInCor", &UiFade::StartFadeInCor);
    k.Method("FadeOutCor", &UiFade::StartFadeOutCor);
}

void UiFade::FadeIn() {
    if (eng::CanvasGroup* g = Group()) {
        g->SetAlpha(0.0f);
        eng::Tweens::Fade(g, 1.0f, 0.25f);
    }
}

void UiFade::FadeOut() {
    if (eng::CanvasGroup* g = Group()) {
        g->SetAlpha(1.0f);
        eng::Tweens::Fade(g, 0.0f, 0.25f);
    }
}

eng::Routine UiFade::FadeInCor() {
    co_await eng::WaitForEndOfFrame();
    eng::CanvasGroup* g = Group();
    while (g && g->alpha() < 1.0f) {
        // Works on a positive speed: at 0.5 an alpha of 0 reaches 1 after about two seconds.
        g->SetAlpha(g->alpha() + speed * eng::Time::deltaTime());
        co_await eng::WaitForEndOfFrame();
    }
}

eng::Routine UiFade::FadeOutCor() {
    co_await eng::WaitForEndOfFrame();
    eng::CanvasGroup* g = Group();
    while (g && g->alpha() > 0.0f) {
        g->SetAlpha(g->alpha() - speed * eng::Time::deltaTime());
        co_await eng::WaitForEndOfFrame();
    }
}

}  // namespace tg
