/*
 * Checks a health bar whose red strip jumps to the new health share while the orange one trails
 * behind it, and which hides itself two seconds after the last hit. Bar plays the caller: Hit
 * passes its fields to UpdateHealthBar and keeps the returned flag. Tests then advance the world
 * and read strip widths, visibility and the sequence handle. The helper goes on changing the flag
 * after the call returns, so a Bar has to outlive the frames run for it.
 */
#include <gtest/gtest.h>

#include "engine/tween/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/core/World.h"
#include "game/SomeHelper.h"
#include "platform/Log.h"

namespace tg {
namespace {

using eng::Vector3;

constexpr double kDt = 1.0 / 60.0;

// A unit's bar: the bar object with its orange (child 1) and red (child 2) strips.
struct Bar {
    eng::GameObject* unit = nullptr;
    eng::GameObject* bar = nullptr;
    eng::Transform* orange = nullptr;
    eng::Transform* red = nullptr;
    eng::Sequence healthSequence;
    bool isHealthBarOn = false;
    int startHealth = 100;

    bool Hit(int health) {
        isHealthBarOn =
            SomeHelper::UpdateHealthBar(orange, red, health, startHealth, bar, healthSequence, isHealthBarOn);
        return isHealthBarOn;
    }
    float o() const { return orange->localScale().x; }
    float r() const { return red->localScale().x; }
};

class SomeHelperTest : public ::testing::Test {
protected:
    // Creation order sets the child indexes: Back is 0, Orange 1 and Red 2. The bar starts
    // inactive, so finding it active later shows that a hit turned it on.
    Bar MakeBar() {
        Bar b;
        b.unit = eng::GameObject::Create("Jeep");
        b.bar = eng::GameObject::Create("HealthBar", b.unit->transform());
        eng::GameObject::Create("Back", b.bar->transform());
        b.orange = eng::GameObject::Create("Orange", b.bar->transform())->transform();
        b.red = eng::GameObject::Create("Red", b.bar->transform())->transform();
        b.bar->SetActive(false);
        return b;
    }
    // Frames at 60 per second until `seconds` of game time have passed since `from`.
    void RunTo(double from, double seconds) {
        while (eng::Time::timeAsDouble() + 1e-9 < from + seconds) world.Frame(kDt);
    }

    eng::LogCapture log;
    eng::World world;
};

TEST_F(SomeHelperTest, RedStripShowsTheHealthShare) {
    struct Row {
        int health, start;
        float red;
    };
    // The share is clamped to 0..1: 150 of 100 gives 1 and -20 gives 0. A start of 0 or less gives
    // 0 whatever the health, and these three rows account for the three log entries counted at the
    // end.
    const Row rows[] = {{50, 100, 0.5f}, {100, 100, 1}, {150, 100, 1}, {0, 100, 0},
                        {-20, 100, 0},   {1, 3, 1.0f / 3}, {7, 0, 0},  {0, 0, 0}, {10, -5, 0}};
    for (const Row& row : rows) {
        Bar b = MakeBar();
        b.startHealth = row.start;
        EXPECT_TRUE(b.Hit(row.health));
        EXPECT_FLOAT_EQ(b.r(), row.red) << row.health << "/" << row.start;
        EXPECT_EQ(b.red->localScale().y, 1.0f);
        EXPECT_EQ(b.red->localScale().z, 1.0f);
        EXPECT_TRUE(b.bar->activeSelf());
        EXPECT_TRUE(b.isHealthBarOn);
    }
    // A bar without a start health says so and stays empty.
    EXPECT_EQ(log.Count("start health"), 3);
}

TEST_F(SomeHelperTest, OneHitTrailsThenHidesAfterTwoSeconds) {
    Bar b = MakeBar();
    const double hitAt = eng::Time::timeAsDouble();
    b.Hit(40);
    EXPECT_FLOAT_EQ(b.o(), 1.0f);  // the trail starts at the health before the hit
    EXPECT_FLOAT_EQ(b.r(), 0.4f);

    world.Frame(kDt);
    // A frame closes 5% of the gap that is left: 1 + 0.05 * (0.4 - 1) = 0.97, then 0.97 + 0.05 *
    // (0.4 - 0.97) = 0.9415.
    EXPECT_NEAR(b.o(), 1.0f + 0.05f * (0.4f - 1.0f), 1e-6f);
    float last = b.o();
    // Stops short of two seconds: even one frame past 1.95 is about 1.967, so the bar must still
    // be shown throughout the loop.
    while (eng::Time::timeAsDouble() < hitAt + 1.95) {
        world.Frame(kDt);
        EXPECT_NEAR(b.o(), last + 0.05f * (0.4f - last), 1e-5f);
        last = b.o();
        ASSERT_TRUE(b.bar->activeSelf());
        ASSERT_TRUE(b.isHealthBarOn);
    }
    EXPECT_LT(b.o(), 0.45f);
    RunTo(hitAt, 2.0);
    EXPECT_FALSE(b.bar->activeSelf());
    EXPECT_FALSE(b.isHealthBarOn);
    EXPECT_FALSE(b.healthSequence.IsActive());
    EXPECT_FLOAT_EQ(b.r(), 0.4f);
}

TEST_F(SomeHelperTest, SecondHitCancelsTheRunningTrailAndPostponesTheHiding) {
    Bar b = MakeBar();
    const double firstAt = eng::Time::timeAsDouble();
    b.Hit(80);
    // Copied before the next hit replaces the member, so the old sequence can still be asked for
    // its state.
    eng::Sequence first = b.healthSequence;
    RunTo(firstAt, 1.0);
    const double secondAt = eng::Time::timeAsDouble();
    b.Hit(30);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(b.healthSequence.IsActive());
    EXPECT_NE(b.healthSequence.id(), first.id());
    // After a second of trailing the orange strip is still near 0.809, so exactly 0.8 shows that
    // it was set anew.
    EXPECT_FLOAT_EQ(b.o(), 0.8f);  // restarts from the red strip before this hit
    EXPECT_FLOAT_EQ(b.r(), 0.3f);

    RunTo(firstAt, 2.5);  // the first trail would have hidden the bar by now
    EXPECT_TRUE(b.bar->activeSelf());
    EXPECT_TRUE(b.isHealthBarOn);
    RunTo(secondAt, 1.95);
    EXPECT_TRUE(b.bar->activeSelf());
    RunTo(secondAt, 2.0);
    EXPECT_FALSE(b.bar->activeSelf());
    EXPECT_FALSE(b.isHealthBarOn);
}

TEST_F(SomeHelperTest, GoneStripsAndBarsAreLeftAlone) {
    {
        Bar b = MakeBar();
        const double at = eng::Time::timeAsDouble();
        b.Hit(50);
        world.RunFrames(5);
        eng::Object::Destroy(b.orange->gameObject());
        world.RunFrames(5);
        RunTo(at, 2.1);
        EXPECT_FALSE(b.bar->activeSelf());  // the bar still hides
        EXPECT_FALSE(b.isHealthBarOn);
    }
    {
        Bar b = MakeBar();
        b.Hit(50);
        world.RunFrames(5);
        // The bar and its strips are children of the unit and go with it while the sequence is
        // still running.
        eng::Object::Destroy(b.unit);  // the unit dies mid-trail
        world.RunSeconds(3);
        EXPECT_FALSE(b.healthSequence.IsActive());
        EXPECT_TRUE(b.isHealthBarOn);  // nothing ran once the bar was gone
    }
    {
        Bar b;  // no bar at all
        b.startHealth = 10;
        EXPECT_TRUE(b.Hit(5));
        world.RunSeconds(3);
        EXPECT_TRUE(b.isHealthBarOn);
    }
}

}  // namespace
}  // namespace tg
