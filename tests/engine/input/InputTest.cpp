/*
 * Feeds made-up touches, keys and mouse events in through InputInjector and reads them back
 * through Input. Injected events wait until a world frame runs, so the tests alternate between
 * injecting, stepping and checking. A press and its release queued together are spread over two
 * frames, so code that polls once a frame sees both.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace eng {
namespace {

class InputDevice : public ::testing::Test {
protected:
    World world;
    void Step() { world.Frame(1.0 / 60); }
};

TEST_F(InputDevice, TouchPhasesAcrossFrames) {
    InputInjector::TouchDown(4, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0);  // nothing until the next input phase
    struct Row {
        const char* step;
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    } rows[] = {
        {"down", 1, TouchPhase::Began, {100, 200}, {0, 0}},
        {"move", 1, TouchPhase::Moved, {130, 190}, {30, -10}},
        {"hold", 1, TouchPhase::Stationary, {130, 190}, {0, 0}},
        {"up", 1, TouchPhase::Ended, {130, 190}, {0, 0}},
    };
    // Down was injected before the loop, and hold injects nothing, which is what makes the touch
    // Stationary. The move's delta is (130 - 100, 190 - 200) = (30, -10).
    for (const Row& r : rows) {
        if (std::string(r.step) == "move") InputInjector::TouchMove(4, {130, 190});
        if (std::string(r.step) == "up") InputInjector::TouchUp(4);
        Step();
        ASSERT_EQ(Input::touchCount(), r.count) << r.step;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 4) << r.step;
        EXPECT_EQ(t.phase, r.phase) << r.step;
        EXPECT_EQ(t.position, r.position) << r.step;
        EXPECT_EQ(t.deltaPosition, r.delta) << r.step;
    }
    // Ended is reported for one frame, and then the touch is gone.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputDevice, APressAndReleaseInOneFrameAreSeenOverTwo) {
    InputInjector::Tap({5, 5});
    InputInjector::KeyPress(KeyCode::BackQuote);
    InputInjector::MouseDown(1, {7, 8});
    InputInjector::MouseUp(1);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::BackQuote));
    EXPECT_TRUE(Input::GetKey(KeyCode::BackQuote));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first touch drives the mouse too
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::BackQuote));
    EXPECT_FALSE(Input::GetKey(KeyCode::BackQuote));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::BackQuote));
}

TEST_F(InputDevice, MouseAxesAndMultiTouch) {
    InputInjector::MouseMove({100, 100});
    Step();
    InputInjector::MouseMove({120, 90});
    Step();
    // The first move only sets the starting point. The second is 20 across and -10 up, and the
    // axis reports a tenth of that.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 90, 0));
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    InputInjector::TouchDown(0, {1, 1});
    InputInjector::TouchDown(1, {2, 2});
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
    // Fingers already down keep their touches when multi-touch goes off; only the third one is
    // refused, so the count stays at 2.
    Input::SetMultiTouchEnabled(false);
    InputInjector::TouchDown(2, {3, 3});
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputDevice, BadTouchIndexIsLoggedAndHarmless) {
    LogCapture logs;
    // With no touches there is no index 3: the call logs the index and returns a touch whose
    // finger id is 0.
    Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(logs.Contains("GetTouch(3)"));
    InputInjector::TouchUp(9);  // never went down
    InputInjector::TouchMove(9, {1, 1});
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace eng
