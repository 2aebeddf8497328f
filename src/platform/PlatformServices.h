#pragma once
// The SDK stand-ins as one service for the engine: the frame ticks them all with its
// real delta, and tests put them all back to a fresh state.
namespace eng {

class PlatformServices {
public:
    // Once per frame with the frame's real (unscaled) seconds: ads keep time while the
    // game clock is paused behind them. Order: ads, product analytics, social, probe.
    static void Tick(double realSecondsElapsed);
    // Fresh stand-ins (simulation read again from settings); clears the main-thread queue.
    static void ResetForTest();
};

}  // namespace eng
