#include "screens/StydioLogo.h"

#include "engine/core/GameObject.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(StydioLogo, k) { k.Field("loadObj", &StydioLogo::loadObj); }

void StydioLogo::Start() {
    _tween = GetComponent<TweenAlpha>();
    if (!_tween) {
        // Without its fade the loader would never be switched on and the boot would hang.
        eng::Log::Warning("StydioLogo on '" + gameObject()->name() + "' has no TweenAlpha; the splash is skipped");
        Finish();
        return;
    }
    token_ = _tween->SubscribeCompleted([this] { FadeInDone(); });
    _tween->Begin();
}

void StydioLogo::OnDestroy() {
    // The fade may outlive the splash component: it must not call back into it.
    if (_tween) _tween->UnsubscribeCompleted(token_);
}

void StydioLogo::FadeInDone() {
    _tween->UnsubscribeCompleted(token_);
    StartCoroutine(HoldThenFadeOut());
}

eng::Routine StydioLogo::HoldThenFadeOut() {
    co_await eng::WaitForSeconds(kHold);
    if (!_tween) {
        Finish();
        co_return;
    }
    _tween->startValue = 1;
    _tween->endValue = 0;
    token_ = _tween->SubscribeCompleted([this] { FadeOutDone(); });
    _tween->Begin();
}

void StydioLogo::FadeOutDone() {
    _tween->UnsubscribeCompleted(token_);
    Finish();
}

void StydioLogo::Finish() {
    if (loadObj) loadObj->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace tg
