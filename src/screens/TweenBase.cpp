/*
 * Drives the clock and the play styles that concrete tweens build on. Update advances one timer
 * over the delay and the duration together, and EndOfRun decides whether the tween stops, repeats
 * or turns round. Derived classes supply Begin and SwitchTargets, read Eased() while Moving()
 * holds, and extend Completed to set their end value.
 */
#include "screens/TweenBase.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace tg {

TG_REGISTER_COMPONENT(TweenBase, k) {
    k.Field("MyTweenName", &TweenBase::MyTweenName);
    k.Field("myTweenType", &TweenBase::myTweenType);
    k.Field("myCurve", &TweenBase::myCurve);
    k.Field("delay", &TweenBase::delay);
    k.Field("duration", &TweenBase::duration);
    k.Field("IgnoreTimeScale", &TweenBase::IgnoreTimeScale);
    k.Field("playOnStart", &TweenBase::playOnStart);
    k.Method("Begin", &TweenBase::Begin);
    k.Method("BeginInstantly", &TweenBase::BeginInstantly);
    k.Method("Reset", &TweenBase::Reset);
    k.Method("Pause", &TweenBase::Pause);
    k.Method("Stop", &TweenBase::Stop);
    k.Method("Resume", &TweenBase::Resume);
}

void TweenBase::Start() {
    if (playOnStart) Begin();
}

void TweenBase::Update() {
    // Refreshed even while paused or idle, so changed timings count at once and MirrorAndSwitch
    // finds a current total.
    totalTime = duration + delay;
    if (paused || !isPlaying) return;
    timer += IgnoreTimeScale ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
    percentComplete = totalTime > 0 ? timer / totalTime : 1.0f;
    if (timer > delay) delayOver = true;
    if (timer < totalTime) return;
    EndOfRun();
}

void TweenBase::EndOfRun() {
    // Run before Completed, so a handler that calls Begin is not undone by isPlaying being cleared
    // afterwards.
    auto endAsSingle = [this] {
        isPlaying = false;
        delayOver = false;
        timer = 0;
        isDone = true;
        percentComplete = 1;
    };
    auto nextLeg = [this](bool swap) {
        timer = 0;
        // Completed comes before the swap, so a derived class still sees the end value of the leg
        // that has just finished.
        Completed();
        if (swap) SwitchTargets();
        if (delay > 0) delayOver = false;
    };
    switch (myTweenType) {
        case playStyles::Single:
            endAsSingle();
            Completed();
            break;
        case playStyles::PingPong:
            nextLeg(true);
            break;
        case playStyles::Looping:
            nextLeg(false);
            break;
        case playStyles::SingleAndSwitch:
            endAsSingle();
            Completed();
            SwitchTargets();
            // The progress is cleared again so that the next Begin plays the swapped targets from
            // the start.
            percentComplete = 0;
            isDone = false;
            timer = 0;
            break;
        case playStyles::PingPongOnce:
            if (pingPongCount >= 2) break;
            nextLeg(true);
            // Completed counts the legs: the first leaves 1 and play goes on, the second leaves 2
            // and ends it. The two swaps put the targets back in their first order.
            if (pingPongCount >= 2) {
                pingPongCount = 0;
                isPlaying = false;
                delayOver = false;
                isDone = true;
                percentComplete = 1;
                timer = 0;
            }
            break;
    }
}

void TweenBase::Completed() {
    if (myTweenType == playStyles::PingPongOnce) pingPongCount += 1;
    TweenCompleted.Raise();
}

void TweenBase::Stop() {
    isPlaying = false;
    timer = 0;
    isDone = true;
    percentComplete = 1;
    // Stopping also counts as completion, so TweenCompleted handlers run.
    Completed();
}

void TweenBase::BeginInstantly() {
    if (delay > 0) timer = delay;
    Begin();
}

void TweenBase::Reset() {
    percentComplete = 0;
    isDone = false;
    timer = 0;
}

void TweenBase::MirrorAndSwitch() {
    // Turns a running tween round without a jump. With no delay and a duration of 0.4, a timer of
    // 0.1 is 0.25 of the way; it becomes 0.75 and 0.3, leaving 0.1 for the way back.
    percentComplete = std::abs(percentComplete - 1.0f);
    timer = totalTime * percentComplete;
    SwitchTargets();
}

// Leaves the delay out, unlike percentComplete: with delay 1, duration 0.4 and timer 1.2 this
// gives 0.5. It is negative during the delay.
float TweenBase::Progress() const { return duration > 0 ? (timer - delay) / duration : 1.0f; }

// Clamping cuts off a curve that overshoots its ends.
float TweenBase::Eased() const { return eng::Mathf::Clamp01(myCurve.Evaluate(Progress())); }

}  // namespace tg
