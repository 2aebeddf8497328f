// Out-of-line engine math: rotations (computed in double where conditioning matters), damping,
// slab tests and formatting. See Math.h for the conventions.
#include "engine/Math.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace eng {

namespace {

// Double versions of the header's float constants, so that angle conversions do not round to float
// before the final cast.
constexpr double kPiD = 3.14159265358979323846;
constexpr double kDeg2RadD = kPiD / 180.0;
constexpr double kRad2DegD = 180.0 / kPiD;

// Angle in degrees wrapped into [0, 360).
float Wrap360(double deg) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
    double a = std::fmod(deg, 360.0);
    if (a < 0.0) a += 360.0;
    float f = static_cast<float>(a);
    // A tiny negative such as -1e-9 becomes 359.999999999, which the cast to float rounds to
    // exactly 360, so it is brought back to 0 to keep the range half-open.
    if (f >= 360.0f) f -= 360.0f;  // rounding of values just below 360
    if (f == 0.0f) f = 0.0f;       // no -0
    return f;
}

glm::dquat ToD(const Quaternion& q) {
    // glm's constructor takes the scalar part first, while Quaternion stores it last.
    return glm::dquat(q.w, q.x, q.y, q.z);
}
Quaternion FromD(const glm::dquat& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

// Builds the quaternion from the half angle; the axis must already be unit length, or the result
// is not a unit quaternion. For 90 degrees about Y, w and y are both about 0.7071.
glm::dquat AxisD(double deg, double ax, double ay, double az) {
    double half = deg * kDeg2RadD * 0.5;
    double s = std::sin(half);
    return glm::dquat(std::cos(half), ax * s, ay * s, az * s);
}

std::string Format(const char* fmt, std::initializer_list<float> values) {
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

}  // namespace

// --- Mathf ------------------------------------------------------------------------------------

namespace Mathf {

float Min(std::initializer_list<float> values) {
    // The size check comes first because min_element on an empty list returns end(), which must
    // not be dereferenced.
    return values.size() == 0 ? 0.0f : *std::min_element(values.begin(), values.end());
}
float Max(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : *std::max_element(values.begin(), values.end());
}

int ToIntSaturated(float integral) {
    // NaN fails every comparison below and would reach the cast, which is undefined for it.
    if (std::isnan(integral)) return 0;
    // The bounds are 2^31 and -2^31 because float cannot hold 2147483647. The upper test includes
    // its bound, since 2^31 does not fit in an int; the lower one is strict, since -2^31 does.
    if (integral >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (integral < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(integral);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
    // Written as a negated comparison so that a NaN deltaTime also returns early.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x with a polynomial in the denominator. At x = 1 it gives 1 / 2.715 =
    // 0.3683, against a true 0.3679.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what limits its speed: maxSpeed 10 with smoothTime
    // 0.5 allows a distance of 5. The target is then moved to match, which is why originalTo was
    // saved for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    // With current 0, target 10, no velocity, smoothTime 1 and deltaTime 0.5, omega is 2, change
    // -10 and temp -10, so the velocity becomes about 7.37 and the output about 2.63.
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The sides are equal when a rise has gone above the goal, or when a start at or above it has
    // ended at or below it. Snapping also clears the velocity, so the next step does not carry on
    // past the goal.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {  // overshot
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    // Restates the target as the nearest equivalent angle to current: from 350 toward 10 the goal
    // becomes 370. The result is therefore not wrapped and may leave [0, 360).
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Mathf

// --- Vector2 ----------------------------------------------------------------------------------

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    Vector2 a = from.normalized(), b = to.normalized();
    // normalized() returns exactly zero for very short vectors, so an exact comparison is enough.
    if (a == zero() || b == zero()) return 0.0f;
    double cross = double(a.x) * b.y - double(a.y) * b.x;
    double dot = double(a.x) * b.x + double(a.y) * b.y;
    return static_cast<float>(std::atan2(std::fabs(cross), dot) * kRad2DegD);
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    float angle = Angle(from, to);
    // The test is strict, so exactly opposite vectors, whose cross product is 0, give +180.
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

std::string Vector2::ToString() const {
    return Format("%.2f", {x, y});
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
    // Only the sign of the dot product matters, so axis need not be unit length. A zero dot, as
    // for opposite vectors, leaves the angle positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

namespace {
// A unit vector perpendicular to unit n, preferring +Y's component perpendicular to n (so that
// turning 180 degrees about it keeps horizontal vectors horizontal), else +X's.
Vector3 Perpendicular(const Vector3& n) {
    Vector3 p = Vector3::ProjectOnPlane(Vector3::up(), n);
    // When n points almost straight up or down, the projection of up nearly vanishes and
    // normalising it would give zero or noise. X is then far from parallel to n.
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::ProjectOnPlane(Vector3::right(), n);
    return p.normalized();
}
}  // namespace

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float curMag = current.magnitude(), tgtMag = target.magnitude();
    // A vector this short has no usable direction, so the move is made in a straight line instead.
    if (curMag <= 1e-5f || tgtMag <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 curN = current / curMag, tgtN = target / tgtMag;
    float angle = Angle(curN, tgtN) * Mathf::Deg2Rad;
    float newMag = Mathf::MoveTowards(curMag, tgtMag, maxMagnitudeDelta);
    // Leaving here when the target is within reach also keeps equal directions, which have no
    // rotation axis, away from the cross product below.
    if (angle <= maxRadiansDelta) return tgtN * newMag;  // direction reached
    Vector3 axis = Cross(curN, tgtN);
    if (axis.sqrMagnitude() < 1e-12f) axis = Perpendicular(curN);  // opposite
    // From +Z toward +X with a limit of pi/6, the axis is +Y and the turn 30 degrees, giving (0.5,
    // 0, 0.866). The result is normalised again before scaling, so that rounding in the rotation
    // does not alter the length.
    Quaternion q = Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, axis);
    return (q * curN).normalized() * newMag;
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float aMag = a.magnitude(), bMag = b.magnitude();
    if (aMag <= 1e-5f || bMag <= 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 aN = a / aMag, bN = b / bMag;
    float angleDeg = Angle(aN, bN);
    // Length and direction are interpolated separately: halfway from (0, 0, 2) to (4, 0, 0) the
    // length is 3 and the turn 45 degrees, giving about (2.12, 0, 2.12).
    float mag = Mathf::LerpUnclamped(aMag, bMag, t);
    // Nearly parallel directions leave here, so a vanishing cross product below can only mean
    // opposite ones.
    if (angleDeg < 1e-4f) return LerpUnclamped(aN, bN, t).normalized() * mag;
    Vector3 axis = Cross(aN, bN);
    if (axis.sqrMagnitude() < 1e-12f) axis = Perpendicular(aN);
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
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrDist = change.sqrMagnitude();
    // Scales the whole vector rather than each component, which keeps its direction: with a limit
    // of 5, (6, 0, 8) becomes (3, 0, 4). An infinite maxSpeed makes the limit infinite, so the
    // test never passes.
    if (sqrDist > maxChange * maxChange) change = change / std::sqrt(sqrDist) * maxChange;
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // A positive dot product means the output lies beyond the goal as seen from the start: going
    // from 0 to 10 and landing on 10.2 gives 10 * 0.2 > 0.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {  // overshot
        output = originalTo;
        currentVelocity = zero();
    }
    return output;
}

std::string Vector3::ToString() const {
    return Format("%.2f", {x, y, z});
}

// --- Quaternion -------------------------------------------------------------------------------

Quaternion Quaternion::Euler(float x, float y, float z) {
    glm::dquat qx = AxisD(x, 1, 0, 0), qy = AxisD(y, 0, 1, 0), qz = AxisD(z, 0, 0, 1);
    // The rightmost factor acts first. eulerAngles() takes its matrix elements from this same
    // order, so the two must change together.
    return FromD(qy * qx * qz);
}

Vector3 Quaternion::eulerAngles() const {
    // The matrix formulas below hold only for a unit quaternion.
    glm::dquat q = glm::normalize(ToD(*this));
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Rotation matrix R = Ry * Rx * Rz, elements rRC (row, column):
    //   r12 = -sin x, r02 = sin y cos x, r22 = cos y cos x, r10 = cos x sin z, r11 = cos x cos z.
    double r12 = 2.0 * (qy * qz - qw * qx);
    double r02 = 2.0 * (qx * qz + qw * qy);
    double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double r10 = 2.0 * (qx * qy + qw * qz);
    double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // Each of the pairs r10, r11 and r02, r22 has squares summing to cos^2 x, so this averages the
    // two. The root is never negative, which confines x to [-90, 90] before wrapping; a pitch of
    // -30 is returned as 330.
    double cosX = std::sqrt(0.5 * (r10 * r10 + r11 * r11 + r02 * r02 + r22 * r22));
    double ex = std::atan2(-r12, cosX);
    double ey, ez;
    // Near +-90 degrees of pitch all four elements used for y and z approach 0, and atan2 would
    // return angles made of rounding noise.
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
    // This limit is far below the 1e-5 of normalized(), because callers pass raw cross products of
    // nearly parallel or opposite unit vectors, which are short yet still give a usable axis.
    if (len < 1e-10) return identity();
    return FromD(AxisD(angleDeg, axis.x / len, axis.y / len, axis.z / len));
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    glm::dquat q = glm::normalize(ToD(*this));
    double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-12) {
        angleDeg = 0.0f;
        axis = Vector3::right();
        return;
    }
    // s is not negative, so the angle lies in [0, 360]. A quaternion with negative w gives more
    // than 180: the negated form of 90 degrees about +Y reads as 270 about -Y, the same rotation.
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
    // Comparing with uLen makes this a test on the sine of the angle between the vectors, whatever
    // the length of up.
    if (uLen <= 1e-10 || rLen <= 1e-6 * uLen) {
        return FromToRotation(Vector3::forward(), forward);  // forward parallel to up
    }
    r /= rLen;
    glm::dvec3 u2 = glm::cross(f, r);
    // With r = u x f and u2 = f x r the columns have determinant +1, as quat_cast needs a pure
    // rotation; swapping either product would give a mirror image.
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
    // For opposite vectors both 1 + d and the cross product below vanish, leaving nothing to
    // normalise. A quaternion with w = 0 and a unit axis is a half turn.
    if (d <= -1.0 + 1e-12) {
        Vector3 axis = Perpendicular(Vector3{float(a.x), float(a.y), float(a.z)});
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    glm::dvec3 c = glm::cross(a, b);
    // Normalising (1 + cos, cross) yields the half-angle quaternion without trigonometry. From +Z
    // to +X, d is 0 and c is (0, 1, 0), giving w = y = 0.7071, which is 90 degrees about Y.
    return FromD(glm::normalize(glm::dquat(1.0 + d, c.x, c.y, c.z)));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n <= 0.0f) return identity();
    // Dividing the conjugate by the squared length makes this a true inverse for quaternions that
    // are not unit length too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    glm::dquat r = glm::conjugate(glm::normalize(ToD(a))) * glm::normalize(ToD(b));
    double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // fabs treats q and -q as the same orientation and keeps the result within 180: w = -0.5 gives
    // 120 degrees, not 240.
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(r.w)) * kRad2DegD);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    glm::dquat qa = glm::normalize(ToD(a)), qb = glm::normalize(ToD(b));
    double cosT = glm::dot(qa, qb);
    // Negating one input leaves its orientation unchanged but selects the shorter of the two arcs.
    if (cosT < 0.0) {
        qb = -qb;
        cosT = -cosT;
    }
    glm::dquat out;
    // For almost equal orientations sinT approaches 0 and the weights below would divide by it; a
    // straight blend is indistinguishable at this size.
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
    // Blends along the straight chord after choosing the nearer sign, so the turning rate varies
    // slightly with t, unlike in Slerp.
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
    // The second test matters for a negative limit, where equal orientations would otherwise reach
    // the division by a zero angle.
    if (angle <= maxDegreesDelta || angle == 0.0f) return to;
    // Converts the limit to a fraction of the full turn: 90 degrees apart with a limit of 30 gives
    // t = 1/3.
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::normalized() const {
    float n = std::sqrt(Dot(*this, *this));
    // The isfinite test turns NaN and infinite components into identity instead of passing them
    // on.
    if (n < 1e-10f || !std::isfinite(n)) return identity();
    return {x / n, y / n, z / n, w / n};
}

std::string Quaternion::ToString() const {
    return Format("%.5f", {x, y, z, w});
}

// --- Matrix4x4 --------------------------------------------------------------------------------

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m;
    m.mat[3] = glm::vec4(v.x, v.y, v.z, 1.0f);
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    return Matrix4x4{glm::mat4_cast(q.normalized().g())};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.mat[0][0] = v.x;
    m.mat[1][1] = v.y;
    m.mat[2][2] = v.z;
    return m;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    glm::mat4 r = glm::mat4_cast(rot.normalized().g());
    // Scaling the rotation's columns and then writing the fourth one equals translation * rotation
    // * scale without two matrix products, so scale acts along the object's own axes.
    r[0] *= scale.x;
    r[1] *= scale.y;
    r[2] *= scale.z;
    r[3] = glm::vec4(pos.x, pos.y, pos.z, 1.0f);
    return Matrix4x4{r};
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Left-handed: clip w = +z_view, so points in front of the camera have w > 0.
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    glm::mat4 m(0.0f);
    // Only x is divided by aspect, so fovDeg is the vertical field of view.
    m[0][0] = f / aspect;
    m[1][1] = f;
    // Together with the -2fn term this maps depth so that the division by w gives -1 at zNear and
    // 1 at zFar. With planes at 1 and 3 the terms are 2 and -3, and a depth of 2 lands on 0.5, not
    // 0.
    m[2][2] = (zFar + zNear) / (zFar - zNear);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
    return Matrix4x4{m};
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    glm::mat4 m(1.0f);
    m[0][0] = 2.0f / (right - left);
    m[1][1] = 2.0f / (top - bottom);
    m[2][2] = 2.0f / (zFar - zNear);
    // The offsets centre the box on the origin: for left 0 and right 800, x = 0 maps to -1 and x =
    // 800 to 1. Each pair of limits must differ, as their difference is a divisor.
    m[3][0] = -(right + left) / (right - left);
    m[3][1] = -(top + bottom) / (top - bottom);
    m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return Matrix4x4{m};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    glm::vec4 r = mat * glm::vec4(p.x, p.y, p.z, 1.0f);
    // A point with w = 0 has no finite image, and the zero factor returns the origin for it
    // instead of infinities.
    float inv = r.w != 0.0f ? 1.0f / r.w : 0.0f;
    return {r.x * inv, r.y * inv, r.z * inv};
}

// --- Colour -----------------------------------------------------------------------------------

Color32::Color32(const Color& c)
    : r(static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.r) * 255.0f))),
      g(static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.g) * 255.0f))),
      b(static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.b) * 255.0f))),
      a(static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c.a) * 255.0f))) {}

std::string Color::ToString() const {
    return "RGBA" + Format("%.3f", {r, g, b, a});
}

// --- Plane, Bounds ----------------------------------------------------------------------------

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction, normal);
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    // Against 0 this tolerance is only a few denormals wide, so a nearly parallel ray still counts
    // as hitting, at a very large distance.
    if (Mathf::Approximately(vdot, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Solves Dot(origin + direction * t, normal) + distance = 0 for t. From 10 above a ground
    // plane looking straight down, -10 / -1 gives 10. An origin on the plane gives 0, which is
    // reported as no hit.
    enter = ndot / vdot;
    return enter > 0.0f;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vector3 mn = min(), mx = max();
    float tMin = -Mathf::Infinity, tMax = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        // A ray parallel to this pair of faces never crosses them, so it misses if it starts
        // outside them, and otherwise the axis sets no limit. This also avoids dividing by zero.
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[i] || o > mx[i]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        // A negative direction meets the max face first, so the two are put in entry, exit order.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
    }
    // The box is behind the origin if the last exit is negative, and missed if one axis is left
    // before another is entered.
    if (tMax < 0.0f || tMin > tMax) {
        distance = 0.0f;
        return false;
    }
    // For a box from -1 to 1 on each axis, a ray along +Z from z = -5 enters at 4; from the centre
    // it gives -1.
    distance = tMin;
    return true;
}

// --- Streams ----------------------------------------------------------------------------------

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    // These operators follow the stream's own precision, whereas ToString() fixes the number of
    // decimals.
    return os << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
              << ')';
}

}  // namespace eng
