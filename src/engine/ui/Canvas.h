#pragma once
// The root of an interface tree. A root screen-space canvas covers the screen: its Transform sits
// at the screen centre, scaled by the scale factor, so child elements work in canvas units and
// their Transforms report screen pixels. With a reference resolution the scale factor follows the
// screen (log-space blend of the width and height ratios by matchWidthOrHeight).
// Draw order: canvases by sorting order (a nested canvas only with overrideSorting), then the
// hierarchy depth-first; later draws on top.
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace eng {

class Canvas : public Component {
    TG_COMPONENT(Canvas)
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{0.0f, 0.0f};  // zero: no scaling to the screen
    float matchWidthOrHeight = 0.0f;

    void Awake() override;
    void OnEnable() override { Refresh(); }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Canvas units covered by a root canvas (screen pixels / scale factor; world space: its size).
    Vector2 canvasSize() const;
    // The sorting order this canvas draws with (its own with overrideSorting or at the root).
    int EffectiveSortingOrder() const;
    // Re-fits a root screen-space canvas to the screen; hit-testing calls it first.
    void Refresh();

private:
    Vector2 FittedSize() const;
    Vector2 appliedSize_{-1.0f, -1.0f};
};

}  // namespace eng
