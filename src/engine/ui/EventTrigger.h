#pragma once
// Pointer events of an element bound to listeners, for elements that are not buttons (the fire
// button's press, the cancel area's enter and exit). Scene files give
//   "triggers": [{"eventID": "PointerDown", "callback": [<scene-bound listeners>]}].
// A disabled trigger hears nothing.
#include <deque>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IDragHandler {
    TG_COMPONENT(EventTrigger)
public:
    enum class EventType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag };
    struct Entry {
        EventType eventID = EventType::PointerDown;
        UIEvent<> callback;
    };
    std::deque<Entry> triggers;  // a deque: listeners bound by scene files keep their entry's address

    // The entry for `type`, added when missing.
    UIEvent<>& On(EventType type);

    void OnPointerDown(PointerEventData&) override { Fire(EventType::PointerDown); }
    void OnPointerUp(PointerEventData&) override { Fire(EventType::PointerUp); }
    void OnPointerClick(PointerEventData&) override { Fire(EventType::PointerClick); }
    void OnPointerEnter(PointerEventData&) override { Fire(EventType::PointerEnter); }
    void OnPointerExit(PointerEventData&) override { Fire(EventType::PointerExit); }
    void OnDrag(PointerEventData&) override { Fire(EventType::Drag); }

private:
    void Fire(EventType type);
};

}  // namespace eng
