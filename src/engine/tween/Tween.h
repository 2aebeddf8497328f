#pragma once
// Handle to a tween of the Tweens front end. Setters chain and act on the running tween; on a
// dead handle (killed, completed, or its target destroyed) they do nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenEngine.h"

namespace eng {

class Object;

class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}

    uint64_t id() const { return id_; }
    // Alive: not killed, not completed, target (if any) not destroyed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime);  // true: runs on real time, ignoring the time scale
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& SetId(std::string id);
    Tween& SetId(int id) { return SetId(std::to_string(id)); }
    // Binds the tween's life to `target` (and makes it reachable by Tweens::Kill(target)).
    Tween& SetTarget(Object* target);

    // Stops it; with complete it first jumps to the end and fires its completion.
    void Kill(bool complete = false);

    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;

protected:
    TweenEntry* entry() const;
    uint64_t id_ = 0;
};

}  // namespace eng
