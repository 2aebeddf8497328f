#pragma once
// Frame-rate guard of a level scene: counts frames over half-second periods of
// real time and, while a measurement runs in the lobby or in play, switches the
// scene's shadows off once the rate has stayed at 44 or less for 5 s of low
// periods (a period counts only after a low one, so 11 in a row from a good rate).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class FpsCheck : public eng::Component {
    TG_COMPONENT(FpsCheck)
public:
    // The first live instance; a copy made while it lives stays but is not it.
    static inline eng::Ref<FpsCheck> Instance;

    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr const char* display = "{0} FPS";
    static constexpr float kMeasureDelay = 1.0f;  // seconds from StartFpsCheck to the measurement
    static constexpr int kLowFps = 44;            // this or less is a low period
    static constexpr float kLowSeconds = 5.0f;    // low periods summed that switch shadows off

    int m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0;
    int m_CurrentFps = 0;
    bool isMeasure = false;
    float measureTimeSumm = 0;
    float lastMeasureFPS = 60;

    void StartFpsCheck();
    void StartFpsCheckTimeOut();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    static void ResetStaticsForTest() { Instance = nullptr; }

private:
    void StopMeasure();
};

}  // namespace tg
