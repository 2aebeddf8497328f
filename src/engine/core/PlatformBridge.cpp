/*
 * Installs a listener that copies the ad's showing state into the current world's pause flag, and
 * passes real frame time on to the platform services.
 */
#include "engine/core/PlatformBridge.h"

#include "platform/AdMediation.h"
#include "platform/PlatformServices.h"

namespace eng {

PlatformBridge::PlatformBridge() {
    AdMediation::Instance().SetShowingListener([](bool showing) {
        if (World::HasCurrent()) World::Current().clock().paused = showing;
    });
}

PlatformBridge::~PlatformBridge() { AdMediation::Instance().SetShowingListener({}); }

void PlatformBridge::OnFrameStart(double realDelta) { PlatformServices::Tick(realDelta); }

}  // namespace eng
