/*
 * Drives a list of tweens as one by sending the same call to each live member in list order.
 * Nothing is timed here: each tween runs by its own settings once called. ForEach passes over
 * empty references, and an empty list makes these calls do nothing.
 */
#include "screens/TweenSequence.h"

namespace tg {

TG_REGISTER_COMPONENT(TweenSequence, k) {
    k.Field("sequenceName", &TweenSequence::sequenceName);
    k.Field("testSequenceOnStart", &TweenSequence::testSequenceOnStart);
    k.Field("tweenSequence", &TweenSequence::tweenSequence);
    k.Method("BeginSequence", &TweenSequence::BeginSequence);
    k.Method("StopSequence", &TweenSequence::StopSequence);
    k.Method("ResetSequence", &TweenSequence::ResetSequence);
    k.Method("ResumeSequence", &TweenSequence::ResumeSequence);
    k.Method("ResetAndPlaySequence", &TweenSequence::ResetAndPlaySequence);
}

void TweenSequence::Start() {
    if (testSequenceOnStart) BeginSequence();
}

TweenBase* TweenSequence::GetLongestTween() const {
    // Never attached to an object and never freed: only its duration is read.
    static TweenBase* const fallback = new TweenBase();
    TweenBase* longest = fallback;
    // Only duration counts, not a member's delay. Durations of 0.3, 1 and 1 give the second tween.
    for (const auto& t : tweenSequence)
        if (t && t->duration > longest->duration) longest = t.get();
    return longest;
}

void TweenSequence::BeginSequence() {
    ForEach([](TweenBase& t) { t.Begin(); });
}
void TweenSequence::StopSequence() {
    ForEach([](TweenBase& t) { t.Stop(); });
}
void TweenSequence::ResetSequence() {
    ForEach([](TweenBase& t) { t.Reset(); });
}
void TweenSequence::ResumeSequence() {
    ForEach([](TweenBase& t) { t.Resume(); });
}
void TweenSequence::ResetAndPlaySequence() {
    // Two passes, so the last member is reset before the first one resumes.
    ResetSequence();
    ResumeSequence();
}

}  // namespace tg
