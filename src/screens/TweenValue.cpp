/*
 * Blends a single float between two endpoints by the base's eased progress and lands on endValue
 * when the run completes.
 */
#include "screens/TweenValue.h"

#include <utility>

namespace tg {

TG_REGISTER_COMPONENT(TweenValue, k) {
    k.Base("TweenBase");
    k.Field("startValue", &TweenValue::startValue);
    k.Field("endValue", &TweenValue::endValue);
}

void TweenValue::Update() {
    TweenBase::Update();
    // From 1 to 0 with Eased() at 0.25 gives 0.75.
    if (Moving()) value = startValue + (endValue - startValue) * Eased();
}

void TweenValue::Begin() {
    // Only a Begin while isPlaying is set rewinds the timer; otherwise it keeps its place.
    if (isPlaying) {
        timer = 0;
        value = endValue;
        if (myTweenType == playStyles::SingleAndSwitch) MirrorAndSwitch();
    }
    isPlaying = true;
}

void TweenValue::Begin(float start, float end) {
    startValue = start;
    endValue = end;
    isPlaying = true;
}

void TweenValue::SwitchTargets() { std::swap(startValue, endValue); }

void TweenValue::Completed() {
    TweenBase::Completed();
    value = endValue;
}

}  // namespace tg
