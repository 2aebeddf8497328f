/*
 * Switches between on and off by click or by code and shows the state through the alpha of its
 * check graphic. All changes end in Set, which consults the group before it accepts an off and has
 * the group turn the others off after an on. Those others run their own Set and raise their own
 * events, even when this toggle was set silently.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

TG_REGISTER_COMPONENT(Toggle, k) {
    k.Base("Selectable");
    k.Field("onValueChanged", &Toggle::onValueChanged);
    k.Field("graphic", &Toggle::graphic);
    k.FieldFn("isOn", [](Toggle& t, const nlohmann::json& j, FieldContext& c) {
        bool on = true;
        if (!FieldCodec<bool>::Read(j, on, c)) return false;
        t.SetIsOnWithoutNotify(on);
        return true;
    });
    k.FieldFn("group", [](Toggle& t, const nlohmann::json& j, FieldContext& c) {
        if (j.is_null()) return true;
        // The call runs later, so the reference is copied, while the toggle and the context are
        // captured by reference and must still exist by then.
        c.Defer([&t, j, &c] {
            GameObject* go = c.ResolveObject(j);
            ToggleGroup* g = go ? go->GetComponent<ToggleGroup>() : nullptr;
            if (!g) c.Error("toggle group reference " + j.dump() + " does not name a toggle group");
            t.SetGroup(g);
        });
        return true;
    });
}

// isOn_ starts as true and Set ignores an unchanged value, so a toggle that begins on would
// otherwise never have its graphic painted.
void Toggle::Start() { UpdateGraphic(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    // The group keeps its last toggle on unless it allows none.
    if (!on && isOn_ && g && !g->allowSwitchOff && g->AnyTogglesOn() && g->ActiveToggles().size() == 1) on = true;
    if (on == isOn_) return;
    // Stored before the group is told: the others can go off only while this one already counts as
    // on, or the last-toggle rule above would refuse them. SetGroup registers before it notifies
    // for the same reason.
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->tint.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace eng
