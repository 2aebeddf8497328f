/*
 * Checks that the game clock stops while a rewarded advertisement shows and runs again afterwards.
 * The bridge is created as a world service first, then the advertisement is loaded and shown while
 * the world is stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/PlatformBridge.h"
#include "engine/core/Time.h"
#include "platform/AdMediation.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"

namespace eng {
namespace {

TEST(PlatformBridge, GameClockPausesWhileAnAdvertisementShows) {
    PlatformServices::ResetForTest();
    World world;
    world.Service<PlatformBridge>();
    AdMediation& ads = AdMediation::Instance();
    ads.SetSdkKey("test-key");
    ads.Initialize();
    world.RunSeconds(0.5);
    ads.LoadRewarded("unit");
    world.RunSeconds(2.0);
    ASSERT_TRUE(ads.IsRewardedReady("unit"));
    const float before = Time::time();
    ads.ShowRewarded("unit");
    EXPECT_TRUE(world.clock().paused);
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Time::time(), before);  // no game time passes during the show
    // Frames still run while the clock is paused; 11 s in all outlasts the show.
    world.RunSeconds(10.0);
    EXPECT_FALSE(world.clock().paused);
    EXPECT_GT(Time::time(), before);
    PlatformServices::ResetForTest();
}

}  // namespace
}  // namespace eng
