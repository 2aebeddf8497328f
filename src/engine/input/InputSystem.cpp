/*
 * Keeps one frame's touch, mouse and key state and rebuilds it from the event queue. OnInput
 * clears what lasted a single frame, ApplyQueued feeds the queue through Apply, and SimulateMouse
 * then lays the first touch over mouse button 0. Apply returns false when an event has to wait,
 * and ApplyQueued carries it over along with later events for the same finger, button or key.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "platform/Log.h"

namespace eng {
namespace {
bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
void Remove(std::vector<int>& v, int x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }
}  // namespace

namespace {
// A function-local static is built on first use, so registering from another file's static
// initialiser works whatever the initialisation order.
std::vector<InputSystem::Consumer>& Consumers() {
    static std::vector<InputSystem::Consumer> list;
    return list;
}
}  // namespace

void InputSystem::AddConsumer(Consumer consumer) {
    Consumers().push_back(consumer);
}

InputSystem& InputSystem::Get() {
    World& w = World::Current();
    // Runs on every call, not just the first in a world, so a consumer has to tolerate repeats. It
    // must not call Get itself unconditionally, which would re-enter this loop without end.
    for (Consumer c : Consumers()) c(w);  // input always reaches the interface
    return w.Service<InputSystem>();
}

void InputSystem::OnInput() {
    // Ended and cancelled touches stay listed for the frame they finish in, so game code can see
    // that phase. They have to go before the loop below, which would otherwise turn them back into
    // Stationary.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                  touches.end());
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    mouseDown.fill(false);
    mouseUp.fill(false);
    keysDown.clear();
    keysUp.clear();
    typed.clear();
    mouseFromTouch = false;
    // Taken before any event is applied, so that mouseDelta covers real mouse moves and the
    // simulated mouse together.
    const Vector2 prevMouse = mousePos;

    if (!queue_.empty()) ApplyQueued();
    SimulateMouse();
    mouseDelta = mousePos - prevMouse;
}

// Two taps of finger 0 queued together take four frames: down in the first, up in the second, down
// again in the third, up in the fourth. Whatever cannot be applied yet goes to `later`, in its
// original order, and becomes the next frame's queue.
void InputSystem::ApplyQueued() {
    std::deque<Event> later;
    std::vector<int> changedFingers, changedButtons, changedKeys;
    std::vector<int> heldFingers, heldButtons, heldKeys;  // deferred: keep their later events in order
    while (!queue_.empty()) {
        Event e = std::move(queue_.front());
        queue_.pop_front();
        using K = Event::Kind;
        bool deferred = false;
        switch (e.kind) {
            case K::TouchDown: case K::TouchMove: case K::TouchUp: case K::TouchCancel:
                deferred = Has(heldFingers, e.id);
                break;
            case K::MouseDown: case K::MouseUp:
                deferred = Has(heldButtons, e.id);
                break;
            case K::MouseMove:
                // A move queued after a waiting press or release must not overtake it, or the
                // button would change at the wrong position. Moves have no id, so one waiting
                // button holds them all.
                deferred = !heldButtons.empty();
                break;
            case K::KeyDown: case K::KeyUp:
                deferred = Has(heldKeys, e.id);
                break;
            // Text never waits, so it can arrive ahead of key events queued before it.
            case K::Text: break;
        }
        // Events already known to wait skip Apply, which would otherwise change state out of
        // order.
        if (!deferred) deferred = !Apply(e, changedFingers, changedButtons, changedKeys);
        if (!deferred) continue;
        switch (e.kind) {
            case K::TouchDown: case K::TouchMove: case K::TouchUp: case K::TouchCancel: heldFingers.push_back(e.id); break;
            case K::MouseDown: case K::MouseUp: heldButtons.push_back(e.id); break;
            case K::KeyDown: case K::KeyUp: heldKeys.push_back(e.id); break;
            default: break;
        }
        later.push_back(std::move(e));
    }
    queue_ = std::move(later);
}

// True means the event is used up, even when it had no effect; false means try again next frame.
// The three lists hold the ids that already changed in this frame.
bool InputSystem::Apply(const Event& e, std::vector<int>& fingers, std::vector<int>& buttons, std::vector<int>& keys) {
    using K = Event::Kind;
    auto find = [&](int id) {
        return std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    switch (e.kind) {
        case K::TouchDown: {
            auto it = find(e.id);
            if (it != touches.end()) {
                if (Has(fingers, e.id)) return false;  // ended this frame: down again next frame
                Log::Warning("touch down for finger " + std::to_string(e.id) + " that is already down; taken as a move");
                Event move = e;
                move.kind = K::TouchMove;
                // Recurses once at most, since the copy is a TouchMove. The finger did not change
                // this frame, so its touch is neither Began nor Ended and the move is taken.
                return Apply(move, fingers, buttons, keys);
            }
            // Later moves and releases of the dropped finger find no touch and are used up without
            // effect.
            if (!multiTouch && !touches.empty()) return true;  // dropped, as the device would
            Touch t;
            t.fingerId = e.id;
            t.position = t.rawPosition = e.position;
            t.phase = TouchPhase::Began;
            touches.push_back(t);
            fingers.push_back(e.id);
            return true;
        }
        case K::TouchMove: {
            auto it = find(e.id);
            if (it == touches.end()) return true;
            if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return false;
            // Adds up over several moves in a frame: x going 10, 15, 12 gives 5 - 3 = 2.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // A touch that began this frame stays Began even if it also moved, so its start is not
            // missed.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            return true;
        }
        case K::TouchUp:
        case K::TouchCancel: {
            auto it = find(e.id);
            if (it == touches.end()) return true;
            // Keeps Began visible for a whole frame; by the next one OnInput has made the touch
            // Stationary and the release goes through.
            if (it->phase == TouchPhase::Began) return false;
            it->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            fingers.push_back(e.id);
            return true;
        }
        case K::MouseDown: {
            mouseActive = true;
            if (e.id < 0 || e.id > 2) return true;
            size_t b = static_cast<size_t>(e.id);
            // Tested before mousePos is written, so the position of a waiting press waits with it.
            if (Has(buttons, e.id)) return false;
            mousePos = e.position;
            if (mouseHeld[b]) return true;
            mouseHeld[b] = mouseDown[b] = true;
            buttons.push_back(e.id);
            return true;
        }
        case K::MouseUp: {
            if (e.id < 0 || e.id > 2) return true;
            size_t b = static_cast<size_t>(e.id);
            if (Has(buttons, e.id)) return false;
            if (!mouseHeld[b]) return true;
            mouseHeld[b] = false;
            mouseUp[b] = true;
            buttons.push_back(e.id);
            return true;
        }
        case K::MouseMove:
            mouseActive = true;
            mousePos = e.position;
            return true;
        case K::KeyDown:
            if (Has(keys, e.id)) return false;
            // A repeated down for a held key is used up without a second entry in keysDown.
            if (Has(keysHeld, e.id)) return true;
            keysHeld.push_back(e.id);
            keysDown.push_back(e.id);
            keys.push_back(e.id);
            return true;
        case K::KeyUp:
            if (Has(keys, e.id)) return false;
            if (!Has(keysHeld, e.id)) return true;
            Remove(keysHeld, e.id);
            keysUp.push_back(e.id);
            keys.push_back(e.id);
            return true;
        case K::Text:
            typed += e.text;
            return true;
    }
    return true;
}

// Runs after the queue, so the touch position replaces any mouse move of the same frame. New
// touches are appended and removal keeps the order, so the front one is the oldest still listed.
void InputSystem::SimulateMouse() {
    if (!simulateMouse || touches.empty()) return;
    const Touch& t = touches.front();
    mouseFromTouch = true;
    mousePos = t.position;
    switch (t.phase) {
        case TouchPhase::Began:
            // If a real mouse already holds the button, no second press is reported.
            if (!mouseHeld[0]) mouseHeld[0] = mouseDown[0] = true;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (mouseHeld[0]) {
                mouseHeld[0] = false;
                mouseUp[0] = true;
            }
            break;
        default: break;
    }
}

}  // namespace eng
