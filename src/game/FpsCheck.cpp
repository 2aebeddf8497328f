/*
 * Turns a frame count into a rate once per period and feeds it to a delayed measurement.
 * StartFpsCheck() arms the measurement through Invoke, and Update() then judges each closed
 * period. Pausing or leaving the lobby and play ends it until StartFpsCheck() is called again.
 */
#include "game/FpsCheck.h"

#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "game/GameManager.h"

namespace tg {

TG_REGISTER_COMPONENT(FpsCheck, k) {
    k.Method("StartFpsCheck", &FpsCheck::StartFpsCheck);
    k.Method("StartFpsCheckTimeOut", &FpsCheck::StartFpsCheckTimeOut);
}

void FpsCheck::Awake() {
    if (!Instance) Instance = this;
}

void FpsCheck::Start() { m_FpsNextPeriod = eng::Time::realtimeSinceStartup() + fpsMeasurePeriod; }

void FpsCheck::StartFpsCheck() { Invoke("StartFpsCheckTimeOut", kMeasureDelay); }

void FpsCheck::StartFpsCheckTimeOut() {
    isMeasure = true;
    measureTimeSumm = 0;
}

void FpsCheck::StopMeasure() {
    isMeasure = false;
    measureTimeSumm = 0;
}

void FpsCheck::Update() {
    ++m_FpsAccumulator;
    if (!(eng::Time::realtimeSinceStartup() > m_FpsNextPeriod)) return;
    // 22 frames in 0.5 s give 44, a low period; 23 give 46.
    m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
    m_FpsAccumulator = 0;
    m_FpsNextPeriod += fpsMeasurePeriod;  // a fixed grid of periods
    if (!isMeasure) return;

    using S = GameManager::GameState;
    if (GameManager::gameState != S::Lobby && GameManager::gameState != S::InGame) {
        StopMeasure();
        return;
    }
    const float fps = static_cast<float>(m_CurrentFps);
    // The first low period after a good one fails the second test and falls through, which only
    // records its rate.
    if (m_CurrentFps <= kLowFps && lastMeasureFPS < kLowFps + 1) {
        measureTimeSumm += fpsMeasurePeriod;
        lastMeasureFPS = fps;
        if (measureTimeSumm >= kLowSeconds) {
            isMeasure = false;
            eng::QualitySettings::SetShadows(eng::ShadowQuality::Disable);
        }
        return;
    }
    measureTimeSumm = 0;
    lastMeasureFPS = fps;
}

void FpsCheck::OnApplicationPause(bool) { StopMeasure(); }

void FpsCheck::OnApplicationFocus(bool focused) {
    // Only regaining focus closes the current period at the next frame.
    if (focused) m_FpsNextPeriod = eng::Time::realtimeSinceStartup();
}

}  // namespace tg
