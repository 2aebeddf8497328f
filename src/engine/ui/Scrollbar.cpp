/*
 * Keeps a scroll position between 0 and 1 that scene data, code or the pointer can change. Presses
 * and drags become a fraction of the bar's length, and every change of position passes through
 * Set, which clamps, snaps and compares before it raises onValueChanged. Scene loading takes the
 * silent way, so restoring a position calls no listener.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/ui/RectTransform.h"

namespace eng {

TG_REGISTER_COMPONENT(Scrollbar, k) {
    k.Base("Selectable");
    k.Field("onValueChanged", &Scrollbar::onValueChanged);
    k.Field("direction", &Scrollbar::direction);
    k.Field("numberOfSteps", &Scrollbar::numberOfSteps);
    k.FieldFn("value", [](Scrollbar& s, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) return false;
        s.SetValueWithoutNotify(j.get<float>());
        return true;
    });
    k.FieldFn("size", [](Scrollbar& s, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) return false;
        s.SetSize(j.get<float>());
        return true;
    });
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
    // NaN is the one value unequal to itself. It becomes 0 here, since it would otherwise count as
    // a change on each call.
    v = Mathf::Clamp01(v == v ? v : 0.0f);
    // Five steps leave four gaps: 0.6 becomes round(2.4) / 4 = 0.5. With 0 or 1 steps the value
    // stays continuous, which also keeps the divisor above zero.
    if (numberOfSteps > 1) v = Mathf::Round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::SetFromPointer(const Vector2& p) {
    auto* r = GetComponent<RectTransform>();
    if (!r) return;
    Vector2 c[4];
    r->GetWorldCorners(c);
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    Vector2 from = c[0], axis = (horizontal ? c[3] : c[1]) - c[0];
    float len2 = axis.sqrMagnitude();
    // A bar without length has no axis to project on, and len2 is the divisor below.
    if (len2 <= 0) return;
    float t = Mathf::Clamp01(Vector2::Dot(p - from, axis) / len2);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetValue(t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace eng
