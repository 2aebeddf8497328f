#pragma once
// The second tween front end: small object tweens with their own cancel-all. Defaults: linear
// easing, scaled game time. Every tween is bound to its object: it keeps running while the
// object is inactive and dies with it. cancelAll() leaves the Tweens front end alone.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/math/Math.h"

namespace eng {

class GameObject;

class SimpleTween {
public:
    SimpleTween() = default;
    explicit SimpleTween(uint64_t id) : id_(id) {}

    // A value from `from` to `to`; setOnUpdate receives it on every update.
    static SimpleTween value(GameObject* obj, float from, float to, float time);
    // The object's canvas group alpha if it has one, else the colour alpha of its graphics.
    static SimpleTween alpha(GameObject* obj, float to, float time);
    // World Euler angles, each the shortest way.
    static SimpleTween rotate(GameObject* obj, Vector3 to, float time);
    static SimpleTween scale(GameObject* obj, Vector3 to, float time);  // local scale
    static SimpleTween move(GameObject* obj, Vector3 to, float time);   // world position
    static void cancelAll(bool callOnComplete = false);
    static int count();  // live tweens of this front end

    uint64_t id() const { return id_; }
    bool isActive() const;

    SimpleTween& setEase(Ease ease);
    SimpleTween& setDelay(float seconds);
    SimpleTween& setIgnoreTimeScale(bool on);
    SimpleTween& setOnUpdate(std::function<void(float)> fn);  // the current value (value tweens) or progress
    SimpleTween& setOnComplete(std::function<void()> fn);

private:
    uint64_t id_ = 0;
};

}  // namespace eng
