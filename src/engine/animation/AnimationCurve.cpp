/*
 * Builds keyframe curves, evaluates them and reads them from JSON. Evaluate finds its segment by
 * binary search, so the keys must be sorted by time: the constructor sorts them, and AddKey, which
 * the reader also uses, inserts in order. Code that edits the public key list directly has to keep
 * that order itself.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) {
    // Stable, so keys with equal times keep their given order, as they would when added one by
    // one.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so only the first value is kept.
    if (t0 == t1) return AnimationCurve{{t0, v0, 0, 0}};
    // With the slope as both inner tangents the cubic becomes a straight line: (0, 0) to (2, 6)
    // has slope 3 and gives 3 at time 1.
    float s = (v1 - v0) / (t1 - t0);
    return AnimationCurve{{t0, v0, 0, s}, {t1, v1, s, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{{t0, v0, 0, 0}};
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return AnimationCurve{{t0, v, 0, 0}, {t1, v, 0, 0}}; }

int AnimationCurve::AddKey(Keyframe k) {
    auto it = std::upper_bound(keys.begin(), keys.end(), k.time, [](float t, const Keyframe& x) { return t < x.time; });
    it = keys.insert(it, k);
    return static_cast<int>(it - keys.begin());
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    // The negated test also sends NaN here, keeping it out of the search.
    if (!(t > keys.front().time)) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Here t lies between the first and last times, so both neighbours exist. At a time shared by
    // several keys, the last of them starts the segment.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    const float dt = b.time - a.time;
    if (dt <= 0 || std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // s runs from 0 to 1 across the segment, and dt scales the per-second tangents to it. With
    // flat tangents, values 0 and 10 give 1.5625 at s = 0.25 and 5 at 0.5.
    const float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& out, FieldContext&) {
    if (!j.is_array()) return false;
    // Keys gather in a local curve, so a rejected entry leaves the caller's curve unchanged.
    AnimationCurve c;
    for (const auto& k : j) {
        Keyframe f;
        if (k.is_array()) {
            if (k.size() < 2 || k.size() > 4) return false;
            float v[4] = {0, 0, 0, 0};
            for (size_t i = 0; i < k.size(); ++i) {
                if (!k[i].is_number()) return false;
                v[i] = k[i].get<float>();
            }
            f = {v[0], v[1], v[2], v[3]};
        } else if (k.is_object()) {
            auto num = [&](const char* n, float& dst, bool required) {
                auto it = k.find(n);
                if (it == k.end()) return !required;
                if (!it->is_number()) return false;
                dst = it->get<float>();
                return true;
            };
            if (!num("time", f.time, true) || !num("value", f.value, true) || !num("inTangent", f.inTangent, false) ||
                !num("outTangent", f.outTangent, false))
                return false;
        } else {
            return false;
        }
        c.AddKey(f);
    }
    out = std::move(c);
    return true;
}

}  // namespace eng
