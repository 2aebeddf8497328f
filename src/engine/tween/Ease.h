#pragma once
// Easing shapes shared by both tween front ends. Evaluate maps a linear progress t in [0, 1] to
// the eased progress (0 at 0, 1 at 1; the back and elastic shapes overshoot in between).
#include <cstdint>

namespace eng {

enum class Ease : uint8_t {
    Unset,  // the front end's default (out-quad for Tweens, linear for SimpleTween)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float EaseEvaluate(Ease ease, float t);

}  // namespace eng
