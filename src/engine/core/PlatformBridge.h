#pragma once
// Connects the platform stand-ins to the frame: they advance with real time once
// per frame (their callbacks reach the game through the main-thread queue at the
// next frame's start), and while an advertisement shows the game clock is
// paused, as on a phone.
#include "engine/core/World.h"

namespace eng {

class PlatformBridge : public WorldService {
public:
    PlatformBridge();
    ~PlatformBridge() override;
    int Order() const override { return -100; }
    void OnFrameStart(double realDelta) override;
};

}  // namespace eng
