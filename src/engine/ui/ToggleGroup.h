#pragma once
// At most one toggle of the group is on; with allowSwitchOff the last one may be turned off too.
#include <vector>

#include "engine/core/ComponentRegistry.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
    TG_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
