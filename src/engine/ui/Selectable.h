#pragma once
// Base of the controls a pointer can press. A control reacts only while interactable and every
// canvas group above it allows interaction. Pressing one makes it the selected object unless
// selectOnPress is off (the fire button must never become selected). With the colour-tint
// transition the target graphic's tint follows the state: colour × colorMultiplier.
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    TG_COMPONENT(Selectable)
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // defaults to the object's graphic
    bool selectOnPress = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    void Select();
    virtual void OnSelect() { UpdateTint(); }
    virtual void OnDeselect() { UpdateTint(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void UpdateTint();

private:
    bool interactable_ = true;
    ColorBlock colors_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

// Scene files give a colour block as {"normalColor": [r,g,b,a], ..., "fadeDuration": 0.1}.
template <> struct FieldCodec<ColorBlock> {
    static bool Read(const nlohmann::json& j, ColorBlock& out, FieldContext& ctx);
};

}  // namespace eng
