#pragma once
// Touch, mouse and key state as game code reads it during a frame. The state changes only at the
// input phase of a frame (before Update calls), from events queued by InputInjector, the one way
// in for tests and the headless player alike. Touches go Began → Moved/Stationary → Ended over
// frames like a real device; a press and release queued for the same frame are spread over two.
// With simulateMouseWithTouches (on by default) the first touch also drives mouse button 0.
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the last frame
    Vector2 rawPosition;    // where it began
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Keys by their character where they have one.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    BackQuote = '`',
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift = 304, RightShift = 303, LeftControl = 306, RightControl = 305,
    Mouse0 = 323, Mouse1, Mouse2,
};

class Input {
public:
    static int touchCount();
    // The i-th touch of this frame; a default touch (with one log line) when out of range.
    static Touch GetTouch(int index);
    static bool touchSupported();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);  // off: only the first finger is reported
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);

    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static Vector3 mousePosition();              // pixels, z = 0
    // "Mouse X" / "Mouse Y": pixels moved this frame × mouseSensitivity (0.1); others 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Characters typed this frame ('\b' backspace, '\n' return).
    static const std::string& inputString();
};

}  // namespace eng
