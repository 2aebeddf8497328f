#pragma once
// What an interface element is told about a pointer, and the handler interfaces a component
// implements to hear it. Events go to the first object, from the hit element upwards, that has
// an enabled component with the handler; every such component of that object is called.
#include "engine/math/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;

struct PointerEventData {
    int pointerId = 0;  // finger id; -1, -2, -3 for mouse buttons 0, 1, 2
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    GameObject* pointerEnter = nullptr;        // the object under the pointer
    GameObject* pointerPress = nullptr;        // the object that took the press
    GameObject* pointerCurrentRaycast = nullptr;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

}  // namespace eng
