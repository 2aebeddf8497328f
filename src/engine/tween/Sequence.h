#pragma once
// A tween made of tweens and callbacks placed on one timeline. Append puts an item at the end,
// Join at the start of the last appended item, Insert at a given time; callbacks fire when the
// timeline reaches their time. A tween placed in a sequence is advanced only by it.
#include <functional>

#include "engine/tween/Tween.h"

namespace eng {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(uint64_t id) : Tween(id) {}

    Sequence& Append(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
};

}  // namespace eng
