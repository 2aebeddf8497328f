/*
 * Tracks whether a control is pressed, hovered, selected or disabled and paints its target graphic
 * to match. Pointer handlers and setters change the stored flags and then call UpdateTint, which
 * asks currentSelectionState for a single state and picks that state's colour. Which object is
 * selected is known to the EventSystem, not stored here, so it is looked up whenever the state is
 * needed.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace eng {

// Absent keys keep what out already holds, so a partial block changes only the settings it names.
// A bad value stops the read at once, with the earlier keys already written to out.
bool FieldCodec<ColorBlock>::Read(const nlohmann::json& j, ColorBlock& out, FieldContext& ctx) {
    if (!j.is_object()) return false;
    const std::pair<const char*, Color ColorBlock::*> colors[] = {
        {"normalColor", &ColorBlock::normalColor},     {"highlightedColor", &ColorBlock::highlightedColor},
        {"pressedColor", &ColorBlock::pressedColor},   {"selectedColor", &ColorBlock::selectedColor},
        {"disabledColor", &ColorBlock::disabledColor}};
    for (auto& [name, member] : colors)
        if (auto it = j.find(name); it != j.end() && !FieldCodec<Color>::Read(*it, out.*member, ctx)) return false;
    if (auto it = j.find("colorMultiplier"); it != j.end() && !FieldCodec<float>::Read(*it, out.colorMultiplier, ctx))
        return false;
    if (auto it = j.find("fadeDuration"); it != j.end() && !FieldCodec<float>::Read(*it, out.fadeDuration, ctx))
        return false;
    return true;
}

TG_REGISTER_COMPONENT(Selectable, k) {
    k.FieldFn("interactable", [](Selectable& s, const nlohmann::json& j, FieldContext& c) {
        bool on = true;
        if (!FieldCodec<bool>::Read(j, on, c)) return false;
        s.SetInteractable(on);
        return true;
    });
    k.FieldFn("colors", [](Selectable& s, const nlohmann::json& j, FieldContext& c) {
        // Starts from the current colours so that missing keys keep them. Reading into a copy
        // means a failed read leaves the control unchanged.
        ColorBlock b = s.colors();
        if (!FieldCodec<ColorBlock>::Read(j, b, c)) return false;
        s.SetColors(b);
        return true;
    });
    k.Field("transition", &Selectable::transition);
    k.Field("targetGraphic", &Selectable::targetGraphic);
    k.Field("selectOnPress", &Selectable::selectOnPress);
}

void Selectable::Awake() {
    // Fills a gap only: a graphic assigned before this point is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}
void Selectable::OnEnable() { UpdateTint(); }
void Selectable::OnDisable() {
    // The matching up or exit event may not arrive while the control is disabled, so both flags
    // are dropped; otherwise it could come back looking pressed.
    pointerDown_ = pointerInside_ = false;
    UpdateTint();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // The hover flag is kept, so a control enabled again under the pointer can show as highlighted
    // at once.
    if (!on) pointerDown_ = false;
    if (gameObject()) UpdateTint();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    if (gameObject()) UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the priority: a selected control shows Pressed while held, and
// Selected rather than Highlighted while hovered. The world check lets the state be asked for when
// no world is current.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    EventSystem* es = World::HasCurrent() ? World::Current().FindService<EventSystem>() : nullptr;
    if (es && es->currentSelectedGameObject() == gameObject()) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateTint() {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    g->tint = c * colors_.colorMultiplier;
}

void Selectable::Select() {
    if (!IsInteractable()) return;
    EventSystem::current().SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    // Set before the selection call, so that a repaint during it already sees the pressed state.
    pointerDown_ = true;
    if (selectOnPress) EventSystem::current().SetSelectedGameObject(gameObject());
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateTint();
}

}  // namespace eng
