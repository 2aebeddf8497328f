#pragma once
// A scroll position in [0, 1] with a handle size; dragging along it moves the value, optionally
// snapped to numberOfSteps.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Scrollbar : public Selectable, public IDragHandler {
    TG_COMPONENT(Scrollbar)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;  // 0: continuous

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s) { size_ = Mathf::Clamp01(s); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(const Vector2& p);
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace eng
