#pragma once
// The device state behind Input and the queue behind InputInjector. At the input phase of each
// frame it retires touches that ended, marks the rest stationary, then applies queued events in
// order; an event for a finger, button or key that already changed this frame waits for the next
// frame, so every press is seen down for at least one frame.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/World.h"

namespace eng {

class InputSystem : public WorldService {
public:
    static InputSystem& Get();
    // Layers above input that must see every event (the interface) register here at start-up;
    // each is called with the world whenever input is first used in it.
    using Consumer = void (*)(World&);
    static void AddConsumer(Consumer consumer);
    int Order() const override { return -200; }  // before interface routing (EventSystem)
    void OnInput() override;

    struct Event {
        enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Text };
        Kind kind;
        int id = 0;  // finger, button or key code
        Vector2 position;
        std::string text;
    };
    void Queue(Event e) { queue_.push_back(std::move(e)); }

    // This frame's state.
    std::vector<Touch> touches;
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mousePos;
    Vector2 mouseDelta;
    std::vector<int> keysHeld, keysDown, keysUp;
    std::string typed;
    bool multiTouch = true;
    bool simulateMouse = true;
    float mouseSensitivity = 0.1f;
    // Whether this frame's mouse state came from a touch.
    bool mouseFromTouch = false;
    bool mouseActive = false;  // a mouse event ever arrived (the interface then tracks it)

private:
    void ApplyQueued();  // the queued events, in order; some wait for the next frame
    bool Apply(const Event& e, std::vector<int>& touchedFingers, std::vector<int>& touchedButtons,
               std::vector<int>& touchedKeys);
    void SimulateMouse();
    std::deque<Event> queue_;
    bool simulatedHeld_ = false;
};

}  // namespace eng
