#pragma once
// Scene-wide look: fog and ambient light. State of the running world (a camera's
// pre-render hook may switch fog for its own view and back after it).
#include "engine/math/Math.h"

namespace eng {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    struct State {
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
        FogMode fogMode = FogMode::ExponentialSquared;
        float fogDensity = 0.01f;
        float fogStartDistance = 0.0f;
        float fogEndDistance = 300.0f;
        Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
        float ambientIntensity = 1.0f;
    };

    // The current world's settings, to read and change in place:
    // RenderSettings::Get().fog = false.
    static State& Get();

    static bool fog() { return Get().fog; }
    static void SetFog(bool on) { Get().fog = on; }
};

}  // namespace eng
