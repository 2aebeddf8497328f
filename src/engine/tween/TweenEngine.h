#pragma once
// The one tween engine behind both front ends (Tweens/Tween/Sequence and SimpleTween).
//  - Runs in the after-update phase, before animators. A tween advances by the frame's scaled
//    delta, or the real delta when marked unscaled; one created during the pass starts next frame.
//  - A tween bound to a target keeps running while the target is inactive and dies, with no
//    further callback, once the target is destroyed.
//  - Every entry is tagged with its front end, so one front end's kill-all leaves the other's.
//  - A zero duration jumps to the end value and completes at the next update.
// Positions in a sequence and completion compare with a small tolerance (kTimeEpsilon) so that
// float frame deltas that sum to a time land on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

enum class TweenFrontEnd : uint8_t { Tweens, Simple };
enum class LoopType : uint8_t { Restart, Yoyo };

struct TweenEntry {
    uint64_t id = 0;
    TweenFrontEnd frontEnd = TweenFrontEnd::Tweens;
    float duration = 0;  // one loop, seconds
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::string stringId;
    float value = 0;  // the value a front end reports to update callbacks

    std::function<void()> onStart;     // the first time it begins (captures start values)
    std::function<void(float)> apply;  // eased progress of the current loop
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Sequences place child tweens and callbacks on their own timeline.
    struct Item {
        double at = 0;
        double length = 0;
        uint64_t tween = 0;  // 0: a callback
        std::function<void()> callback;
        bool fired = false;
    };
    bool isSequence = false;
    std::vector<Item> items;
    double appendCursor = 0;
    double lastAppendAt = 0;
    uint64_t parent = 0;  // inside a sequence: advanced by it, not by the engine

    // State.
    double delayElapsed = 0;
    double position = 0;  // seconds since it began, loops included, delay excluded
    int64_t loopIndex = -1;
    bool begun = false;
    bool completed = false;
    bool killed = false;

    double TotalDuration() const;  // infinity for endless loops
};

class TweenEngine : public WorldService {
public:
    static constexpr double kTimeEpsilon = 1e-5;

    static TweenEngine& Get();  // the current world's engine
    int Order() const override { return 100; }  // animators run at 200
    void OnAfterUpdate() override;

    // A negative duration is logged (with the target's path) and taken as 0. The target binds the
    // tween's lifetime.
    TweenEntry& Create(TweenFrontEnd frontEnd, float duration, Object* target = nullptr);
    TweenEntry* Find(uint64_t id);
    const TweenEntry* Find(uint64_t id) const;
    bool IsAlive(uint64_t id) const;

    // Kills one tween (a sequence with its children). With complete, it first jumps to its end
    // and fires its completion.
    void Kill(uint64_t id, bool complete = false);
    int KillTarget(const Object* target, TweenFrontEnd frontEnd, bool complete = false);
    int KillById(const std::string& stringId, TweenFrontEnd frontEnd, bool complete = false);
    int KillAll(TweenFrontEnd frontEnd, bool complete = false);

    // Moves `child` onto `sequence`'s timeline at `at`.
    bool AddToSequence(uint64_t sequence, uint64_t child, double at);
    void AddCallback(uint64_t sequence, double at, std::function<void()> fn);

    // Live top-level tweens of a front end (children of sequences not counted).
    int Count(TweenFrontEnd frontEnd) const;
    int Count() const;

    // Advances every tween as one frame would; the frame pass calls it.
    void Step(float scaledDelta, float unscaledDelta);

private:
    void Advance(TweenEntry& e, double dt);
    // Places `e` at `pos` seconds (loops included) and fires its callbacks.
    void Goto(TweenEntry& e, double pos);
    void GotoSequence(TweenEntry& seq, double local, bool forward, bool wrapped);
    bool TargetGone(const TweenEntry& e) const { return e.hasTarget && !e.target; }
    void MarkKilled(TweenEntry& e);
    void Compact();

    std::vector<std::unique_ptr<TweenEntry>> entries_;
    std::unordered_map<uint64_t, TweenEntry*> byId_;
    uint64_t nextId_ = 1;
    bool dirty_ = false;
};

}  // namespace eng
