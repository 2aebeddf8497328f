/*
 * Provides the 2, 3 and 4 component float vectors that positions, directions and sizes are
 * computed with, as plain values that start at zero. Simple arithmetic is constexpr and defined
 * here, while angle, turning and damping functions are only declared. Clamped interpolation limits
 * t and forwards to the unclamped form, and normalisation turns lengths of 1e-5 or less into an
 * exact zero vector that callers can test with ==. Vector2 widens to Vector3 implicitly, but
 * narrowing has to be written out. g() and From() are the crossing points to and from glm.
 */
#pragma once
// Vector2, Vector3 and Vector4.
#include <iosfwd>

#include "engine/math/Mathf.h"

namespace eng {

// Lets Vector2 declare a constructor from Vector3 before that type is complete.
struct Vector3;

// ---------------------------------------------------------------------------------------------
// Vector2
// ---------------------------------------------------------------------------------------------
struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit because z is lost; an implicit version would also make mixed Vector2 and Vector3
    // expressions ambiguous.
    constexpr explicit Vector2(const Vector3& v);  // takes x, y

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Returns a reference, so v[1] = 5 writes y. i must be 0 or 1; the assert disappears when
    // NDEBUG is defined.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    // Needs no square root, so length tests in this header compare it with a squared limit instead
    // of calling magnitude().
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    inline Vector2 normalized() const;  // zero below length 1e-5
    inline void Normalize();

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Multiplies component by component, like Scale; use Dot for the scalar product.
    constexpr Vector2& operator*=(const Vector2& o) {
        x *= o.x;
        y *= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // s is not checked: dividing by zero follows float rules and yields infinities or NaN.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) {
        float dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    // t = 0 gives a and t = 1 gives b up to rounding. Other values extrapolate: going from 2 to 6
    // with t = 1.5 gives 8.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static inline Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                                      float maxDelta);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // Works per component, so the result may equal neither input: Min of (1, 5) and (3, 2) is (1,
    // 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static inline Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Unsigned angle in degrees, [0, 180]; 0 if either is zero (length below 1e-5).
    static float Angle(const Vector2& from, const Vector2& to);
    // Signed angle in degrees, positive counter-clockwise (from +X toward +Y).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // (-y, x): v rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Computes dir - 2 (normal . dir) normal, which keeps the length only when normal is unit. For
    // dir (1, -1) and normal (0, 1), f is 2 and the result is (1, 1).
    static constexpr Vector2 Reflect(const Vector2& dir, const Vector2& normal) {
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y};
    }

    glm::vec2 g() const { return {x, y}; }
    static constexpr Vector2 From(const glm::vec2& v) { return {v.x, v.y}; }
    std::string ToString() const;  // "(1.00, 2.00)"
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(const Vector2& a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& a) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(const Vector2& a, float s) {
    return {a.x / s, a.y / s};
}
// Exact comparison without tolerance: rounding differences make vectors unequal, and a NaN
// component makes a vector unequal to itself.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

inline Vector2 Vector2::normalized() const {
    float mag = magnitude();
    // The threshold avoids blowing up the noise in a tiny vector and dividing by zero. (3, 4) has
    // length 5 and becomes (0.6, 0.8). A NaN length also fails the test and gives zero().
    return mag > 1e-5f ? Vector2{x / mag, y / mag} : zero();
}
inline void Vector2::Normalize() {
    *this = normalized();
}
inline Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    Vector2 to = target - current;
    float sqrDist = to.sqrMagnitude();
    // The zero test prevents a division by zero below. The sign test is needed because squaring
    // would make a negative maxDelta look like reach; a negative value instead moves current away
    // from target.
    if (sqrDist == 0.0f || (maxDelta >= 0.0f && sqrDist <= maxDelta * maxDelta)) return target;
    // From (0, 0) to (3, 4) with maxDelta 2, the distance is 5 and the step is (1.2, 1.6).
    return current + to / std::sqrt(sqrDist) * maxDelta;
}
inline Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Takes the square root only when shortening is needed, and sqr is above zero here, so the
    // division is defined. (6, 8) limited to 5 becomes (3, 4). maxLength should not be negative:
    // its square hides the sign, but the final multiplication would reverse v.
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

// ---------------------------------------------------------------------------------------------
// Vector3
// ---------------------------------------------------------------------------------------------
struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, so {1, 2} builds a vector in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Deliberately not explicit: a Vector2 can be passed wherever a Vector3 is expected.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}  // z = 0

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    // With +X right and +Y up, +Z forward makes the frame left-handed; Cross and the rotation
    // signs are to be read in that frame.
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    // Can seed a running Min, since no finite component exceeds it. Don't normalise it: infinity
    // divided by infinity is NaN.
    static constexpr Vector3 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    // The counterpart for seeding a running Max.
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // Maps 0, 1, 2 to x, y, z and returns a reference for writing. i must be in that range, which
    // is checked only while asserts are enabled.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    // Squares overflow float to infinity once a component passes about 1.8e19, and magnitude()
    // then returns infinity as well.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    inline Vector3 normalized() const;  // zero below length 1e-5
    inline void Normalize();

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(const Vector3& o) {
        x *= o.x;
        y *= o.y;
        z *= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    // Equals |a| |b| cos(angle): positive when the vectors point to the same side, zero when
    // perpendicular, negative when they oppose.
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Component formula (a.y b.z - a.z b.y, ...). In our left-handed frame Cross(up, forward) =
    // right, Cross(forward, right) = up.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Swapping a and b negates the result. Its length is |a| |b| sin(angle), so parallel or
        // opposite inputs give zero and cannot serve as a rotation axis.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    // Returns a normalised copy, whereas the member Normalize() without arguments changes the
    // vector in place.
    static inline Vector3 Normalize(const Vector3& v);  // zero below length 1e-5
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Steps in a straight line by at most maxDelta and lands exactly on target once it is within
    // reach.
    static inline Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                                      float maxDelta);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Shortens v to maxLength but keeps its direction; shorter vectors come back unchanged.
    static inline Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // v projected on the line along onNormal; zero if onNormal is (nearly) zero.
    static inline Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // Removes the part of v along planeNormal, which need not be unit length. A (nearly) zero
    // normal removes nothing and returns v.
    static inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // normal must be unit length, as f is not divided by its square. For dir (0, -1, 0), normal
    // (0, 1, 0) gives y = 1, but (0, 2, 0) gives f = 4 and y = 7.
    static constexpr Vector3 Reflect(const Vector3& dir, const Vector3& normal) {
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y, f * normal.z + dir.z};
    }

    // Unsigned angle in degrees, [0, 180]; 0 if either is zero (length below 1e-5).
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle(from, to) signed by the side of axis that Cross(from, to) lies on: positive when
    // turning from -> to is a positive rotation about axis (Z toward X about Y is +90).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Turns current's direction toward target's by at most maxRadiansDelta (RADIANS) and moves its
    // length toward target's by at most maxMagnitudeDelta. If either is zero: MoveTowards.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                 float maxRadiansDelta, float maxMagnitudeDelta);
    // Spherical interpolation of direction and linear interpolation of length, t clamped.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // t is used as given, so values above 1 keep turning past b and go on changing the length at
    // the same rate.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // As Mathf::SmoothDamp, per vector (the change is clamped by length, maxSpeed * smoothTime).
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                              Vector3& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);

    glm::vec3 g() const { return {x, y, z}; }
    static constexpr Vector3 From(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    std::string ToString() const;  // "(1.00, 2.00, 3.00)"
};

// Defined after Vector3 because reading v.x and v.y needs the complete type.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// Vector2 + Vector3 also resolves here: the Vector2 operand widens with z = 0, while the reverse
// conversion is explicit.
constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// Component-wise, not a dot or cross product; it gives the same result as Scale.
constexpr Vector3 operator*(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(const Vector3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
// Needed beside the vector-first form because C++ does not swap the operands of an overloaded
// operator*.
constexpr Vector3 operator*(float s, const Vector3& a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(const Vector3& a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
// Exact, so it suits sentinel tests such as comparing a normalised vector with zero(), but not
// computed positions that should be merely close.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

inline Vector3 Vector3::normalized() const {
    float mag = magnitude();
    // Callers such as Angle rely on short vectors becoming exactly zero() here, so changing the
    // threshold also changes what they treat as having no direction.
    return mag > 1e-5f ? Vector3{x / mag, y / mag, z / mag} : zero();
}
inline void Vector3::Normalize() {
    *this = normalized();
}
inline Vector3 Vector3::Normalize(const Vector3& v) {
    return v.normalized();
}
inline Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 to = target - current;
    float sqrDist = to.sqrMagnitude();
    // Returning target itself, not a computed sum, ends the motion without rounding error, so a
    // caller can test arrival with ==. The sign check keeps a negative maxDelta from counting as
    // arrival.
    if (sqrDist == 0.0f || (maxDelta >= 0.0f && sqrDist <= maxDelta * maxDelta)) return target;
    return current + to / std::sqrt(sqrDist) * maxDelta;
}
inline Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Dividing before multiplying turns v into a unit direction first, then gives it length
    // maxLength.
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}
inline Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = onNormal.sqrMagnitude();
    // 1e-10 is the square of the 1e-5 length limit used by normalized(), here applied to a squared
    // length.
    if (sqr < 1e-10f) return zero();
    // Dividing by the squared length makes the length of onNormal irrelevant. For v = (3, 4, 0)
    // and onNormal = (2, 0, 0) the factor is 6 / 4 = 1.5, giving (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}
inline Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // Continuing with v = (3, 4, 0) and normal (2, 0, 0), subtracting (3, 0, 0) leaves (0, 4, 0).
    return v - Project(v, planeNormal);
}

// ---------------------------------------------------------------------------------------------
// Vector4
// ---------------------------------------------------------------------------------------------
struct Vector4 {
    // w starts at 0 like the others, unlike Quaternion, whose default w is 1.
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // With a 4x4 transform, w = 1 lets translation act on a point and the default w = 0 leaves it
    // out, as suits a direction.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Simply drops w without dividing by it, so a projected point needs its perspective divide
    // before the conversion.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Maps 0 to 3 onto x, y, z, w; indices outside that range break the precondition.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        float mag = magnitude();
        // w counts toward the length and is scaled too, so this is not the same as normalising the
        // xyz part.
        return mag > 1e-5f ? Vector4{x / mag, y / mag, z / mag, w / mag} : zero();
    }

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The way to multiply two Vector4 values by component, since operator* here accepts only a
    // float factor.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Blends w like the other components, so mixing a w = 0 with a w = 1 vector at t = 0.5 gives w
    // = 0.5.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }

    glm::vec4 g() const { return {x, y, z, w}; }
    static constexpr Vector4 From(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(const Vector4& a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& a) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator/(const Vector4& a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
// w takes part, so equal xyz with different w compares unequal.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}


namespace detail {
// A unit vector perpendicular to unit n (Vector.cpp says which).
Vector3 Perpendicular(const Vector3& n);
}  // namespace detail

// "(x, y, z)" with the stream's number formatting, for test messages.
std::ostream& operator<<(std::ostream& os, const Vector2& v);
// Unlike ToString(), which fixes two decimals, the output follows the precision set on the stream.
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace eng
