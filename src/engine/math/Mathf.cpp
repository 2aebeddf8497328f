/*
 * Picks extremes from float lists, converts floats to int with saturation, moves values toward a
 * target with a damped spring, and formats float lists as text. The spring's only state is
 * currentVelocity, which the caller must keep and pass back on each step. The angle variant only
 * adjusts the target before running that spring.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace detail {

std::string FormatFloats(const char* fmt, std::initializer_list<float> values) {
    std::string out = "(";
    char buf[64];
    bool first = true;
    for (float v : values) {
        if (!first) out += ", ";
        first = false;
        std::snprintf(buf, sizeof buf, fmt, static_cast<double>(v));
        out += buf;
    }
    out += ")";
    return out;
}

}  // namespace detail


namespace Mathf {

float Min(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : *std::min_element(values.begin(), values.end());
}
float Max(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : *std::max_element(values.begin(), values.end());
}

int ToIntSaturated(float integral) {
    if (std::isnan(integral)) return 0;
    // INT_MAX has no exact float, so the limit is 2^31 itself; -2^31 is exact and may be cast.
    if (integral >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (integral < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(integral);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // The limited gap replaces the target: current 0, target 100, maxSpeed 10, smoothTime 1 aim at
    // 10. originalTo keeps 100 for the overshoot test.
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {  // overshot
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    // From 350 to 10 the delta is 20, so the target becomes 370; the result isn't wrapped.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Mathf

}  // namespace eng
