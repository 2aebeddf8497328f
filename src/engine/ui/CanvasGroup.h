#pragma once
// Fades and gates a subtree of interface elements. Pointer hit-testing skips an element when any
// group on its way up (to the first group with ignoreParentGroups) has blocksRaycasts off;
// selectables under a group with interactable off do not react.
#include "engine/core/ComponentRegistry.h"

namespace eng {

class CanvasGroup : public Component {
    TG_COMPONENT(CanvasGroup)
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);  // clamped to [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Walks the groups above `go` (itself included): all block raycasts / all interactable.
    static bool AllowsRaycast(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    // Product of the group alphas above `go`.
    static float CombinedAlpha(const GameObject* go);

private:
    float alpha_ = 1.0f;
};

}  // namespace eng
