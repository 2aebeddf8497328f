#pragma once
// The game clock as game code reads it. "now" is one value for every call of a
// frame, and the step's own time during a physics step.
#include "engine/core/World.h"

namespace eng {

struct Time {
    static float time() { return static_cast<float>(World::Current().clock().time); }
    static double timeAsDouble() { return World::Current().clock().time; }
    static float unscaledTime() { return static_cast<float>(World::Current().clock().unscaledTime); }
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedTime() { return static_cast<float>(World::Current().clock().fixedTime); }
    // During a physics step this is the step length, as in every step call.
    static float deltaTime() {
        const Clock& c = World::Current().clock();
        return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
    }
    static float unscaledDeltaTime() { return World::Current().clock().unscaledDeltaTime; }
    static float fixedDeltaTime() { return World::Current().clock().fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt);  // clamped to at least 1e-4
    static float timeScale() { return World::Current().clock().timeScale; }
    static void SetTimeScale(float s);        // negative is taken as 0
    static int64_t frameCount() { return World::Current().clock().frameCount; }
    static bool inFixedTimeStep() { return World::Current().clock().inFixedStep; }
    static int targetFrameRate() { return World::Current().clock().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { World::Current().clock().targetFrameRate = fps; }
    static constexpr float kMinFixedDeltaTime = 1e-4f;
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;
};

}  // namespace eng
