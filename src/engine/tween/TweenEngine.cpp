/*
 * Holds the tweens of both front ends and plays them frame by frame. Step hands the time delta to
 * Advance, which uses up the start delay and then lets Goto place the tween and run its callbacks.
 * For a sequence, Goto calls GotoSequence, which places the children through Goto again. Callbacks
 * may create or kill tweens during this, so killing only sets a flag and Compact frees the entries
 * after the pass.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ObjectPath.h"
#include "platform/Log.h"

namespace eng {
namespace {
// Calls a callback held in `slot` so that the callback may safely replace or clear it.
template <class Fn, class... A> void Fire(Fn& slot, A... args) {
    // While the callback runs its slot is empty, so firing the same slot again from inside does
    // nothing. A callback stored meanwhile is kept; otherwise the old one moves back for the next
    // call.
    if (!slot) return;
    Fn fn = std::move(slot);
    slot = nullptr;
    fn(args...);
    if (!slot) slot = std::move(fn);
}
}  // namespace

double TweenEntry::TotalDuration() const {
    // Infinity keeps Goto from ever finishing an endless tween. Below, 0 loops count as 1.
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(duration) * std::max(loops, 1);
}

TweenEngine& TweenEngine::Get() { return World::Current().Service<TweenEngine>(); }

TweenEntry& TweenEngine::Create(TweenFrontEnd frontEnd, float duration, Object* target) {
    auto e = std::make_unique<TweenEntry>();
    e->id = nextId_++;
    e->frontEnd = frontEnd;
    e->ease = frontEnd == TweenFrontEnd::Tweens ? Ease::OutQuad : Ease::Linear;
    // Written as a negated test so that NaN, which fails the comparison, is caught along with
    // negative values.
    if (!(duration >= 0)) {
        Log::Warning("tween on '" + (target ? ObjectPath(target) : std::string("no target")) +
                     "' has an invalid duration " + std::to_string(duration) + "; it ends at once");
        duration = 0;
    }
    e->duration = duration;
    if (target) {
        e->hasTarget = true;
        e->target = target;
    }
    TweenEntry& ref = *e;
    byId_[e->id] = e.get();
    entries_.push_back(std::move(e));
    return ref;
}

// Hides a killed entry that still waits for Compact, but still finds a completed one.
TweenEntry* TweenEngine::Find(uint64_t id) {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->killed ? nullptr : it->second;
}
const TweenEntry* TweenEngine::Find(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->killed ? nullptr : it->second;
}
bool TweenEngine::IsAlive(uint64_t id) const {
    const TweenEntry* e = Find(id);
    return e && !e->completed && !TargetGone(*e);
}

void TweenEngine::OnAfterUpdate() {
    const Clock& c = World::Current().clock();
    Step(c.deltaTime, c.unscaledDeltaTime);
}

void TweenEngine::Step(float scaledDelta, float unscaledDelta) {
    // Taking the count first is what leaves tweens added by callbacks for the next frame. Adding
    // one may move the pointers in the list, but not the entry behind `e`.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenEntry& e = *entries_[i];
        if (e.killed || e.completed || e.parent) continue;
        if (TargetGone(e)) {
            MarkKilled(e);
            continue;
        }
        Advance(e, e.unscaled ? unscaledDelta : scaledDelta);
        if (e.completed) dirty_ = true;
    }
    if (dirty_) Compact();
}

void TweenEngine::Advance(TweenEntry& e, double dt) {
    if (!e.begun) {
        if (e.delayElapsed + dt + kTimeEpsilon < e.delay) {
            e.delayElapsed += dt;
            return;
        }
        // Time left over after the delay goes into the tween: with a delay of 0.5, 0.4 elapsed and
        // a step of 0.3, it starts at 0.2.
        dt = std::max(0.0, e.delayElapsed + dt - e.delay);
        e.delayElapsed = e.delay;
        e.begun = true;
        Fire(e.onStart);
        if (e.killed) return;
    }
    Goto(e, e.position + dt);
}

void TweenEngine::Goto(TweenEntry& e, double pos) {
    if (e.killed) return;
    const double total = e.TotalDuration();
    bool finished = false;
    if (pos >= total - kTimeEpsilon) {
        pos = total;
        finished = true;
    }
    e.position = pos;
    int64_t loop = 0;
    double local = 0;
    const int lastLoop = std::max(e.loops, 1) - 1;
    if (e.duration <= 0) {
        loop = lastLoop;
    } else if (finished) {
        // At the end, floor would name a loop too many: 3 loops of 2 s end at 6, and 6 / 2 gives
        // loop 3. Before the end it is right: position 5 gives loop 2, local 1.
        loop = lastLoop;
        local = e.duration;
    } else {
        loop = static_cast<int64_t>(std::floor(pos / e.duration));
        local = pos - double(loop) * e.duration;
    }
    const bool wrapped = e.loopIndex >= 0 && loop != e.loopIndex;
    e.loopIndex = loop;
    const bool forward = e.loopType == LoopType::Restart || loop % 2 == 0;
    // A zero duration has no fraction and counts as 1. Odd yoyo loops then run backwards: a
    // quarter into loop 1 gives 0.75.
    float t = e.duration > 0 ? static_cast<float>(local / e.duration) : 1.0f;
    if (!forward) t = 1.0f - t;
    const float eased = EaseEvaluate(e.ease, t);
    // The eased progress is turned back into seconds, so a sequence's ease bends its whole
    // timeline.
    if (e.isSequence) GotoSequence(e, double(eased) * e.duration, forward, wrapped && e.loopType == LoopType::Restart);
    else Fire(e.apply, eased);
    if (e.killed || TargetGone(e)) return;
    Fire(e.onUpdate);
    if (e.killed || TargetGone(e)) return;
    if (finished && !e.completed) {
        e.completed = true;
        dirty_ = true;
        Fire(e.onComplete);
    }
}

void TweenEngine::GotoSequence(TweenEntry& seq, double local, bool forward, bool wrapped) {
    if (wrapped) {
        // A restarted loop rewinds children latest first, so the earliest start value wins.
        for (size_t i = seq.items.size(); i-- > 0;) {
            seq.items[i].fired = false;
            if (TweenEntry* c = Find(seq.items[i].tween)) {
                c->completed = false;
                if (c->begun) {
                    // Forgetting the loop index keeps the jump back to 0 from counting as a wrap
                    // in a child that is itself a sequence.
                    c->loopIndex = -1;
                    Goto(*c, 0);
                }
            }
        }
    }
    for (size_t i = 0; i < seq.items.size() && !seq.killed; ++i) {
        const double at = seq.items[i].at;
        if (!seq.items[i].tween) {
            if (forward && !seq.items[i].fired && local + kTimeEpsilon >= at) {
                seq.items[i].fired = true;
                auto fn = seq.items[i].callback;  // the callback may grow the list
                if (fn) fn();
            }
            continue;
        }
        TweenEntry* c = Find(seq.items[i].tween);
        if (!c) continue;
        if (TargetGone(*c)) {
            MarkKilled(*c);
            continue;
        }
        // A child's delay is served here and not by Advance. A child at 1 with a delay of 0.5 is
        // at 0.5 when the sequence is at 2.
        const double childLocal = local - at - c->delay;
        if (childLocal + kTimeEpsilon < 0) {
            // Playing backwards, a step can jump past the child's start, so the child is put at 0
            // once and then left alone.
            if (!forward && c->begun && c->position > 0) Goto(*c, 0);
            continue;
        }
        if (forward && c->completed) continue;
        if (!c->begun) {
            c->begun = true;
            Fire(c->onStart);
            if (c->killed) continue;
        }
        // A long step lands on the child's exact end: a 1 s child at 1 gets 1, not 1.5, when the
        // timeline jumps to 2.5.
        Goto(*c, std::clamp(childLocal, 0.0, c->TotalDuration()));
    }
}

// Runs no callbacks. Callback items carry tween id 0, which Find does not match because ids start
// at 1.
void TweenEngine::MarkKilled(TweenEntry& e) {
    if (e.killed) return;
    e.killed = true;
    dirty_ = true;
    for (auto& item : e.items)
        if (TweenEntry* c = Find(item.tween)) MarkKilled(*c);
}

void TweenEngine::Kill(uint64_t id, bool complete) {
    TweenEntry* e = Find(id);
    if (!e) return;
    if (complete && !e->completed && !TargetGone(*e)) {
        // Starting first lets onStart read the start values that the jump to the end blends from.
        if (!e->begun) {
            e->begun = true;
            Fire(e->onStart);
        }
        if (std::isfinite(e->TotalDuration())) {
            Goto(*e, e->TotalDuration());
        } else if (!e->killed) {
            // An endless tween has no end position, so it completes where it stands, without
            // another apply.
            e->completed = true;
            Fire(e->onComplete);
        }
    }
    MarkKilled(*e);
}

int TweenEngine::KillTarget(const Object* target, TweenFrontEnd frontEnd, bool complete) {
    if (!target) return 0;
    // Ids are gathered first because a callback run by Kill may add entries and invalidate a loop
    // over entries_.
    std::vector<uint64_t> ids;
    for (auto& e : entries_)
        if (!e->killed && !e->parent && e->frontEnd == frontEnd && e->hasTarget && e->target.get() == target)
            ids.push_back(e->id);
    for (uint64_t id : ids) Kill(id, complete);
    return static_cast<int>(ids.size());
}

int TweenEngine::KillById(const std::string& stringId, TweenFrontEnd frontEnd, bool complete) {
    std::vector<uint64_t> ids;
    for (auto& e : entries_)
        if (!e->killed && !e->parent && e->frontEnd == frontEnd && e->stringId == stringId) ids.push_back(e->id);
    for (uint64_t id : ids) Kill(id, complete);
    return static_cast<int>(ids.size());
}

int TweenEngine::KillAll(TweenFrontEnd frontEnd, bool complete) {
    std::vector<uint64_t> ids;
    for (auto& e : entries_)
        if (!e->killed && !e->completed && !e->parent && e->frontEnd == frontEnd) ids.push_back(e->id);
    for (uint64_t id : ids) Kill(id, complete);
    return static_cast<int>(ids.size());
}

bool TweenEngine::AddToSequence(uint64_t sequence, uint64_t child, double at) {
    TweenEntry* s = Find(sequence);
    TweenEntry* c = Find(child);
    if (!s || !s->isSequence || !c || c == s) return false;
    if (c->parent || c->begun) {
        Log::Warning("a tween that already runs or sits in a sequence cannot be added to another; ignored");
        return false;
    }
    if (c->loops < 0) {
        Log::Warning("an endless tween inside a sequence plays one loop");
        c->loops = 1;
    }
    c->parent = s->id;
    TweenEntry::Item item;
    item.at = std::max(0.0, at);
    item.length = c->delay + c->TotalDuration();
    item.tween = c->id;
    s->items.push_back(std::move(item));
    // A child at 1 with a delay of 0.5 and two 1 s loops extends the sequence to 3.5.
    s->duration = static_cast<float>(std::max<double>(s->duration, at + c->delay + c->TotalDuration()));
    return true;
}

void TweenEngine::AddCallback(uint64_t sequence, double at, std::function<void()> fn) {
    TweenEntry* s = Find(sequence);
    if (!s || !s->isSequence) return;
    TweenEntry::Item item;
    item.at = std::max(0.0, at);
    item.callback = std::move(fn);
    s->items.push_back(std::move(item));
    s->duration = static_cast<float>(std::max<double>(s->duration, at));
}

int TweenEngine::Count(TweenFrontEnd frontEnd) const {
    int n = 0;
    for (auto& e : entries_)
        n += !e->killed && !e->completed && !e->parent && e->frontEnd == frontEnd && !TargetGone(*e);
    return n;
}

int TweenEngine::Count() const { return Count(TweenFrontEnd::Tweens) + Count(TweenFrontEnd::Simple); }

void TweenEngine::Compact() {
    dirty_ = false;
    // Finished top-level tweens are killed here; finished children stay, since a restarted loop
    // rewinds them.
    for (auto& e : entries_)
        if (e->completed && !e->parent && !e->killed) MarkKilled(*e);
    dirty_ = false;
    // Children of dead sequences go with them.
    for (auto& e : entries_)
        if (!e->killed && e->parent) {
            auto it = byId_.find(e->parent);
            if (it == byId_.end() || it->second->killed) e->killed = true;
        }
    auto keep = std::remove_if(entries_.begin(), entries_.end(), [this](const std::unique_ptr<TweenEntry>& e) {
        if (!e->killed) return false;
        byId_.erase(e->id);
        return true;
    });
    entries_.erase(keep, entries_.end());
}

}  // namespace eng
