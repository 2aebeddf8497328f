/*
 * Turns each injector call into one or two events on the current world's InputSystem queue;
 * nothing changes until that service runs its input phase.
 */
#include "engine/input/InputInjector.h"

#include "engine/input/InputSystem.h"

namespace eng {
namespace {
using K = InputSystem::Event::Kind;
// `id` carries a finger, button or key code depending on `kind`; kinds without one pass 0.
void Q(K kind, int id, Vector2 pos = {}, std::string text = {}) {
    InputSystem::Get().Queue(InputSystem::Event{kind, id, pos, std::move(text)});
}
}  // namespace

void InputInjector::TouchDown(int finger, Vector2 p) { Q(K::TouchDown, finger, p); }
void InputInjector::TouchMove(int finger, Vector2 p) { Q(K::TouchMove, finger, p); }
void InputInjector::TouchUp(int finger) { Q(K::TouchUp, finger); }
void InputInjector::TouchCancel(int finger) { Q(K::TouchCancel, finger); }
// Both events are queued at once. The release finds the touch still in its Began phase and is held
// back a frame.
void InputInjector::Tap(Vector2 p, int finger) {
    TouchDown(finger, p);
    TouchUp(finger);
}
void InputInjector::MouseDown(int button, Vector2 p) { Q(K::MouseDown, button, p); }
void InputInjector::MouseUp(int button) { Q(K::MouseUp, button); }
void InputInjector::MouseMove(Vector2 p) { Q(K::MouseMove, 0, p); }
void InputInjector::KeyDown(KeyCode k) { Q(K::KeyDown, int(k)); }
void InputInjector::KeyUp(KeyCode k) { Q(K::KeyUp, int(k)); }
void InputInjector::KeyPress(KeyCode k) {
    KeyDown(k);
    KeyUp(k);
}
void InputInjector::TypeText(const std::string& text) { Q(K::Text, 0, {}, text); }

}  // namespace eng
