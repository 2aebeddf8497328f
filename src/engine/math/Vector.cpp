/*
 * Computes the vector results that need trigonometry, damping or text formatting. The turning
 * functions split each input into length and unit direction, rotate the direction with a
 * Quaternion about the cross product of the two, then multiply an interpolated or stepped length
 * back in. Angle feeds them degrees, and Perpendicular supplies an axis when opposite directions
 * leave the cross product empty. Nothing is stored between calls; SmoothDamp keeps its state in
 * the velocity the caller passes.
 */
#include "engine/math/Vector.h"

#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace eng {

using detail::kRad2DegD;

// --- Vector2 ----------------------------------------------------------------------------------

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    Vector2 a = from.normalized(), b = to.normalized();
    // Exact comparison is enough here, since normalized() returns exactly zero() for short
    // vectors.
    if (a == zero() || b == zero()) return 0.0f;
    double cross = double(a.x) * b.y - double(a.y) * b.x;
    double dot = double(a.x) * b.x + double(a.y) * b.y;
    // fabs drops the turning direction; (1, 0) to (0, 1) has cross 1 and dot 0, giving 90.
    return static_cast<float>(std::atan2(std::fabs(cross), dot) * kRad2DegD);
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    float angle = Angle(from, to);
    // A zero cross product keeps the plus sign, so opposite vectors give +180. (0, 1) to (1, 0)
    // has cross -1 and gives -90.
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

std::string Vector2::ToString() const {
    return detail::FormatFloats("%.2f", {x, y});
}

// --- Vector3 ----------------------------------------------------------------------------------

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a == zero() || b == zero()) return 0.0f;
    // atan2(|a x b|, a . b) in double: accurate near 0 and 180 degrees.
    double cx = double(a.y) * b.z - double(a.z) * b.y;
    double cy = double(a.z) * b.x - double(a.x) * b.z;
    double cz = double(a.x) * b.y - double(a.y) * b.x;
    double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    return static_cast<float>(std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) * kRad2DegD);
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // Only the sign of the dot product counts, so axis need not be unit length.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

// A unit vector perpendicular to unit n, preferring +Y's component perpendicular to n (so that
// turning 180 degrees about it keeps horizontal vectors horizontal), else +X's.
Vector3 detail::Perpendicular(const Vector3& n) {
    Vector3 p = Vector3::ProjectOnPlane(Vector3::up(), n);
    // When n is almost along Y, nothing usable of +Y is left in the plane, so +X takes over: n =
    // (0, 1, 0) gives (1, 0, 0).
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::ProjectOnPlane(Vector3::right(), n);
    return p.normalized();
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float curMag = current.magnitude(), tgtMag = target.magnitude();
    // A vector this short has no usable direction, so the radian limit is ignored.
    if (curMag <= 1e-5f || tgtMag <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 curN = current / curMag, tgtN = target / tgtMag;
    // Angle returns degrees, while maxRadiansDelta is in radians.
    float angle = Angle(curN, tgtN) * Mathf::Deg2Rad;
    float newMag = Mathf::MoveTowards(curMag, tgtMag, maxMagnitudeDelta);
    if (angle <= maxRadiansDelta) return tgtN * newMag;  // direction reached
    Vector3 axis = Cross(curN, tgtN);
    if (axis.sqrMagnitude() < 1e-12f) axis = detail::Perpendicular(curN);  // opposite
    Quaternion q = Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, axis);
    // Normalising first removes rounding drift, so the result has length newMag.
    return (q * curN).normalized() * newMag;
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float aMag = a.magnitude(), bMag = b.magnitude();
    if (aMag <= 1e-5f || bMag <= 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 aN = a / aMag, bN = b / bMag;
    float angleDeg = Angle(aN, bN);
    float mag = Mathf::LerpUnclamped(aMag, bMag, t);
    // Nearly equal directions give an unreliable cross product, so blend linearly and restore unit
    // length.
    if (angleDeg < 1e-4f) return LerpUnclamped(aN, bN, t).normalized() * mag;
    Vector3 axis = Cross(aN, bN);
    if (axis.sqrMagnitude() < 1e-12f) axis = detail::Perpendicular(aN);
    // For a = (2, 0, 0), b = (0, 4, 0), t = 0.5 this turns 45 degrees about +Z with length 3,
    // giving about (2.12, 2.12, 0).
    Quaternion q = Quaternion::AngleAxis(angleDeg * t, axis);
    return (q * aN).normalized() * mag;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 const& targetIn,
                            Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    Vector3 target = targetIn;
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x: x = 1 gives 1 / 2.715 = 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrDist = change.sqrMagnitude();
    if (sqrDist > maxChange * maxChange) change = change / std::sqrt(sqrDist) * maxChange;
    // Pulls the working target in to match the clamped change; originalTo keeps the real one for
    // the overshoot test.
    target = current - change;
    // Must be computed before currentVelocity is overwritten, as it uses the old velocity.
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Positive once output lies beyond the target as seen from current; snapping and clearing the
    // velocity stops oscillation.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {  // overshot
        output = originalTo;
        currentVelocity = zero();
    }
    return output;
}

std::string Vector3::ToString() const {
    return detail::FormatFloats("%.2f", {x, y, z});
}


std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace eng
