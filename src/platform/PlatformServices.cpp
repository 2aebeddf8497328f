/*
 * Gives the frame loop and the tests one entry point to the singleton services. Four of them take
 * the frame's delta; the reset covers those four, and also attribution, mobile analytics and the
 * main-thread queue.
 */
#include "platform/PlatformServices.h"

#include "platform/AdMediation.h"
#include "platform/AttributionService.h"
#include "platform/ConnectivityProbe.h"
#include "platform/MainThreadQueue.h"
#include "platform/MobileAnalytics.h"
#include "platform/ProductAnalytics.h"
#include "platform/SocialAppEvents.h"

namespace eng {

void PlatformServices::Tick(double realSecondsElapsed) {
    AdMediation::Instance().Tick(realSecondsElapsed);
    ProductAnalytics::Instance().Tick(realSecondsElapsed);
    SocialAppEvents::Instance().Tick(realSecondsElapsed);
    ConnectivityProbe::Instance().Tick(realSecondsElapsed);
}

void PlatformServices::ResetForTest() {
    AdMediation::Instance().ResetForTest();
    AttributionService::Instance().ResetForTest();
    ProductAnalytics::Instance().ResetForTest();
    SocialAppEvents::Instance().ResetForTest();
    MobileAnalytics::Instance().ResetForTest();
    ConnectivityProbe::Instance().ResetForTest();
    // Cleared last, so callbacks queued before or during the resets above are dropped too.
    MainThreadQueue::Clear();
}

}  // namespace eng
