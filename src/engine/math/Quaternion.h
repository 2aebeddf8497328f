#pragma once
// Quaternion (x, y, z, w); w is the scalar part. Default identity.
#include <iosfwd>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// Quaternion (x, y, z, w); w is the scalar part. Default identity.
// ---------------------------------------------------------------------------------------------
struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees; z first, then x, then y (q = qy * qx * qz). Positive x pitches down, positive y yaws
    // right, positive z rolls +X toward +Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Angles (x, y, z) in degrees, each in [0, 360), with x read as in [-90, 90] then wrapped; at
    // gimbal lock (x = +-90) z reads 0 and y carries the combined turn.
    Vector3 eulerAngles() const;
    // Rotation of angleDeg degrees about axis (normalised here); identity for a zero axis.
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    // Angle in degrees and unit axis; axis (1, 0, 0) for the identity.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;
    // +Z along forward, +Y as close to up as possible. Zero forward keeps identity; forward
    // parallel to up (or a zero up) gives the shortest rotation from +Z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Shortest rotation turning from's direction into to's; identity if either is zero. Opposite
    // vectors turn 180 degrees about the axis closest to +Y that is perpendicular to from.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Rotation angle in degrees, [0, 180], between the two orientations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Shortest-path spherical interpolation (t clamped / unclamped); results normalised.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Shortest-path normalised linear interpolation, t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from toward to by at most maxDegreesDelta; returns to when it is within reach.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

    Quaternion normalized() const;  // identity if (nearly) zero
    void Normalize() { *this = normalized(); }

    glm::quat g() const { return glm::quat(w, x, y, z); }  // glm order is (w, x, y, z)
    static constexpr Quaternion From(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    std::string ToString() const;  // "(0.00, 0.00, 0.00, 1.00)"
};

// Hamilton product: (a * b) * v == a * (b * v).
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates v by q (q assumed unit).
inline Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}
// Same rotation: |dot| > 1 - 1e-6 (q and -q compare equal).
inline bool operator==(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}


std::ostream& operator<<(std::ostream& os, const Quaternion& v);

}  // namespace eng
