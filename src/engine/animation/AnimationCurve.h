#pragma once
// A keyframed float curve as editors set them: cubic Hermite between keys using each key's in
// and out tangents (value per second); an infinite tangent holds the left key's value (a step).
// Before the first key and after the last the end values hold. No keys evaluates to 0.
#include <initializer_list>
#include <vector>

#include "engine/core/ComponentRegistry.h"

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // sorted by time

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float t) const;
    int AddKey(Keyframe k);  // keeps the order; returns its index
    int length() const { return static_cast<int>(keys.size()); }
};

// Scene files: [{"time", "value", "inTangent", "outTangent"}...] or [[time, value, in, out]...]
// (tangents may be left out).
template <> struct FieldCodec<AnimationCurve> {
    static bool Read(const nlohmann::json& j, AnimationCurve& out, FieldContext& ctx);
};

}  // namespace eng
