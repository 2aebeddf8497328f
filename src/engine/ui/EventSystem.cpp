/*
 * Turns the sampled touches, or the mouse, into hover, press, drag and click calls on interface
 * objects. OnInput passes each pointer to ProcessPress, which hit-tests the point once, updates
 * hover, then delivers down or drag and finally up and click. State that must last between frames
 * sits in pointers_, keyed by finger id or -1 for the mouse, and holds references rather than raw
 * pointers because handlers may destroy objects. Typed text goes out last, after presses have
 * settled the selection.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Transform.h"
#include "platform/Device.h"

namespace eng {

namespace {
// Whenever input is used, the interface's routing and the immediate-mode layer are there too.
[[maybe_unused]] const bool kConsumes = (InputSystem::AddConsumer([](World& w) {
                            w.Service<EventSystem>();
                            GUI::Enable();
                        }),
                        true);
}  // namespace

EventSystem& EventSystem::current() {
    World& w = World::Current();
    w.Service<InputSystem>();
    return w.Service<EventSystem>();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    selected_ = go;
    if (old)
        for (Selectable* s : old->GetComponents<Selectable>()) s->OnDeselect();
    // OnDeselect may have selected something else; then go is not told it was selected.
    if (go && selected_.get() == go)
        for (Selectable* s : go->GetComponents<Selectable>()) s->OnSelect();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.enter;
}

Graphic* EventSystem::RaycastTop(const Vector2& p) {
    Graphic* best = nullptr;
    std::tuple<int, int, int> bestKey{0, 0, 0};
    int rootIndex = 0;
    // The lists keep their storage between presses; a nested call (a graphic's own
    // Raycast hit-testing again) gets fresh ones.
    static bool busy = false;
    static std::vector<Canvas*> keptRoots;
    static std::vector<GameObject*> keptStack;
    std::vector<Canvas*> ownRoots;
    std::vector<GameObject*> ownStack;
    const bool nested = busy;
    busy = true;
    struct Release {
        bool nested;
        ~Release() {
            if (!nested) busy = false;
        }
    } release{nested};
    std::vector<Canvas*>& roots = nested ? ownRoots : keptRoots;
    std::vector<GameObject*>& stack = nested ? ownStack : keptStack;
    // Root screen-space canvases in object order (an object counts by its first canvas).
    roots.clear();
    for (Component* comp : World::Current().Tracked<Canvas>()) {
        GameObject* go = comp->gameObject();
        if (!go->activeInHierarchy() || go->GetComponent<Canvas>() != comp) continue;
        auto* c = static_cast<Canvas*>(comp);
        if (!c->enabled() || c->renderMode == Canvas::RenderMode::WorldSpace || !c->isRootCanvas()) continue;
        roots.push_back(c);
    }
    for (Canvas* rootCanvas : roots) {
        // The roots were gathered before any Refresh or Raycast ran, so each is checked again.
        if (!IsAlive(rootCanvas)) continue;
        GameObject* root = rootCanvas->gameObject();
        root->GetComponent<Canvas>()->Refresh();
        ++rootIndex;
        int depth = 0;
        stack.assign(1, root);
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->activeInHierarchy()) continue;
            // Skipping here also drops the whole subtree, since the children are not pushed.
            if (Canvas* nested = go->GetComponent<Canvas>(); nested && !nested->enabled()) continue;
            ++depth;
            for (auto& comp : go->components()) {
                Graphic* g = KindIndex::Cast<Graphic>(comp.get());
                if (!g || !g->Raycast(p) || !CanvasGroup::AllowsRaycast(go)) continue;
                Canvas* gc = g->canvas();
                // Compared left to right: sorting order 1 beats 0 whatever the root and depth.
                // Depth counts visited objects, parent before child, so a child covers its parent
                // and a later sibling an earlier one.
                std::tuple<int, int, int> key{gc ? gc->EffectiveSortingOrder() : 0, rootIndex, depth};
                // The test on best lets a negative sorting order win when nothing else is hit; >=
                // lets a later graphic on the same object replace an earlier one with an equal
                // key.
                if (!best || key >= bestKey) {
                    best = g;
                    bestKey = key;
                }
            }
            auto& kids = go->transform()->children();
            // Pushed in reverse so the first child is popped, and numbered, first.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
        }
    }
    return best;
}

PointerEventData EventSystem::MakeData(int id, const PointerState& s, const Vector2& delta) const {
    PointerEventData d;
    d.pointerId = id;
    d.position = s.position;
    d.delta = delta;
    d.pressPosition = s.pressPosition;
    d.pointerEnter = s.enter.get();
    d.pointerPress = s.press.get();
    d.eligibleForClick = s.eligibleForClick;
    return d;
}

// Tells objects the difference between two parent chains. Moving from Panel/Row/Icon to
// Panel/Button sends exit to Icon, then Row, then enter to Button; Panel contains both and hears
// nothing.
void EventSystem::UpdateHover(int id, PointerState& s, GameObject* over) {
    GameObject* old = s.enter.get();
    if (old == over) return;
    auto chain = [](GameObject* go) {
        std::vector<GameObject*> v;
        for (; go; go = go->ParentObject()) v.push_back(go);
        return v;
    };
    std::vector<GameObject*> oldChain = chain(old), newChain = chain(over);
    auto contains = [](const std::vector<GameObject*>& v, GameObject* g) { return std::find(v.begin(), v.end(), g) != v.end(); };
    // MakeData copies s.enter, so exit handlers too see the newly entered object in pointerEnter.
    s.enter = over;
    PointerEventData d = MakeData(id, s, Vector2::zero());
    auto send = [&](GameObject* go, bool enter) {
        // Gathered as references first, because a handler may add or destroy components of this
        // object.
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components()) comps.push_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (enter) {
                if (auto* h = KindIndex::Cast<IPointerEnterHandler>(c)) h->OnPointerEnter(d);
            } else if (auto* h = KindIndex::Cast<IPointerExitHandler>(c)) {
                h->OnPointerExit(d);
            }
        }
    };
    for (GameObject* go : oldChain)
        if (!contains(newChain, go) && IsAlive(go)) send(go, false);
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!contains(oldChain, *it) && IsAlive(*it)) send(*it, true);
}

void EventSystem::ProcessPress(int id, PointerState& s, const Vector2& pos, bool pressed, bool released,
                               const Vector2& delta) {
    Graphic* g = RaycastTop(pos);
    GameObject* over = g ? g->gameObject() : nullptr;
    s.position = pos;
    UpdateHover(id, s, over);
    if (pressed) {
        s.pressPosition = pos;
        s.eligibleForClick = true;
        GameObject* selectable = GetEventHandler<Selectable>(over);
        // Done before the down handlers, so a selection they make is not cleared.
        if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
        PointerEventData d = MakeData(id, s, delta);
        GameObject* pressGo = Execute<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        // An object that handles only clicks is remembered as pressed too, or it could not get its
        // click.
        if (!pressGo) pressGo = GetEventHandler<IPointerClickHandler>(over);
        s.press = pressGo;
        // Fixed at the press, so drags keep going to this object after the pointer leaves it.
        s.drag = GetEventHandler<IDragHandler>(over);
    } else if (s.drag && delta != Vector2::zero()) {
        PointerEventData d = MakeData(id, s, delta);
        Execute<IDragHandler>(s.drag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
    if (released) {
        PointerEventData d = MakeData(id, s, delta);
        if (GameObject* press = s.press.get()) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // Looked up from the release point, so pressing a button's label and releasing on its
            // background still clicks the button. If a child took the down and only its parent
            // handles clicks, the two differ and there is no click.
            GameObject* clickGo = GetEventHandler<IPointerClickHandler>(over);
            // The up handler may have destroyed the pressed object.
            if (s.press && clickGo == s.press.get() && s.eligibleForClick)
                Execute<IPointerClickHandler>(clickGo, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
        s.press = nullptr;
        s.drag = nullptr;
        s.eligibleForClick = false;
        if (id >= 0) {
            UpdateHover(id, s, nullptr);  // a lifted finger leaves the element
            s.enter = over;               // but still counts as over it for the rest of this frame
        }
    }
}

void EventSystem::RefitCanvasesOnResize() {
    // The stored size starts at -1 by -1, so the first call refits the canvases too.
    if (Device::ScreenWidth() == screenW_ && Device::ScreenHeight() == screenH_) return;
    screenW_ = Device::ScreenWidth();
    screenH_ = Device::ScreenHeight();
    for (GameObject* go : std::vector<GameObject*>(World::Current().objects()))
        if (go && IsAlive(go))
            if (Canvas* c = go->GetComponent<Canvas>()) c->Refresh();
}

void EventSystem::OnInput() {
    RefitCanvasesOnResize();
    InputSystem* in = World::Current().FindService<InputSystem>();
    if (!in) return;
    // A touch that ended stays for the rest of its frame to answer IsPointerOverGameObject and is
    // dropped here on the next.
    for (auto it = pointers_.begin(); it != pointers_.end();)
        it = it->second.alive ? std::next(it) : pointers_.erase(it);
    for (const Touch& t : in->touches) {
        const bool began = t.phase == TouchPhase::Began;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        PointerState& s = pointers_[t.fingerId];
        // A reused finger id must not inherit the earlier touch's press or hover.
        if (began) s = PointerState{};
        ProcessPress(t.fingerId, s, t.position, began, ended, t.deltaPosition);
        if (ended) s.alive = false;
    }
    // The mouse is used only without touches, and not when its state comes from a touch, which
    // would handle one tap twice.
    if (in->touches.empty() && !in->mouseFromTouch && in->mouseActive) {
        PointerState& s = pointers_[-1];
        ProcessPress(-1, s, in->mousePos, in->mouseDown[0], in->mouseUp[0], in->mouseDelta);
    }
    RouteTyping();
}

void EventSystem::RouteTyping() {
    InputSystem* in = World::Current().FindService<InputSystem>();
    GameObject* sel = selected_.get();
    if (!in || in->typed.empty() || !sel) return;
    for (InputField* f : sel->GetComponents<InputField>())
        if (f->isActiveAndEnabled() && f->isFocused()) f->ProcessTyped(in->typed);
}

}  // namespace eng
