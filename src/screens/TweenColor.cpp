/*
 * Blends between two colours and writes the result to the image, text and renderer material found
 * in Awake. The timing comes from TweenBase::Update, which has to run first because it may end the
 * leg and swap the targets.
 */
#include "screens/TweenColor.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace tg {

TG_REGISTER_COMPONENT(TweenColor, k) {
    k.Base("TweenBase");
    k.Field("startingColor", &TweenColor::startingColor);
    k.Field("endColor", &TweenColor::endColor);
}

void TweenColor::Awake() {
    isPlaying = false;
    imageColor = GetComponent<eng::Image>();
    textColor = GetComponent<eng::Text>();
    if (eng::Renderer* r = GetComponent<eng::Renderer>()) materialColor = r->material();
}

void TweenColor::Update() {
    TweenBase::Update();
    if (Moving()) {
        const float e = Eased();
        // One eased factor serves all four channels: from 0.2 to 1.0 at 0.5 a channel gets 0.6.
        colorResults = eng::Color(startingColor.r + (endColor.r - startingColor.r) * e,
                                  startingColor.g + (endColor.g - startingColor.g) * e,
                                  startingColor.b + (endColor.b - startingColor.b) * e,
                                  startingColor.a + (endColor.a - startingColor.a) * e);
    }
    if (!isPlaying || !(delayOver || delay == 0)) return;
    if (imageColor) imageColor->color = colorResults;
    if (materialColor) materialColor->SetColor(colorResults);
    if (textColor) textColor->color = colorResults;
}

void TweenColor::Begin() {
    // Only a running SingleAndSwitch turns back midway; in the other styles Begin on a running
    // tween changes nothing.
    if (isPlaying && myTweenType == playStyles::SingleAndSwitch) MirrorAndSwitch();
    isPlaying = true;
}

void TweenColor::Begin(const eng::Color& start, const eng::Color& end) {
    startingColor = start;
    endColor = end;
    // The timer is not reset, so new colours given to a running tween take over at its current
    // progress.
    isPlaying = true;
}

void TweenColor::SwitchTargets() { std::swap(startingColor, endColor); }

void TweenColor::Completed() {
    TweenBase::Completed();
    colorResults = endColor;
}

}  // namespace tg
