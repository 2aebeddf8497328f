/*
 * Places tweens and callbacks on a sequence's timeline. Two marks in the sequence's entry steer
 * this: appendCursor, the end where the next item goes, and lastAppendAt, where Join starts. On a
 * dead handle the calls do nothing.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace eng {
namespace {
double Length(const TweenEntry* t) { return t ? t->delay + t->TotalDuration() : 0.0; }
}  // namespace

// The marks move only if the engine accepts the child. Appending 1 s and then 2 s leaves the
// cursor at 3 and lastAppendAt at 1; joining 3 s then moves the cursor to 4. Set a child's delay
// and loops first, since its length is measured here.
Sequence& Sequence::Append(const Tween& t) {
    TweenEntry* s = entry();
    if (!s) return *this;
    TweenEngine& engine = TweenEngine::Get();
    double at = s->appendCursor;
    if (engine.AddToSequence(s->id, t.id(), at)) {
        s->lastAppendAt = at;
        s->appendCursor = at + Length(engine.Find(t.id()));
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    TweenEntry* s = entry();
    if (!s) return *this;
    TweenEngine& engine = TweenEngine::Get();
    double at = s->lastAppendAt;
    if (engine.AddToSequence(s->id, t.id(), at)) s->appendCursor = std::max(s->appendCursor, at + Length(engine.Find(t.id())));
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    TweenEntry* s = entry();
    if (!s) return *this;
    TweenEngine& engine = TweenEngine::Get();
    if (engine.AddToSequence(s->id, t.id(), at))
        s->appendCursor = std::max(s->appendCursor, double(at) + Length(engine.Find(t.id())));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenEntry* s = entry();
    // Written this way round to refuse NaN too.
    if (!s || !(seconds > 0)) return *this;
    s->appendCursor += seconds;
    // Without this, a pause at the end would not count towards the sequence's length.
    s->duration = static_cast<float>(std::max<double>(s->duration, s->appendCursor));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    TweenEntry* s = entry();
    if (s) TweenEngine::Get().AddCallback(s->id, s->appendCursor, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    TweenEntry* s = entry();
    if (s) TweenEngine::Get().AddCallback(s->id, at, std::move(fn));
    return *this;
}

}  // namespace eng
