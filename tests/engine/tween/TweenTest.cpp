/*
 * Steps tweens frame by frame through a World and checks the values, callback times and live
 * counts that result. A test starts a tween through Tweens or SimpleTween, advances time with
 * Frame or RunFrames, then reads what the setter lambdas wrote or where the transform ended up.
 * The lambdas capture locals by reference, so a tween that is still live must not be stepped once
 * those locals are gone. Frame lengths are picked so that the elapsed time lands on a point whose
 * value can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/SimpleTween.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace eng {
namespace {

// GoogleTest builds a new fixture for each test, so every test here steps its own World from the
// start.
class Tweening : public ::testing::Test {
protected:
    World world;
};

TEST(TweenEase, ShapesAtTheMiddle) {
    // The expected values follow from the curves: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // and InCirc at 0.5 is 1 - sqrt(0.75) = 0.1339746. OutBack passes 1 on its way, hence 1.0877
    // at the middle, but must still end on exactly 1.
    struct Row {
        Ease ease;
        float at, expected;
    } rows[] = {
        {Ease::Linear, 0.5f, 0.5f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InCirc, 0.5f, 0.1339746f},  {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::OutBack, 1.0f, 1.0f},
        {Ease::InCirc, 0.0f, 0.0f},
    };
    for (const Row& r : rows) EXPECT_NEAR(EaseEvaluate(r.ease, r.at), r.expected, 1e-5f) << int(r.ease) << " at " << r.at;
}

TEST_F(Tweening, DefaultEaseIsOutQuadAndATweenMovesFromItsFirstFrame) {
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    // Five frames of 0.1 s are half the duration, where OutQuad gives 1 - 0.5 * 0.5 = 0.75. Had
    // the first frame only started the tween, v would show the value for 0.4 s, which is 0.64.
    world.RunFrames(5, 0.1);
    EXPECT_NEAR(v, 0.75f, 1e-5f);
    world.RunFrames(5, 0.1);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(Tweens::Count(), 0);
}

// The win pause's shape: a sequence of tweens and callbacks whose own updates may change the time
// scale. Callback times are pinned on the clock the sequence runs on.
TEST_F(Tweening, SequenceTimelineUnderTimeScale) {
    struct Row {
        float timeScale;
        bool unscaled;
        bool runs;
    } rows[] = {{1.0f, false, true}, {0.2f, false, true}, {0.0f, false, false}, {0.0f, true, true}};
    for (const Row& r : rows) {
        World w;
        Time::SetTimeScale(r.timeScale);
        std::vector<std::pair<std::string, double>> log;
        auto clockNow = [&] { return r.unscaled ? w.clock().unscaledTime : w.clock().time; };
        float a = 0, b = 0, c = 0, cAtA = 0;
        // The timeline: a runs 0 to 1 s and c joins it from 0 to 0.5 s. Callback A sits at 1 s,
        // and b is inserted at 0.5 s and runs to 1.5 s, which moves the end of the sequence. The
        // interval then covers 1.5 to 2 s, so B lands at 2 s, as does the end.
        Sequence s = Tweens::Sequence();
        s.Append(Tweens::Float(0, 1, 1.0f, [&](float x) { a = x; }).SetEase(Ease::Linear))
            .Join(Tweens::Float(5, 6, 0.5f, [&](float x) { c = x; }))
            .AppendCallback([&] {
                cAtA = c;
                log.push_back({"A", clockNow()});
            })
            .Insert(0.5f, Tweens::Float(0, 2, 1.0f, [&](float x) { b = x; }).SetEase(Ease::Linear))
            .AppendInterval(0.5f)
            .AppendCallback([&] { log.push_back({"B", clockNow()}); });
        s.OnComplete([&] { log.push_back({"done", clockNow()}); }).SetUpdate(r.unscaled);
        EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
        const double realDt = 0.05;
        // At most 400 frames. At scale 0.2 a frame adds 0.01 s of game time, so the 2 s sequence
        // needs about 200 of them; at scale 0 the loop runs out with nothing logged.
        for (int i = 0; i < 20 / 0.05 && log.size() < 3; ++i) w.Frame(realDt);
        if (!r.runs) {
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(a, 0.0f);
            EXPECT_TRUE(s.IsActive());
            continue;
        }
        // A callback fires in the first frame that reaches its time, so it may be late by up to
        // one step of the clock in use, but not early.
        const double step = r.unscaled ? realDt : realDt * r.timeScale;
        ASSERT_EQ(log.size(), 3u) << r.timeScale;
        EXPECT_EQ(log[0].first, "A");
        EXPECT_NEAR(log[0].second, 1.0, step + 1e-6);
        EXPECT_GE(log[0].second, 1.0 - 1e-5);
        EXPECT_EQ(log[1].first, "B");
        EXPECT_NEAR(log[1].second, 2.0, step + 1e-6);
        EXPECT_EQ(log[2].first, "done");
        // Compared exactly: B and the completion must come in the same frame, with B first.
        EXPECT_EQ(log[2].second, log[1].second);
        EXPECT_FLOAT_EQ(a, 1.0f);
        EXPECT_FLOAT_EQ(b, 2.0f);
        EXPECT_FLOAT_EQ(cAtA, 6.0f);  // joined at the start, done by half time
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(Tweening, CallbackChangingTheTimeScaleSlowsTheRestOfItsSequence) {
    float scale = 1;
    Sequence s = Tweens::Sequence();
    // The tween durations count in game time, which these updates slow down: 0.2 + 0.3 + 0.5 adds
    // up to 1 s of game time, however long that takes in real time.
    s.Append(Tweens::To([&] { return scale; }, [&](float v) { scale = v; }, 0.2f, 0.2f)
                 .OnUpdate([&] { Time::SetTimeScale(scale); }))
        .Append(Tweens::To([&] { return scale; }, [&](float v) { scale = v; }, 1.0f, 0.3f)
                    .OnUpdate([&] { Time::SetTimeScale(scale); }))
        .AppendInterval(0.5f);
    // Stays at -1 if the sequence does not finish within the 4 s of real time below, which fails
    // the check on doneAt.
    double doneAt = -1, doneReal = -1;
    s.OnComplete([&] {
        doneAt = world.clock().time;
        doneReal = world.clock().unscaledTime;
    });
    world.RunFrames(400, 0.01);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_NEAR(doneAt, 1.0, 0.0101);  // one second of game time
    EXPECT_GT(doneReal, 1.5);          // which took longer in real time
}

TEST_F(Tweening, KillAllOfOneFrontEndLeavesTheOther) {
    auto* go = GameObject::Create("box");
    float a = 0;
    Tweens::Float(0, 1, 1.0f, [&](float x) { a = x; });
    SimpleTween::move(go, {10, 0, 0}, 1.0f);
    world.RunFrames(2, 0.1);
    SimpleTween::cancelAll();
    EXPECT_EQ(SimpleTween::count(), 0);
    EXPECT_EQ(Tweens::Count(), 1);
    float xAfterCancel = go->transform()->position().x;
    world.RunFrames(3, 0.1);
    EXPECT_FLOAT_EQ(go->transform()->position().x, xAfterCancel);
    // After two frames a was 0.36. It can pass 0.5 only if the Float tween kept running after
    // cancelAll.
    EXPECT_GT(a, 0.5f);

    SimpleTween::scale(go, {2, 2, 2}, 1.0f);
    Tweens::KillAll();
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_EQ(SimpleTween::count(), 1);
    world.RunFrames(10, 0.1);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f);
}

TEST_F(Tweening, TargetInactiveKeepsRunningTargetDestroyedDies) {
    auto* go = GameObject::Create("bar");
    go->SetActive(false);
    int updates = 0, completes = 0;
    Tweens::Move(go->transform(), {0, 5, 0}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
    SimpleTween::value(go, 0, 1, 1.0f).setOnUpdate([&](float) { ++updates; }).setOnComplete([&] { ++completes; });
    world.RunFrames(5, 0.1);
    // Two tweens, one from each front end, updated in five frames: 10 calls although the object is
    // inactive.
    EXPECT_EQ(updates, 10);
    EXPECT_NEAR(go->transform()->position().y, 2.5f, 1e-4f);

    Object::Destroy(go);
    world.Frame(0.1);  // destroyed at this frame's end
    // Taken after the frame in which the object goes, since Destroy takes effect at the end of
    // that frame and updates may still arrive in it.
    int before = updates;
    // Enough time to pass both durations, so a surviving tween would have completed and raised the
    // counter.
    world.RunFrames(10, 0.1);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::Count() + SimpleTween::count(), 0);
}

TEST_F(Tweening, ZeroDurationEndsAtTheNextUpdateNegativeIsLogged) {
    LogCapture logs;
    auto* go = GameObject::Create("zero");
    int completes = 0;
    Tweens::Scale(go->transform(), 3.0f, 0.0f).OnComplete([&] { ++completes; });
    // Creating the tween leaves the target alone. The value is applied by the next update, and a
    // frame of zero length is enough for that.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    world.Frame(0.0);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 3.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(logs.CountLevel(LogLevel::Warning), 0);

    // A negative duration logs a message that names the object, and the tween still reaches its
    // end value at the next frame.
    Tweens::LocalMove(go->transform(), {1, 2, 3}, -1.0f);
    EXPECT_TRUE(logs.Contains("'zero'"));
    world.Frame(0.1);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(Tweening, LoopsYoyoAndDelay) {
    // Starts outside the tween's range of 0 to 1, so that a write during the delay would show.
    float v = -1;
    int completes = 0;
    Tween t = Tweens::Float(0, 1, 1.0f, [&](float x) { v = x; })
                  .SetEase(Ease::Linear)
                  .SetLoops(2, LoopType::Yoyo)
                  .SetDelay(0.5f)
                  .OnComplete([&] { ++completes; });
    world.RunFrames(4, 0.1);
    EXPECT_EQ(v, -1.0f);  // still in its delay
    world.RunFrames(11, 0.1);  // 1.5 s: 1.0 s into the loops
    EXPECT_NEAR(v, 1.0f, 1e-4f);
    // Now 1.5 s into the loops: the second loop runs backwards and is halfway from 1 to 0.
    world.RunFrames(5, 0.1);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    world.RunFrames(5, 0.1);
    EXPECT_NEAR(v, 0.0f, 1e-4f);
    // Completion is reported once for the whole run, not once per loop.
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, KillByHandleTargetAndId) {
    auto* go = GameObject::Create("k");
    int completes = 0;
    Tweens::Move(go->transform(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    Tween b = Tweens::Float(0, 1, 1.0f, nullptr).SetId("fill");
    Tween c = Tweens::Float(0, 1, 1.0f, nullptr).SetId(7);
    Tween d = Tweens::Float(0, 1, 1.0f, nullptr);
    world.Frame(0.1);
    // The true asks for completion: the move jumps to its end value and its OnComplete runs,
    // although only 0.1 s has passed. The return value is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(go->transform(), true), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(go->transform()->position().x, 4.0f);
    EXPECT_EQ(Tweens::KillById("fill"), 1);
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    EXPECT_TRUE(d.IsActive());
    d.Kill();
    EXPECT_FALSE(d.IsActive());
    d.SetEase(Ease::InQuad).Kill();  // a dead handle does nothing
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(Tweening, ShakeStaysWithinStrengthAndReturnsToRest) {
    // A fixed seed makes the shake the same in every run.
    Random::InitState(42);
    auto* go = GameObject::Create("cam");
    go->transform()->SetLocalPosition({1, 1, 1});
    go->transform()->SetLocalEulerAngles({0, 90, 0});
    Tweens::ShakePosition(go->transform(), 0.5f, Vector3(0.3f, 0.3f, 0.0f), 10, 90, true);
    Tweens::ShakeRotation(go->transform(), 1.0f, Vector3(10, 10, 10), 5, 0, true);
    float maxOff = 0;
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        world.Frame(1.0 / 60);
        Vector3 off = go->transform()->localPosition() - Vector3(1, 1, 1);
        maxOff = std::max(maxOff, off.magnitude());
        EXPECT_NEAR(off.z, 0.0f, 1e-6f);
        moved |= off.magnitude() > 0.01f;
    }
    EXPECT_TRUE(moved);
    // With strength 0.3 on x and y the furthest offset is the diagonal, 0.3 * sqrt(2); the factor
    // is rounded up slightly.
    EXPECT_LE(maxOff, 0.3f * 1.4143f);
    // 110 frames in all, about 1.8 s, which is past the end of both shakes.
    world.RunFrames(60, 1.0 / 60);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 1, 1));
    EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(Tweening, LocalRotateTakesTheShortWayInFastMode) {
    auto* go = GameObject::Create("pod");
    // From 350 to 10 the short way is 20 degrees forward through 360, so halfway is 0. The long
    // way back would be at 180 by then.
    go->transform()->SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(go->transform(), {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    world.RunFrames(5, 0.1);
    // Rounding may put the angle just above 0 or just below 360. A reading such as 359.9999 is
    // compared with 360 instead of 0.
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 0.0f + (go->transform()->localEulerAngles().y > 180 ? 360 : 0),
                1e-3f);
    world.RunFrames(5, 0.1);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace eng
