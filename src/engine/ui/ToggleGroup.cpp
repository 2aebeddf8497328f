/*
 * Keeps the list of toggles that exclude one another and switches the rest off when one goes on,
 * working through SetIsOn so that each toggle updates its own graphic and raises its own event.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

TG_REGISTER_COMPONENT(ToggleGroup, k) { k.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::RegisterToggle(Toggle* t) {
    // A toggle listed twice would count twice in ActiveToggles, and Toggle::Set would no longer
    // recognise it as the last one on.
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* t) {
    // Listeners run inside SetIsOn and may make toggles join or leave, which would upset a loop
    // over toggles_ itself.
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* o = r.get(); o && o != t && o->isOn()) o->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (r && r->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    // Lifted for the loop, since the last toggle on would otherwise refuse to go off.
    allowSwitchOff = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (r) r->SetIsOn(false);
    allowSwitchOff = keep;
}

}  // namespace eng
