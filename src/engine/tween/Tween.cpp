/*
 * Implements the handle's setters and queries by looking the entry up by id on each call. No entry
 * pointer is kept in the handle, so a tween that has ended is simply not found: setters skip their
 * work and Duration and Elapsed return 0.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace eng {

TweenEntry* Tween::entry() const {
    if (!id_ || !World::HasCurrent()) return nullptr;
    TweenEngine* engine = World::Current().FindService<TweenEngine>();
    return engine ? engine->Find(id_) : nullptr;
}

bool Tween::IsActive() const {
    if (!id_ || !World::HasCurrent()) return false;
    TweenEngine* engine = World::Current().FindService<TweenEngine>();
    return engine && engine->IsAlive(id_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenEntry* e = entry()) e->ease = ease == Ease::Unset ? Ease::OutQuad : ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenEntry* e = entry()) {
        // Brings odd counts into range: 0 becomes 1, and anything below -1, such as -5, becomes -1
        // for endless.
        if (loops == 0 || loops < -1) loops = loops < 0 ? -1 : 1;
        if (e->parent && loops < 0) loops = 1;  // a sequence child cannot run forever
        e->loops = loops;
        e->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenEntry* e = entry()) e->delay = seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenEntry* e = entry()) e->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenEntry* e = entry()) e->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenEntry* e = entry()) e->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenEntry* e = entry()) e->stringId = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (TweenEntry* e = entry()) {
        // Null removes the binding. The flag is separate from the pointer so that having no target
        // can be told from having lost one.
        e->hasTarget = target != nullptr;
        e->target = target;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!id_ || !World::HasCurrent()) return;
    if (TweenEngine* engine = World::Current().FindService<TweenEngine>()) engine->Kill(id_, complete);
}

float Tween::Duration(bool includeLoops) const {
    TweenEntry* e = entry();
    if (!e) return 0;
    return includeLoops ? static_cast<float>(e->TotalDuration()) : e->duration;
}

float Tween::Elapsed(bool includeLoops) const {
    TweenEntry* e = entry();
    if (!e) return 0;
    // A zero duration must not reach fmod, which would return NaN.
    if (includeLoops || e->duration <= 0) return static_cast<float>(e->position);
    // Time within the current loop: position 2.5 with duration 1 gives 0.5, and exactly 2 gives 0,
    // not 1.
    return static_cast<float>(std::fmod(e->position, double(e->duration)));
}

}  // namespace eng
