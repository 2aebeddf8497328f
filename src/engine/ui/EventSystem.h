#pragma once
// Routes pointers to interface elements and keeps the selected object. At the input phase, after
// the device state is sampled, each touch (or, with no touch, the mouse) is hit-tested against
// the screen-space canvases: the top-most active raycast-target graphic under the point whose
// canvas groups all block raycasts is hit (top-most: higher canvas sorting order, then later in
// the hierarchy). Down goes to the hit element's handler; up goes to the pressed object, and a
// click too when the pointer is released over it. Enter/exit follow the element under the pointer.
// A press on an element with no selectable, or on nothing, clears the selection.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/core/World.h"

namespace eng {

class Graphic;

class EventSystem : public WorldService {
public:
    static EventSystem& current();
    int Order() const override { return -190; }  // right after InputSystem
    void OnInput() override;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    // Whether the pointer (finger id; -1 for the mouse) is over an interface element.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // The top-most graphic that takes pointer rays at the screen point, or null.
    static Graphic* RaycastTop(const Vector2& screenPoint);
    // Calls `fn` on every enabled component of the first object from `go` upwards that has a
    // component implementing H; returns that object (null if none).
    template <class H, class Fn> static GameObject* Execute(GameObject* go, Fn fn);
    template <class H> static GameObject* GetEventHandler(GameObject* go);

private:
    struct PointerState {
        Ref<GameObject> enter;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Vector2 pressPosition;
        Vector2 position;
        bool eligibleForClick = false;
        bool alive = true;
    };
    void ProcessPress(int id, PointerState& s, const Vector2& pos, bool pressed, bool released, const Vector2& delta);
    void UpdateHover(int id, PointerState& s, GameObject* over);
    PointerEventData MakeData(int id, const PointerState& s, const Vector2& delta) const;
    void RouteTyping();

    void RefitCanvasesOnResize();

    Ref<GameObject> selected_;
    int screenW_ = -1, screenH_ = -1;
    std::map<int, PointerState> pointers_;
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {
template <class H> GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (; go; go = go->ParentObject())
        for (auto& c : go->components())
            if (c->isActiveAndEnabled() && KindIndex::Cast<H>(c.get())) return go;
    return nullptr;
}
template <class H, class Fn> GameObject* EventSystem::Execute(GameObject* go, Fn fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (!target) return nullptr;
    Ref<GameObject> alive(target);
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && KindIndex::Cast<H>(c.get())) handlers.push_back(c.get());
    for (auto& h : handlers)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) fn(*KindIndex::Cast<H>(c));
    return target;
}
}  // namespace eng
