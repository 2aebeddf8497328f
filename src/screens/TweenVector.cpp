/*
 * Blends three numbers at once along a straight line by the base's eased progress. Both Begin
 * forms go through BeginRun, which either rewinds the run or, for a SingleAndSwitch tween still
 * playing, turns it round. Completed ends on endVector exactly.
 */
#include "screens/TweenVector.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(TweenVector, k) {
    k.Base("TweenBase");
    k.Field("startingVector", &TweenVector::startingVector);
    k.Field("endVector", &TweenVector::endVector);
}

namespace {
// Shortest text that reads back as the same float ("0.3").
std::string Number(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

void TweenVector::Update() {
    TweenBase::Update();
    if (!Moving()) return;
    const float e = Eased();
    vector3Results = startingVector + (endVector - startingVector) * e;
}

void TweenVector::Begin() { BeginRun(true); }

void TweenVector::Begin(const eng::Vector3& start, const eng::Vector3& end) {
    // BeginRun comes first because its switch may swap the stored endpoints; the new ones set
    // afterwards keep their order.
    BeginRun(false);
    startingVector = start;
    endVector = end;
}

void TweenVector::BeginRun(bool logSwitch) {
    if (isPlaying && myTweenType == playStyles::SingleAndSwitch) {
        if (logSwitch)
            eng::Log::Info("I was " + Number(percentComplete) + "% complete. After switching I will be " +
                           Number(std::abs(percentComplete - 1.0f)) + " % complete");
        MirrorAndSwitch();
    } else {
        percentComplete = 0;
        isDone = false;
        timer = 0;
    }
    isPlaying = true;
}

void TweenVector::SwitchTargets() { std::swap(startingVector, endVector); }

void TweenVector::Completed() {
    // The base runs first, so endVector is read as the base leaves it.
    TweenBase::Completed();
    vector3Results = endVector;
}

}  // namespace tg
