#pragma once
// Scalar helpers (float unless noted). Trig functions take and return radians.
// Conventions for the whole math family: engine/math/Math.h.
#include <cassert>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// ---------------------------------------------------------------------------------------------
// Mathf: scalar helpers (float unless noted). Trig functions take and return radians.
// ---------------------------------------------------------------------------------------------
namespace Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (denormal), as in the usual engine convention. For tolerances use
// Approximately, not Epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline constexpr float Abs(float f) {
    return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f);
}
inline constexpr int Abs(int i) {
    return i < 0 ? -i : i;
}
inline constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
inline constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
inline constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
inline constexpr int Max(int a, int b) {
    return a > b ? a : b;
}
namespace detail {
template <class... T>
inline constexpr bool kAllFloat = (std::is_same_v<T, float> && ...);
template <class... T>
inline constexpr bool kAllInt = (std::is_same_v<T, int> && ...);
template <class... T>
concept MixedArithmetic = (std::is_arithmetic_v<T> && ...) && !kAllFloat<T...> && !kAllInt<T...>;
}  // namespace detail
// Other argument types (Min(x, 0) with float x, doubles, sizes): float if any argument is
// floating, else int.
template <class A, class B>
requires detail::MixedArithmetic<A, B>
inline constexpr auto Min(A a, B b) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
        return Min(int(a), int(b));
    else
        return Min(float(a), float(b));
}
template <class A, class B>
requires detail::MixedArithmetic<A, B>
inline constexpr auto Max(A a, B b) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
        return Max(int(a), int(b));
    else
        return Max(float(a), float(b));
}
float Min(std::initializer_list<float> values);  // 0 for an empty list
float Max(std::initializer_list<float> values);  // 0 for an empty list

inline constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
// Other argument types (Clamp(x, 0, 1) with float x): float if any argument is floating.
template <class V, class L, class H>
requires detail::MixedArithmetic<V, L, H>
inline constexpr auto Clamp(V value, L min, H max) {
    if constexpr (std::is_integral_v<V> && std::is_integral_v<L> && std::is_integral_v<H>)
        return Clamp(int(value), int(min), int(max));
    else
        return Clamp(float(value), float(min), float(max));
}
inline constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// 1 for zero (and -0), -1 for negatives.
inline constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

inline float Sqrt(float f) {
    return std::sqrt(f);
}
inline float Sin(float rad) {
    return std::sin(rad);
}
inline float Cos(float rad) {
    return std::cos(rad);
}
inline float Tan(float rad) {
    return std::tan(rad);
}
inline float Asin(float f) {
    return std::asin(f);
}
inline float Acos(float f) {
    return std::acos(f);
}
inline float Atan(float f) {
    return std::atan(f);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline float Pow(float f, float p) {
    return std::pow(f, p);
}
inline float Exp(float f) {
    return std::exp(f);
}
inline float Log(float f) {
    return std::log(f);
}
inline float Log(float f, float base) {
    return std::log(f) / std::log(base);
}
inline float Log10(float f) {
    return std::log10(f);
}
inline float Floor(float f) {
    return std::floor(f);
}
inline float Ceil(float f) {
    return std::ceil(f);
}
// Round half to even (std::nearbyint in the default rounding mode): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
inline float Round(float f) {
    return std::nearbyint(f);
}
inline bool IsFinite(float f) {
    return std::isfinite(f);
}

// Float to int conversions saturate at the int range; NaN gives 0 (never undefined behaviour).
int ToIntSaturated(float integral);
inline int RoundToInt(float f) {
    return ToIntSaturated(std::nearbyint(f));
}  // half to even
inline int FloorToInt(float f) {
    return ToIntSaturated(std::floor(f));
}
inline int CeilToInt(float f) {
    return ToIntSaturated(std::ceil(f));
}
inline int TruncToInt(float f) {
    return ToIntSaturated(std::trunc(f));
}  // toward zero

inline constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// 0 when a == b.
inline constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
inline constexpr float MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}
// Hermite ease between from and to, t clamped to [0, 1].
inline constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// |b - a| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
inline constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}
// t wrapped into [0, length) (length itself is returned for rounding at the top end).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}
// Shortest signed difference target - current in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Lerp between angles in degrees along the shortest way, t clamped.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}
// Critically damped spring toward target (Game Programming Gems 4, 1.10). smoothTime is
// clamped to at least 1e-4; maxSpeed limits the speed (pass Mathf::Infinity for none). A
// deltaTime <= 0 returns current and leaves currentVelocity unchanged. Never overshoots.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);

}  // namespace Mathf

namespace detail {
inline constexpr double kPiD = 3.14159265358979323846;
inline constexpr double kDeg2RadD = kPiD / 180.0;
inline constexpr double kRad2DegD = 180.0 / kPiD;
// "(a, b, c)" with each value printed by the printf format fmt.
std::string FormatFloats(const char* fmt, std::initializer_list<float> values);
}  // namespace detail

}  // namespace eng
