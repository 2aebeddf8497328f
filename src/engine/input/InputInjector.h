#pragma once
// The one way input gets in, for tests and the headless player: each call queues an event that
// takes effect at the next frame's input phase, and is routed through interface hit-testing
// exactly as a finger on the screen (positions in screen pixels, origin bottom left).
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace eng {

class InputInjector {
public:
    static void TouchDown(int finger, Vector2 position);
    static void TouchMove(int finger, Vector2 position);
    static void TouchUp(int finger);
    static void TouchCancel(int finger);
    // Down at the next frame, up at the one after.
    static void Tap(Vector2 position, int finger = 0);
    static void MouseDown(int button, Vector2 position);
    static void MouseUp(int button);
    static void MouseMove(Vector2 position);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void KeyPress(KeyCode key);  // down, then up a frame later
    // Characters for the focused input field ('\b' deletes, '\n' ends the edit).
    static void TypeText(const std::string& text);
};

}  // namespace eng
