#pragma once
// The arrow at the screen's edge that points at a unit the camera does not
// show near the centre: fully clear within 380 pixels of the centre, fully
// shown beyond 500.
#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace tg {

class OffScreenArrow {
public:
    static constexpr const char* kTemplate = "UI/Arrow";

    eng::Ref<eng::GameObject> arrow;
    eng::Ref<eng::CanvasGroup> canvasGroupArrow;

    // At the unit's first frame: the arrow under the screens' arrow container, clear.
    void Create();
    // One frame for a unit at `unitPosition`; the caller tests its arrow states and InGame.
    void Track(const eng::Vector3& unitPosition, float dt);
    void Hide();
    // Alpha for a distance in pixels from the screen centre, kept within 0..1.
    static float AlphaFor(float pixels);
};

}  // namespace tg
