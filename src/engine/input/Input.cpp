/*
 * Answers the static queries of game code by reading the current world's InputSystem, fetched anew
 * on each call, so nothing is cached here across worlds. The answers stay the same within a frame
 * because the state behind them is rebuilt only in the input phase.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "platform/Log.h"

namespace eng {
namespace {
InputSystem& S() { return InputSystem::Get(); }
bool Has(const std::vector<int>& v, KeyCode k) { return std::find(v.begin(), v.end(), int(k)) != v.end(); }
// The button arrays hold three entries, so this test has to come before the cast to size_t and the
// indexing; other numbers read as not pressed.
bool ValidButton(int b) { return b >= 0 && b <= 2; }
}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Warning("GetTouch(" + std::to_string(index) + ") with " + std::to_string(t.size()) + " touches");
        return Touch{};
    }
    // Returned by value, so changing the result leaves the frame's state alone.
    return t[static_cast<size_t>(index)];
}

bool Input::touchSupported() { return true; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { S().multiTouch = on; }
bool Input::simulateMouseWithTouches() { return S().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool on) { S().simulateMouse = on; }

bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[static_cast<size_t>(b)]; }
Vector3 Input::mousePosition() { return Vector3(S().mousePos); }

float Input::GetAxis(std::string_view name) {
    InputSystem& s = S();
    if (name == "Mouse X") return s.mouseDelta.x * s.mouseSensitivity;
    // With the default sensitivity of 0.1, a move of 25 pixels reads as 2.5.
    if (name == "Mouse Y") return s.mouseDelta.y * s.mouseSensitivity;
    return 0.0f;
}

bool Input::GetKey(KeyCode k) { return Has(S().keysHeld, k); }
bool Input::GetKeyDown(KeyCode k) { return Has(S().keysDown, k); }
bool Input::GetKeyUp(KeyCode k) { return Has(S().keysUp, k); }
bool Input::anyKeyDown() { return !S().keysDown.empty(); }
const std::string& Input::inputString() { return S().typed; }

}  // namespace eng
