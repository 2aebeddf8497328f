/*
 * Loads listeners for pointer events from scene data and invokes those whose type matches when an
 * event arrives. Loading goes through On, which reuses an entry of the same type.
 */
#include "engine/ui/EventTrigger.h"

namespace eng {

namespace {
bool ParseType(const nlohmann::json& j, EventTrigger::EventType& out) {
    using T = EventTrigger::EventType;
    static const std::pair<const char*, T> names[] = {{"PointerEnter", T::PointerEnter}, {"PointerExit", T::PointerExit},
                                                      {"PointerDown", T::PointerDown},   {"PointerUp", T::PointerUp},
                                                      {"PointerClick", T::PointerClick}, {"Drag", T::Drag}};
    if (!j.is_string()) return false;
    for (auto& [n, t] : names)
        if (j == n) {
            out = t;
            return true;
        }
    return false;
}
}  // namespace

TG_REGISTER_COMPONENT(EventTrigger, k) {
    k.FieldFn("triggers", [](EventTrigger& et, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) return false;
        for (const auto& e : j) {
            EventTrigger::EventType type;
            // A missing eventID gives a null value, which ParseType rejects. Entries read before a
            // bad one stay in place.
            if (!e.is_object() || !ParseType(e.value("eventID", nlohmann::json()), type)) return false;
            // The callback may be left out. Two items with the same eventID read into the same
            // event.
            if (auto cb = e.find("callback"); cb != e.end() && !FieldCodec<UIEvent<>>::Read(*cb, et.On(type), ctx))
                return false;
        }
        return true;
    });
}

UIEvent<>& EventTrigger::On(EventType type) {
    for (auto& e : triggers)
        if (e.eventID == type) return e.callback;
    triggers.push_back(Entry{type, {}});
    return triggers.back().callback;
}

void EventTrigger::Fire(EventType type) {
    if (!isActiveAndEnabled()) return;
    // By index, because a listener may call On, and growing a deque invalidates its iterators.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke();
}

}  // namespace eng
