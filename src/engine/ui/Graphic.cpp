/*
 * Registers the base fields of drawn elements and answers colour and hit queries from the
 * hierarchy as it stands. Rectangle, canvas and group alpha are looked up on each call, so
 * reparenting needs no refresh here.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace eng {

TG_REGISTER_COMPONENT(Graphic, k) {
    k.Field("color", &Graphic::color);
    k.Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(true); }

Color Graphic::DisplayedColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::CombinedAlpha(gameObject());
    return c;
}

// The null check matters although Awake adds the rectangle: without one the graphic is simply not
// hit.
bool Graphic::Raycast(const Vector2& screenPoint) const {
    if (!isActiveAndEnabled() || !raycastTarget) return false;
    const RectTransform* r = rectTransform();
    return r && r->ContainsScreenPoint(screenPoint);
}

}  // namespace eng
