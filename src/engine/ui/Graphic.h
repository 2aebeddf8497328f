#pragma once
// Base of every drawn interface element: colour, whether it catches pointer rays, and the tint a
// selectable's colour transition puts on it (kept apart from the colour, as a renderer would).
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Component {
    TG_COMPONENT(Graphic)
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Color tint = Color::white();  // set by selectables' colour transitions

    void Awake() override;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas above (itself included)
    // The colour it would draw with: colour × tint, alpha × the canvas groups' alpha.
    Color DisplayedColor() const;
    // Drawn and under the screen point (no canvas group check).
    virtual bool Raycast(const Vector2& screenPoint) const;
};

}  // namespace eng
