/*
 * Answers whether an object may be hit or used, and how faded it is, by walking from it up through
 * its parents and folding in the enabled groups on the way.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace eng {

TG_REGISTER_COMPONENT(CanvasGroup, k) {
    k.FieldFn("alpha", [](CanvasGroup& g, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) return false;
        g.SetAlpha(j.get<float>());
        return true;
    });
    k.Field("interactable", &CanvasGroup::interactable);
    k.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    k.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// Only NaN differs from itself; it becomes 0 here, before the clamp.
void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a == a ? a : 0.0f); }

namespace {
template <class Fn> void ForGroups(const GameObject* go, Fn fn) {
    for (; go; go = go->ParentObject()) {
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // A group that ignores its parents still counts itself before the walk ends.
            if (!fn(*g) || g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

bool CanvasGroup::AllowsRaycast(const GameObject* go) {
    bool ok = true;
    // The assignment doubles as the return value, so the first refusing group ends the walk with
    // ok false.
    ForGroups(go, [&](CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

float CanvasGroup::CombinedAlpha(const GameObject* go) {
    float a = 1.0f;
    ForGroups(go, [&](CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

}  // namespace eng
