/*
 * Steps tween components through frames of known length and compares their progress, results and
 * target components with values worked out by hand. Begin arms a run, world.Frame moves its timer
 * on and turns progress into an eased result, and the alpha, colour and transform tweens pass that
 * result to components of their own object. The play style decides what follows the end of a leg:
 * stop, swap the endpoints or start over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "screens/TweenAlpha.h"
#include "screens/TweenColor.h"
#include "screens/TweenSequence.h"
#include "screens/TweenTransforms.h"
#include "screens/TweenValue.h"

namespace tg {
namespace {

using Style = TweenBase::playStyles;

class TweenTest : public ::testing::Test {
protected:
    // The time scale is global and outlives the world; left at 0 by one test, it would freeze the
    // scaled tweens of the next.
    ~TweenTest() override { eng::Time::SetTimeScale(1.0f); }

    // Puts a new tween on an object of its own without starting it; the test still has to call
    // Begin. Endpoints keep their defaults, which for TweenValue run from 1 to 0.
    template <class T> T* Make(Style style = Style::Single, float delay = 0, float duration = 0.4f) {
        auto* t = eng::GameObject::Create("Tween")->AddComponent<T>();
        t->myTweenType = style;
        t->delay = delay;
        t->duration = duration;
        return t;
    }
    // The tally goes to events, and the subscription lasts over later Begin calls.
    int Count(TweenBase* t) {
        t->SubscribeCompleted([this] { ++events; });
        return 0;
    }

    eng::LogCapture log;
    eng::World world;
    int events = 0;
};

// Delay and duration make 0.6 s, six frames. In the third the value comes from progress 0.25,
// eased to 3 * 0.0625 - 2 * 0.015625 = 0.15625, so 1 - 0.15625 = 0.84375, while percentComplete
// already reads 0.5. At the end the event precedes the last write: the handler still finds
// 0.15625, the result for progress 0.75.
TEST_F(TweenTest, SingleRunWaitsItsDelayAndRaisesOnceBeforeTheFinalWrite) {
    auto* t = Make<TweenValue>(Style::Single, 0.2f, 0.4f);
    float seenAtEvent = -1;
    t->SubscribeCompleted([&] {
        ++events;
        seenAtEvent = t->value;
    });
    t->Begin();
    world.Frame(0.1);
    world.Frame(0.1);
    EXPECT_FLOAT_EQ(t->value, 0.0f) << "nothing moves during the delay";
    world.Frame(0.1);
    EXPECT_NEAR(t->percentComplete, 0.5f, 1e-5f);
    EXPECT_NEAR(t->value, 0.84375f, 1e-4f) << "a quarter of the way from 1 towards 0";
    world.RunFrames(2, 0.1);
    EXPECT_TRUE(t->isPlaying);
    world.Frame(0.1);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(t->isPlaying);
    EXPECT_TRUE(t->isDone);
    EXPECT_FLOAT_EQ(t->percentComplete, 1.0f);
    EXPECT_FLOAT_EQ(t->value, 0.0f);
    EXPECT_NEAR(seenAtEvent, 1.0f - 0.84375f, 1e-4f) << "the handler sees the last frame's result";
    world.RunFrames(5, 0.1);
    EXPECT_EQ(events, 1);
}

// The curve is 3t^2 - 2t^3: a quarter of the time gives 0.15625 of the way, half gives 0.5.
TEST_F(TweenTest, DefaultCurveIsSmoothStep) {
    auto* t = Make<TweenValue>(Style::Single, 0, 1.0f);
    t->Begin(0, 100);
    world.Frame(0.25);
    EXPECT_NEAR(t->value, 15.625f, 1e-3f);
    world.Frame(0.25);
    EXPECT_NEAR(t->value, 50.0f, 1e-3f);
}

// Dividing the timer by a duration of 0 could give NaN, and a looping tween would have no leg to
// run. Zero and negative durations must both land on the end vector within one frame.
TEST_F(TweenTest, ZeroDurationEndsAtOnceWithoutNaN) {
    for (float duration : {0.0f, -1.0f}) {
        auto* t = Make<TweenVector>(Style::Looping, 0, duration);
        t->Begin(eng::Vector3(1, 1, 1), eng::Vector3(2, 3, 4));
        world.Frame(0.1);
        EXPECT_FALSE(std::isnan(t->percentComplete));
        EXPECT_FALSE(std::isnan(t->vector3Results.x));
        EXPECT_EQ(t->vector3Results, eng::Vector3(2, 3, 4)) << duration;
    }
}

// Scale 0 stops the scaled timer, while three real frames bring the other to 0.3 of its 0.4 s:
// progress 0.75, value about 0.156.
TEST_F(TweenTest, IgnoreTimeScaleKeepsMovingWhilePaused) {
    auto* scaled = Make<TweenValue>();
    auto* unscaled = Make<TweenValue>();
    unscaled->IgnoreTimeScale = true;
    scaled->Begin();
    unscaled->Begin();
    eng::Time::SetTimeScale(0.0f);
    world.RunFrames(3, 0.1);
    EXPECT_FLOAT_EQ(scaled->timer, 0.0f);
    EXPECT_NEAR(unscaled->timer, 0.3f, 1e-5f);
    EXPECT_LT(unscaled->value, 0.5f);
}

// A leg takes four frames and raises one event. The first leg swaps the endpoints and plays on;
// the second ends the run and puts pingPongCount back to 0.
TEST_F(TweenTest, PingPongOnceGoesThereAndBackThenStops) {
    auto* t = Make<TweenValue>(Style::PingPongOnce, 0, 0.4f);
    Count(t);
    t->Begin();
    world.RunFrames(4, 0.1);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(t->isPlaying);
    EXPECT_FLOAT_EQ(t->startValue, 0.0f) << "the second leg runs back";
    world.RunFrames(4, 0.1);
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(t->isPlaying);
    EXPECT_FLOAT_EQ(t->pingPongCount, 0.0f);
    EXPECT_FLOAT_EQ(t->value, 1.0f) << "ends where it began";

    // Stop counts as a leg; only a run that ends after its second leg clears the count.
    t->Begin();
    world.Frame(0.1);
    t->Stop();
    EXPECT_FLOAT_EQ(t->pingPongCount, 1.0f);
    EXPECT_EQ(events, 3);
}

// Six frames hold three legs of 0.2 s. The ping-pong start goes 1, 0, 1, 0, while looping starts
// over with its endpoints untouched.
TEST_F(TweenTest, PingPongAndLoopingKeepPlaying) {
    auto* pp = Make<TweenValue>(Style::PingPong, 0, 0.2f);
    auto* loop = Make<TweenValue>(Style::Looping, 0, 0.2f);
    pp->Begin();
    loop->Begin();
    world.RunFrames(6, 0.1);
    EXPECT_TRUE(pp->isPlaying);
    EXPECT_TRUE(loop->isPlaying);
    EXPECT_FLOAT_EQ(pp->startValue, 0.0f) << "three legs swap the endpoints an odd number of times";
    EXPECT_FLOAT_EQ(loop->startValue, 1.0f);
}

// A second Begin in mid-run swaps the endpoints and mirrors progress, 1 - 0.3 = 0.7. As the curve
// is symmetric, 0.7 on the way back is the same value as 0.3 on the way out, so nothing jumps.
TEST_F(TweenTest, ReBeginOfSingleAndSwitchMirrorsWhereItStands) {
    auto* v = Make<TweenValue>(Style::SingleAndSwitch, 0, 1.0f);
    v->Begin();
    world.Frame(0.3);
    v->Begin();
    EXPECT_NEAR(v->percentComplete, 0.7f, 1e-5f);
    EXPECT_NEAR(v->timer, 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(v->startValue, 0.0f);
    EXPECT_FLOAT_EQ(v->endValue, 1.0f);

    // A finished SingleAndSwitch run stops with its endpoints swapped.
    auto* once = Make<TweenValue>(Style::SingleAndSwitch, 0, 0.2f);
    once->Begin();
    // The run is over after two frames; the third shows that it does not start back on its own.
    // Progress is left at 0, not at 1 as after a Single run.
    world.RunFrames(3, 0.1);
    EXPECT_FALSE(once->isPlaying);
    EXPECT_FLOAT_EQ(once->value, 0.0f);
    EXPECT_FLOAT_EQ(once->startValue, 0.0f);
    EXPECT_FLOAT_EQ(once->percentComplete, 0.0f);
}

// Begin without arguments turns the run round, so the old start becomes the end, and logs this.
// Begin with endpoints takes them as given, neither swapped nor logged.
TEST_F(TweenTest, VectorReBeginLogsTheSwitchOnlyWithoutNewEndpoints) {
    auto* t = Make<TweenVector>(Style::SingleAndSwitch, 0, 1.0f);
    t->Begin(eng::Vector3(0, 0, 0), eng::Vector3(10, 0, 0));
    world.Frame(0.3);
    t->Begin();
    EXPECT_TRUE(log.Contains("I was 0.3% complete. After switching I will be 0.7 % complete"));
    EXPECT_EQ(t->endVector, eng::Vector3(0, 0, 0));
    const int lines = log.Count("I was");
    t->Begin(eng::Vector3(5, 0, 0), eng::Vector3(6, 0, 0));
    EXPECT_EQ(log.Count("I was"), lines);
    EXPECT_EQ(t->startingVector, eng::Vector3(5, 0, 0));
}

// An untouched TweenValue holds 0, so a value strictly between 0 and 1 proves that it moved during
// its 0.5 s delay.
TEST_F(TweenTest, BeginInstantlySkipsTheDelayOfValueButNotOfVectorTweens) {
    auto* v = Make<TweenValue>(Style::Single, 0.5f, 0.5f);
    auto* vec = Make<TweenVector>(Style::Single, 0.5f, 0.5f);
    vec->endVector = eng::Vector3(1, 1, 1);
    v->BeginInstantly();
    vec->BeginInstantly();
    world.Frame(0.1);
    EXPECT_LT(v->value, 1.0f);
    EXPECT_GT(v->value, 0.0f);
    EXPECT_EQ(vec->vector3Results, eng::Vector3(0, 0, 0));
    EXPECT_FALSE(vec->delayOver);
}

// The tween is added last, so its possible targets are there when it looks for them. A group takes
// the fade in place of an image but together with a text; with neither group nor graphic, the
// material's colour gets it.
TEST_F(TweenTest, AlphaTargetsFollowTheObjectsComponents) {
    auto withGroupAndImage = eng::GameObject::Create("A");
    auto* image = withGroupAndImage->AddComponent<eng::Image>();
    auto* group = withGroupAndImage->AddComponent<eng::CanvasGroup>();
    auto* a = withGroupAndImage->AddComponent<TweenAlpha>();

    auto withGroupAndText = eng::GameObject::Create("B");
    auto* group2 = withGroupAndText->AddComponent<eng::CanvasGroup>();
    auto* text = withGroupAndText->AddComponent<eng::Text>();
    auto* b = withGroupAndText->AddComponent<TweenAlpha>();

    auto rendered = eng::GameObject::Create("C");
    auto* renderer = rendered->AddComponent<eng::MeshRenderer>();
    renderer->SetMaterial(std::make_shared<eng::Material>());
    auto* c = rendered->AddComponent<TweenAlpha>();

    for (TweenAlpha* t : {a, b, c}) t->Begin(1.0f, 0.25f);
    world.RunFrames(5, 0.1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "the group carries the fade";
    EXPECT_FLOAT_EQ(group2->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(text->color.a, 0.25f);
    EXPECT_FLOAT_EQ(renderer->material()->color().a, 0.25f);
    EXPECT_FALSE(a->renderAlpha);
}

// Going straight from 350 to 10 degrees would turn through 340; Begin rewrites the start to -10,
// which leaves 20. Half the time is half the way on the curve, hence 0 degrees.
TEST_F(TweenTest, RotationTakesTheShortWay) {
    auto* go = eng::GameObject::Create("R");
    auto* t = go->AddComponent<TweenTransforms>();
    t->TweenTransformProperty = TweenTransforms::TransformTypes::LocalRotation;
    t->duration = 1.0f;
    t->startingVector = eng::Vector3(0, 350, 0);
    t->endVector = eng::Vector3(0, 10, 0);
    t->Begin();
    EXPECT_FLOAT_EQ(t->startingVector.y, -10.0f);
    world.RunFrames(2, 0.25);
    EXPECT_NEAR(t->vector3Results.y, 0.0f, 1e-4f);

    t->ignoreRebalance = true;
    t->startingVector = eng::Vector3(0, 350, 0);
    t->RebalanceRotations();  // the operation itself always rebalances
    EXPECT_FLOAT_EQ(t->startingVector.y, -10.0f);
}

// The first run starts from its own 1.5, as the scale below 1.5 after 0.2 s shows. By its end the
// default 2 has replaced the starting vector, and a later change to 3 is not picked up.
TEST_F(TweenTest, TransformCompletesOnItsEndAndAdoptsTheDefaultVectorOnce) {
    auto* go = eng::GameObject::Create("Icon");
    auto* t = go->AddComponent<TweenTransforms>();
    t->TweenTransformProperty = TweenTransforms::TransformTypes::Scale;
    t->startingVector = eng::Vector3(1.5f, 1.5f, 1.5f);
    t->endVector = eng::Vector3(1, 1, 1);
    t->useDefaultVector = true;
    t->defaultVector = eng::Vector3(2, 2, 2);
    t->Begin();
    world.Frame(0.2);
    EXPECT_GT(go->transform()->localScale().x, 1.0f);
    EXPECT_LT(go->transform()->localScale().x, 1.5f);
    world.Frame(0.3);
    EXPECT_EQ(go->transform()->localScale(), eng::Vector3(1, 1, 1));
    EXPECT_EQ(t->startingVector, eng::Vector3(2, 2, 2));
    t->defaultVector = eng::Vector3(3, 3, 3);
    t->Begin();
    world.Frame(0.5);
    EXPECT_EQ(t->startingVector, eng::Vector3(2, 2, 2)) << "only once";

    // The copy must read the current scale, 4, before the set writes the starting vector, 2, over
    // it; the other way round endVector would become 2. Both fields return to None, so a command
    // acts once.
    t->CopyTransformTo = TweenTransforms::CopyTransforms::EndingVector;
    t->SetTransformTo = TweenTransforms::SetTransforms::StartingVector;
    go->transform()->SetLocalScale(eng::Vector3(4, 4, 4));
    t->ApplyAuthoringCommands();
    EXPECT_EQ(t->endVector, eng::Vector3(4, 4, 4));
    EXPECT_EQ(go->transform()->localScale(), eng::Vector3(2, 2, 2));
    EXPECT_EQ(t->CopyTransformTo, TweenTransforms::CopyTransforms::None);
    EXPECT_EQ(t->SetTransformTo, TweenTransforms::SetTransforms::None);
}

// The last frame sets colorResults to the end colour but leaves the image as the frame before
// painted it, unlike a transform tween, which writes its exact end.
TEST_F(TweenTest, ColorTargetsKeepTheLastFrameAfterASingleRun) {
    auto* go = eng::GameObject::Create("C");
    auto* image = go->AddComponent<eng::Image>();
    auto* t = go->AddComponent<TweenColor>();
    t->duration = 0.4f;
    t->Begin(eng::Color(0, 0, 0, 1), eng::Color(1, 1, 1, 1));
    world.RunFrames(3, 0.1);
    const float last = image->color.r;
    EXPECT_GT(last, 0.5f);
    world.Frame(0.1);
    EXPECT_FALSE(t->isPlaying);
    EXPECT_EQ(t->colorResults, eng::Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(image->color.r, last);
}

TEST_F(TweenTest, SequenceActsOnPresentMembersInOrder) {
    auto* seqGo = eng::GameObject::Create("Seq");
    auto* seq = seqGo->AddComponent<TweenSequence>();
    EXPECT_FLOAT_EQ(seq->GetLongestTween()->duration, 0.4f) << "the shared default";
    auto* a = Make<TweenValue>(Style::Single, 0, 0.3f);
    auto* b = Make<TweenValue>(Style::Single, 0, 0.9f);
    auto* c = Make<TweenValue>(Style::Single, 0, 0.9f);
    auto* gone = Make<TweenValue>();
    seq->tweenSequence = {a, gone, b, c};
    eng::Object::DestroyImmediate(gone->gameObject());
    EXPECT_EQ(seq->GetLongestTween(), b);

    // A sequence that was never begun has nothing to resume, so its members stay idle until
    // BeginSequence.
    seq->ResetAndPlaySequence();
    world.Frame(0.1);
    EXPECT_FALSE(a->isPlaying) << "resume does not begin";
    seq->BeginSequence();
    world.Frame(0.1);
    EXPECT_TRUE(a->isPlaying && b->isPlaying && c->isPlaying);
    seq->StopSequence();
    EXPECT_TRUE(a->isDone && b->isDone && c->isDone);
}

}  // namespace
}  // namespace tg
