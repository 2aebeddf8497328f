// Rotations are computed in double where conditioning matters.
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace eng {

namespace {

using detail::kDeg2RadD;
using detail::kRad2DegD;

// Angle in degrees wrapped into [0, 360).
float Wrap360(double deg) {
    // fmod keeps the sign, so -90 stays -90 and then becomes 270. A tiny negative such as -1e-9
    // becomes almost 360 and rounds to 360.0f, hence the second check after the cast.
    double a = std::fmod(deg, 360.0);
    if (a < 0.0) a += 360.0;
    float f = static_cast<float>(a);
    if (f >= 360.0f) f -= 360.0f;  // rounding of values just below 360
    if (f == 0.0f) f = 0.0f;       // no -0
    return f;
}

glm::dquat ToD(const Quaternion& q) {
    // This glm constructor takes w first, while Quaternion's own braces take x, y, z, w.
    return glm::dquat(q.w, q.x, q.y, q.z);
}
Quaternion FromD(const glm::dquat& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

// The axis must already have unit length. A turn of 90 about Y gives w = y = 0.7071, from the half
// angle of 45.
glm::dquat AxisD(double deg, double ax, double ay, double az) {
    double half = deg * kDeg2RadD * 0.5;
    double s = std::sin(half);
    return glm::dquat(std::cos(half), ax * s, ay * s, az * s);
}


}  // namespace

// --- Quaternion -------------------------------------------------------------------------------

Quaternion Quaternion::Euler(float x, float y, float z) {
    glm::dquat qx = AxisD(x, 1, 0, 0), qy = AxisD(y, 0, 1, 0), qz = AxisD(z, 0, 0, 1);
    return FromD(qy * qx * qz);
}

Vector3 Quaternion::eulerAngles() const {
    // The matrix element formulas below hold only for a unit quaternion.
    glm::dquat q = glm::normalize(ToD(*this));
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Rotation matrix R = Ry * Rx * Rz, elements rRC (row, column):
    //   r12 = -sin x, r02 = sin y cos x, r22 = cos y cos x, r10 = cos x sin z, r11 = cos x cos z.
    double r12 = 2.0 * (qy * qz - qw * qx);
    double r02 = 2.0 * (qx * qz + qw * qy);
    double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double r10 = 2.0 * (qx * qy + qw * qz);
    double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // Each pair of squares sums to cos^2 x, so half the total averages the two. The root is never
    // negative, which keeps ex within -90 to 90 before wrapping; a pitch of -30 reads back as 330.
    double cosX = std::sqrt(0.5 * (r10 * r10 + r11 * r11 + r02 * r02 + r22 * r22));
    double ex = std::atan2(-r12, cosX);
    double ey, ez;
    // Near x = 90 or -90 all four elements used here shrink to rounding noise, so their atan2
    // would be meaningless. Euler(90, 30, 10) takes the other branch and reads back as about (90,
    // 20, 0), the same rotation.
    if (cosX > 1e-5) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: only y -+ z is defined; read z as 0. With z = 0, r00 = cos y, r20 = -sin y.
        double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double r20 = 2.0 * (qx * qz - qw * qy);
        ey = std::atan2(-r20, r00);
        ez = 0.0;
    }
    return {Wrap360(ex * kRad2DegD), Wrap360(ey * kRad2DegD), Wrap360(ez * kRad2DegD)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    double len =
        std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    // The axis may have any other length, as it is divided by len; one too short to give a
    // direction means no rotation.
    if (len < 1e-10) return identity();
    return FromD(AxisD(angleDeg, axis.x / len, axis.y / len, axis.z / len));
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    glm::dquat q = glm::normalize(ToD(*this));
    double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // No rotation has no axis of its own, so a fixed unit axis is returned and the division by s
    // is avoided.
    if (s < 1e-12) {
        angleDeg = 0.0f;
        axis = Vector3::right();
        return;
    }
    // The angle runs from 0 to 360, since the sign of w is kept: w = -0.5 gives a half angle of
    // 120 and returns 240.
    angleDeg = static_cast<float>(2.0 * std::atan2(s, q.w) * kRad2DegD);
    axis = Vector3{float(q.x / s), float(q.y / s), float(q.z / s)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    glm::dvec3 f(forward.x, forward.y, forward.z);
    double fLen = glm::length(f);
    if (fLen <= 1e-5) return identity();
    f /= fLen;
    glm::dvec3 u(up.x, up.y, up.z);
    // Left-handed frame, but the component cross formula: right = up x forward, up' = f x right.
    glm::dvec3 r = glm::cross(u, f);
    double rLen = glm::length(r);
    double uLen = glm::length(u);
    // rLen is uLen times the sine of the angle between up and forward, so scaling by uLen makes
    // the test independent of up's length. The fallback takes the shortest turn from +Z and
    // ignores up.
    if (uLen <= 1e-10 || rLen <= 1e-6 * uLen) {
        return FromToRotation(Vector3::forward(), forward);  // forward parallel to up
    }
    r /= rLen;
    // up need not be perpendicular to forward: this rebuilds it from two perpendicular unit
    // vectors, giving quat_cast the pure rotation it needs.
    glm::dvec3 u2 = glm::cross(f, r);
    glm::dmat3 m(r, u2, f);  // columns: images of +X, +Y, +Z
    return FromD(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    glm::dvec3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
    double aLen = glm::length(a), bLen = glm::length(b);
    if (aLen <= 1e-5 || bLen <= 1e-5) return identity();
    a /= aLen;
    b /= bLen;
    double d = glm::dot(a, b);
    if (d >= 1.0 - 1e-12) return identity();
    // For opposite vectors the cross product and 1 + d both vanish, so the axis must be found
    // another way. A half turn has w = cos 90 = 0 and the axis as its vector part.
    if (d <= -1.0 + 1e-12) {
        Vector3 axis = detail::Perpendicular(Vector3{float(a.x), float(a.y), float(a.z)});
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    glm::dvec3 c = glm::cross(a, b);
    // (1 + cos, sin * axis) points the same way as the half-angle quaternion, so normalizing is
    // enough. At 90 degrees, w = 1 and |c| = 1 become 0.7071 each.
    return FromD(glm::normalize(glm::dquat(1.0 + d, c.x, c.y, c.z)));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n <= 0.0f) return identity();
    // Dividing the conjugate by the squared length also inverts quaternions that aren't unit
    // length.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    glm::dquat r = glm::conjugate(glm::normalize(ToD(a))) * glm::normalize(ToD(b));
    double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // q and -q are the same rotation, so the sign of w is dropped and the result stays within 0 to
    // 180. atan2 keeps precision at small angles, where acos would lose it.
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(r.w)) * kRad2DegD);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    glm::dquat qa = glm::normalize(ToD(a)), qb = glm::normalize(ToD(b));
    double cosT = glm::dot(qa, qb);
    // Negating one end leaves its rotation unchanged but makes the path take the shorter arc.
    if (cosT < 0.0) {
        qb = -qb;
        cosT = -cosT;
    }
    glm::dquat out;
    // Here sinT is close to 0 and the weights below would divide by it. The rotations are within
    // about 0.05 degrees, so a straight blend is accurate enough.
    if (cosT > 0.9999999) {
        out = qa + (qb - qa) * double(t);
    } else {
        double theta = std::acos(cosT);
        double sinT = std::sin(theta);
        double wa = std::sin((1.0 - t) * theta) / sinT, wb = std::sin(t * theta) / sinT;
        out = qa * wa + qb * wb;
    }
    return FromD(glm::normalize(out));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Same sign flip as in SlerpUnclamped. The straight blend is cheaper, but its turning speed
    // varies with t.
    Quaternion c = Dot(a, b) < 0.0f ? Quaternion{-b.x, -b.y, -b.z, -b.w} : b;
    return Quaternion{a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t, a.z + (c.z - a.z) * t,
                      a.w + (c.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    float angle = Angle(from, to);
    // The zero test matters for a negative maxDegreesDelta, which would otherwise reach the
    // division with angle 0. With an angle of 90 and a limit of 30, t is 1/3.
    if (angle <= maxDegreesDelta || angle == 0.0f) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::normalized() const {
    float n = std::sqrt(Dot(*this, *this));
    // The finite check also catches NaN, which fails the first comparison.
    if (n < 1e-10f || !std::isfinite(n)) return identity();
    return {x / n, y / n, z / n, w / n};
}

std::string Quaternion::ToString() const {
    return detail::FormatFloats("%.5f", {x, y, z, w});
}


std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    // Uses the stream's own precision, unlike the fixed five decimals of ToString.
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace eng
