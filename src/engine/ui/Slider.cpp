/*
 * Holds a number within a range and lets the pointer drag it. A pointer position is projected onto
 * the slider's axis as a fraction from 0 to 1, turned into a value between the bounds by
 * SetNormalizedValue, and stored by Set, which every change of value_ goes through. Changing a
 * bound or the whole-number mode runs the current value through Set again and tells listeners if
 * it moved.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"

namespace eng {

TG_REGISTER_COMPONENT(Slider, k) {
    k.Base("Selectable");
    k.Field("onValueChanged", &Slider::onValueChanged);
    k.Field("direction", &Slider::direction);
    k.FieldFn("minValue", [](Slider& s, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) return false;
        s.SetMinValue(j.get<float>());
        return true;
    });
    k.FieldFn("maxValue", [](Slider& s, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) return false;
        s.SetMaxValue(j.get<float>());
        return true;
    });
    k.FieldFn("wholeNumbers", [](Slider& s, const nlohmann::json& j, FieldContext& c) {
        bool on = false;
        if (!FieldCodec<bool>::Read(j, on, c)) return false;
        s.SetWholeNumbers(on);
        return true;
    });
    k.FieldFn("value", [](Slider& s, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) return false;
        s.SetValueWithoutNotify(j.get<float>());
        return true;
    });
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// The bounds may be given in reverse: with min 10 and max 0 the clamp still works on 0 to 10,
// while a fraction of 0.25 means 7.5. NaN falls back to min_. An unchanged result returns early
// and raises no event.
void Slider::Set(float v, bool notify) {
    if (!(v == v)) v = min_;
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = Mathf::Round(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(v);
}

// With bounds that are nearly equal there is no range to take a fraction of, so the answer is 0.
float Slider::normalizedValue() const { return Mathf::Approximately(min_, max_) ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(min_, max_, t)); }

void Slider::SetFromPointer(const Vector2& p) {
    auto* r = GetComponent<RectTransform>();
    if (!r) return;
    Vector2 c[4];
    r->GetWorldCorners(c);
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // Project onto the axis from the low corner to the high one.
    Vector2 from = c[0], to = horizontal ? c[3] : c[1];
    Vector2 axis = to - from;
    float len2 = axis.sqrMagnitude();
    if (len2 <= 0) return;
    // Movement across the axis drops out of the dot product. On a level slider from x 100 to 300,
    // a pointer at x 150 gives 50 * 200 / 40000 = 0.25 at any height; RightToLeft then turns that
    // into 0.75.
    float t = Mathf::Clamp01(Vector2::Dot(p - from, axis) / len2);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base goes first, so the press is recorded before a value listener runs.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace eng
