#pragma once
// The rectangle of an interface element, beside the object's Transform. Positions are screen
// pixels for screen-space canvases (origin bottom left): the root canvas's Transform sits at the
// screen centre scaled by the canvas scale, and each element's Transform local position is kept
// equal to its anchored position plus its anchor reference point in the parent's rectangle, so
// transform()->position() is the pivot's pixel position and scale and z rotation come from the
// Transform. anchoredPosition is read back from the Transform, so moving the Transform moves it.
#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace eng {

class RectTransform : public Component {
    TG_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal, Vertical };

    void Awake() override;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& p);
    // Width or height with the current anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the element's own space, pivot at the origin, before scale and rotation.
    Rect rect() const;
    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector2 out[4]) const;
    // Axis-aligned screen bounds of the corners.
    Rect pixelRect() const;
    // True when the screen point lies on the element (a zero scale never contains a point).
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    // The parent element's rect transform, if any.
    RectTransform* parentRect() const;

    // Keeps the anchored positions of every element below this one while `change` alters this
    // element's rectangle (size, anchors), as dependants must not drift.
    void ChangeKeepingChildren(const std::function<void()>& change);
    // Re-derives the Transform position from the stored anchored position (after a parent moved).
    void SyncTransform(const Vector2& anchored);

private:
    Vector2 AnchorReference() const;  // in the parent's local space

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // Set before the component was attached (scene data); applied on creation.
    bool hasPending_ = false;
    Vector2 pending_;
};

}  // namespace eng
