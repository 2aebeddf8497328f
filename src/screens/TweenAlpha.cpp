/*
 * Writes the tweened value into the alpha of whichever components Awake found on the object. Apply
 * runs from Update while the tween is moving and once more from Completed.
 */
#include "screens/TweenAlpha.h"

#include "engine/core/GameObject.h"

namespace tg {

TG_REGISTER_COMPONENT(TweenAlpha, k) { k.Base("TweenValue"); }

namespace {
void SetAlpha(eng::Graphic* g, float a) {
    // The colour is read back first so that red, green and blue stay as they are.
    eng::Color c = g->color;
    c.a = a;
    g->color = c;
}
}  // namespace

void TweenAlpha::Awake() {
    isPlaying = false;
    imageAlpha = GetComponent<eng::Image>();
    rawImageAlpha = GetComponent<eng::RawImage>();
    canvasAlpha = GetComponent<eng::CanvasGroup>();
    textAlpha = GetComponent<eng::Text>();
    if (!imageAlpha && !canvasAlpha && !textAlpha) renderAlpha = GetComponent<eng::Renderer>();
}

void TweenAlpha::Update() {
    TweenValue::Update();
    if (Moving()) Apply();
}

void TweenAlpha::Completed() {
    TweenValue::Completed();
    // Needed besides the call in Update, because a finished Single run has already cleared
    // isPlaying and Moving() is false. It follows the base call so that it writes the value left
    // there.
    Apply();
}

// A canvas group carries the fade for the graphics below it; a text still fades on its own.
void TweenAlpha::Apply() {
    if (imageAlpha && !canvasAlpha) SetAlpha(imageAlpha.get(), value);
    if (rawImageAlpha && !canvasAlpha) SetAlpha(rawImageAlpha.get(), value);
    if (canvasAlpha) canvasAlpha->SetAlpha(value);
    if (textAlpha) SetAlpha(textAlpha.get(), value);
    if (renderAlpha) {
        if (auto m = renderAlpha->material()) {
            eng::Color c = m->color();
            c.a = value;
            m->SetColor(c);
        }
    }
}

}  // namespace tg
