#pragma once
// An on/off control. A click flips it (within a group, turning the on toggle off needs the
// group's allowSwitchOff); onValueChanged fires on every change. The check graphic shows isOn.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    TG_COMPONENT(Toggle)
public:
    UIEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // the check mark

    void Start() override;
    void OnDestroy() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace eng
