// Golden tests for the math conventions (docs: engine.md "Math conventions"): the left-handed
// frame, Euler order and read-back range, LookRotation, the towards/damp helpers, rounding.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>

#include "engine/math/Math.h"

namespace eng {
namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    // Measures the distance between the points, not each component by itself. A NaN fails the
    // comparison and so is reported as a mismatch.
    if (Vector3::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (tol " << tol << ")";
}

// Angles compared modulo 360 (359.9999 matches 0).
::testing::AssertionResult NearAngles(const Vector3& a, const Vector3& b, float tol) {
    // DeltaAngle takes the short way round, so 359.9999 against 0 counts as a difference of 0.0001
    // and not of nearly 360.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(Mathf::DeltaAngle(a[i], b[i])) > tol)
            return ::testing::AssertionFailure() << a << " vs " << b << " (tol " << tol << ")";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b,
                                        float tolDeg = 1e-3f) {
    // Works on the angle in degrees between the two rotations, which reads better in a failure
    // than a difference in components.
    float angle = Quaternion::Angle(a, b);
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " differ by " << angle << " deg";
}

// --- Frame and Euler --------------------------------------------------------------------------

TEST(MathFrame, LeftHandedAxesAndEulerOrder) {
    struct Case {
        Vector3 euler, in, out;
    };
    // The combined rows pin the order. For (0, 90, 90) the roll first takes right to up, and the
    // yaw leaves up alone, giving (0, 1, 0). With yaw first, right would go to (0, 0, -1) and the
    // roll would leave it there.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), {1, 0, 0}},   // yaw right
        {{90, 0, 0}, Vector3::forward(), {0, -1, 0}},  // pitch down
        {{0, 0, 90}, Vector3::right(), {0, 1, 0}},     // roll: right to up
        {{0, 90, 0}, Vector3::right(), {0, 0, -1}},    {{-90, 0, 0}, Vector3::forward(), {0, 1, 0}},
        {{0, 90, 90}, Vector3::right(), {0, 1, 0}},     // z first, then y
        {{90, 0, 90}, Vector3::right(), {0, 0, 1}},     // z first, then x
        {{90, 90, 0}, Vector3::forward(), {0, -1, 0}},  // x before y
        {{0, 180, 0}, Vector3::forward(), {0, 0, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out)) << "Euler" << c.euler;
    }
    // By components, (0, 1, 0) x (0, 0, 1) = (1, 0, 0); this ties the names of the axes to the
    // cross product.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // q = qy * qx * qz
    const Quaternion composed = Quaternion::AngleAxis(20, Vector3::up()) *
                                Quaternion::AngleAxis(30, Vector3::right()) *
                                Quaternion::AngleAxis(40, Vector3::forward());
    // In a product the rightmost factor acts first, so this is z by 40, then x by 30, then y by
    // 20, although Euler takes its arguments as x, y, z.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 20, 40), composed));
}

TEST(MathEuler, RoundTripsReadBackInRange) {
    struct Case {
        Vector3 in, readBack;
        // Set for each row, since angles read back less exactly close to the lock at 90 degrees of
        // pitch: 0.1 is allowed at 89.9 but 0.001 at 30.
        float tol;
    };
    // A pitch of 120 lies past the vertical, so it comes back as 180 - 120 = 60 with y and z each
    // turned by 180. At exactly 90, y and z turn about the same line and only their difference is
    // left: 30 - 40 = -10, read as 350. At 270 it is their sum, 70.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 1e-4f},
        {{30, 45, 60}, {30, 45, 60}, 1e-3f},
        {{-30, -45, -60}, {330, 315, 300}, 1e-3f},
        {{10, 370, 0}, {10, 10, 0}, 1e-3f},
        {{0, 270, 0}, {0, 270, 0}, 1e-3f},
        {{45, 180, 0}, {45, 180, 0}, 1e-3f},
        {{0, 0, 359.5f}, {0, 0, 359.5f}, 1e-3f},
        {{120, 0, 0}, {60, 180, 180}, 1e-3f},  // x reads back in [-90, 90]
        {{89, 10, 20}, {89, 10, 20}, 1e-2f},   // gimbal-adjacent
        {{-89, 200, 100}, {271, 200, 100}, 1e-2f},
        {{89.9f, 30, 40}, {89.9f, 30, 40}, 0.1f},
        {{90, 30, 40}, {90, 350, 0}, 1e-2f},   // locked: z reads 0, y carries y - z
        {{270, 30, 40}, {270, 70, 0}, 1e-2f},  // locked the other way: y + z
        {{90, 0, 0}, {90, 0, 0}, 1e-2f},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        // The range is checked by itself because NearAngles would accept 360 for 0 or -30 for 330.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << c.in;
            EXPECT_LT(e[i], 360.0f) << c.in;
        }
        EXPECT_TRUE(NearAngles(e, c.readBack, c.tol)) << "Euler" << c.in;
        // Holds for every row, including those whose angles differ from the input: other angles,
        // same rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.01f)) << "Euler" << c.in;
    }
}

// --- LookRotation, FromTo, AngleAxis ----------------------------------------------------------

TEST(MathLookRotation, GoldenDirections) {
    struct Case {
        Vector3 forward, euler;
    };
    // Pitch is negative when looking up, so it reads back just below 360. For (1, 1, 1) the rise
    // is atan(1 / sqrt 2) = 35.26439 degrees, giving 360 - 35.26439 = 324.73561. For (-3, -4, 0)
    // the drop is asin(4 / 5) = 53.130102, at a yaw of 270.
    const Case cases[] = {
        {Vector3::forward(), {0, 0, 0}},
        {Vector3::back(), {0, 180, 0}},
        {Vector3::right(), {0, 90, 0}},
        {Vector3::left(), {0, 270, 0}},
        {Vector3::up(), {270, 0, 0}},
        {Vector3::down(), {90, 0, 0}},
        {{1, 0, 1}, {0, 45, 0}},
        {{0, 1, 1}, {315, 0, 0}},
        {{0, -1, -1}, {45, 180, 0}},
        {{1, 1, 1}, {324.73561f, 45, 0}},
        {{-3, -4, 0}, {53.130102f, 270, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << c.forward;
        EXPECT_TRUE(NearAngles(q.eulerAngles(), c.euler, 1e-3f)) << c.forward;
        // Directions of any length must give a unit quaternion, or rotating with it would also
        // scale.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    }
}

TEST(MathLookRotation, DegenerateAndCustomUp) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Too short to have a usable direction, so it is treated like zero.
    EXPECT_EQ(Quaternion::LookRotation({1e-6f, 0, 0}), Quaternion::identity());
    // Forward parallel to up (or a zero up): still a valid rotation onto forward.
    for (const Vector3& f : {Vector3::up(), Vector3::down(), Vector3{0, 5, 0}}) {
        const Quaternion q = Quaternion::LookRotation(f, Vector3::up());
        // With forward along up the usual cross product of the two vanishes, so the side axis has
        // to come from elsewhere. The test leaves the roll open and asks only for unit length and
        // the right forward.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
        EXPECT_TRUE(Near(q * Vector3::forward(), f.normalized())) << f;
    }
    const Quaternion zeroUp = Quaternion::LookRotation(Vector3::right(), Vector3::zero());
    EXPECT_TRUE(Near(zeroUp * Vector3::forward(), Vector3::right()));
    // A custom up rolls the frame: looking forward with right as up.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right()));
    // A roll of +90 takes right to up; here up goes to right, which is the opposite turn, so z
    // reads 270.
    EXPECT_TRUE(NearAngles(rolled.eulerAngles(), {0, 0, 270}, 1e-3f));
    // Up not perpendicular to forward: +Y goes as close to it as it can.
    const Quaternion tilted = Quaternion::LookRotation(Vector3::forward(), {0, 1, 1});
    // Taking the forward part out of (0, 1, 1) leaves (0, 1, 0), so the result has no tilt at all.
    EXPECT_TRUE(Near(tilted * Vector3::up(), Vector3::up()));
}

TEST(MathQuaternion, FromToAngleAxisInverse) {
    // Covers unequal lengths, exact opposites, where the turning axis is not determined by the
    // vectors, and two equal vectors, where there is nothing to turn.
    const Vector3 pairs[][2] = {
        {Vector3::forward(), Vector3::right()},
        {Vector3::up(), {1, 2, 3}},
        {Vector3::forward(), Vector3::back()},
        {Vector3::up(), Vector3::down()},
        {{1, 1, 0}, {1, 1, 0}},
    };
    for (const auto& p : pairs) {
        const Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(Near(q * p[0].normalized(), p[1].normalized())) << p[0] << " -> " << p[1];
        // Many rotations take one vector onto the other. Comparing the angle with the one between
        // the vectors demands the shortest of them, without extra twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(p[0], p[1]),
                    1e-3f);
    }
    // Opposite horizontal vectors turn about +Y (stay horizontal).
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()),
                             Quaternion::Euler(0, 180, 0)));
    // A zero vector has no direction to turn from, so the result is no rotation.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());

    // The axis has length 2 on purpose: it must be normalized, or the result would not be a turn
    // by 90.
    const Quaternion q = Quaternion::AngleAxis(90, {0, 2, 0});
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    float angle;
    Vector3 axis;
    // The angle comes back positive, so -30 about forward is read as 30 about back.
    Quaternion::Euler(0, 0, -30).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 30.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::back()));

    const Quaternion r = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(r * Quaternion::Inverse(r), Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(r) * (r * Vector3{1, 2, 3}), {1, 2, 3}));
    // From 10 to 350 is 20 degrees across zero, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f,
                1e-3f);
    // q and -q are the same rotation.
    EXPECT_EQ(r, (Quaternion{-r.x, -r.y, -r.z, -r.w}));
    EXPECT_NE(r, Quaternion::identity());
    // g() and From must keep the components in their places. Swapping w with another one on the
    // way would give a different rotation without any error.
    EXPECT_EQ(r.g().w, r.w);
    EXPECT_EQ(Quaternion::From(r.g()), r);
}

TEST(MathQuaternion, SlerpLerpAndRotateTowards) {
    const Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));  // clamped
    // Twice the way from 0 to 90 goes on to 180, where the clamped version above stops at 90.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Shortest path: 350 -> 10 goes through 0.
    EXPECT_TRUE(SameRotation(
        Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f), a));

    struct Case {
        Quaternion from, to;
        float maxDeg;
        Quaternion expected;
    };
    // A limit of 100 on a 90 degree turn must not overshoot, and a limit of 0 must not move. From
    // 350 towards 10 by 5 gives 355, as the way leads up through zero.
    const Case cases[] = {
        {a, b, 30, Quaternion::Euler(0, 30, 0)},
        {a, b, 90, b},
        {a, b, 100, b},
        {a, b, 0, a},
        {b, b, 5, b},
        {Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 5,
         Quaternion::Euler(0, 355, 0)},
        {Quaternion::Euler(80, 0, 0), Quaternion::Euler(0, 0, 0), 30, Quaternion::Euler(50, 0, 0)},
    };
    for (const Case& c : cases) {
        const Quaternion r = Quaternion::RotateTowards(c.from, c.to, c.maxDeg);
        EXPECT_TRUE(SameRotation(r, c.expected)) << c.from << " -> " << c.to << " by " << c.maxDeg;
    }
    // Reaching the target returns it exactly.
    const Quaternion reached = Quaternion::RotateTowards(a, b, 180);
    // Compared component by component, since == also accepts the negated quaternion, as the test
    // above shows.
    EXPECT_EQ(reached.x, b.x);
    EXPECT_EQ(reached.w, b.w);
}

// --- Vector3 ----------------------------------------------------------------------------------

TEST(MathVector3, NormalizeBelowThresholdIsZero) {
    struct Case {
        Vector3 in, out;
    };
    // The rows bracket the threshold: a length of 9e-6 becomes zero, while 2e-5 is still scaled up
    // to a full unit vector.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{1e-6f, 0, 0}, {0, 0, 0}},   {{9e-6f, 0, 0}, {0, 0, 0}},
        {{0, 0, -2e-5f}, {0, 0, -1}}, {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, 100}, {0, 0, 1}},
    };
    // The copying, static and in-place forms must agree, above all on where the threshold lies.
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.in.normalized(), c.out)) << c.in;
        EXPECT_TRUE(Near(Vector3::Normalize(c.in), c.out)) << c.in;
        Vector3 v = c.in;
        v.Normalize();
        EXPECT_TRUE(Near(v, c.out)) << c.in;
    }
    // Without a direction there is no angle; 0 is returned, where dividing by the zero length
    // would give NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_EQ(Vector3::Angle({1e-6f, 0, 0}, Vector3::up()), 0.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(MathVector3, AnglesAndProjections) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-5f);
    // A check of precision. The angle is 0.001 radians, and its cosine differs from 1 by only
    // 5e-7, close to what a float can resolve there.
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1e-3f, 0}), 0.0572958f, 1e-5f);
    // Positive about up means turning from forward to the right, the same sense as a positive yaw.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
                1e-5f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f,
                1e-5f);
    // In two dimensions the positive sense is from right to up, that is, counter-clockwise.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-5f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-5f);
    // The normal has length 2, and the result must not depend on that. With a zero normal, two
    // lines down, the projection is zero.
    EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {0, 2, 0}), {0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up()), {1, 0, 3}));
    EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 1}, 2), {0, 0, 1}));
    // Widening sets z to 0 and narrowing drops it.
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(1, 2, 3) * Vector3(2, 3, 4), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
    // ToString rounds to two decimals and pads with zeros, so -0.126 becomes -0.13. The stream
    // operator below prints the plain float values.
    EXPECT_EQ(Vector3(-0.126f, 2.5f, 1000).ToString(), "(-0.13, 2.50, 1000.00)");
    std::ostringstream os;
    os << Vector3(1, 2.5f, 3);
    EXPECT_EQ(os.str(), "(1, 2.5, 3)");
}

TEST(MathTowards, MoveTowardsTable) {
    struct Case {
        float current, target, maxDelta, out;
    };
    // A step larger than the distance stops at the target. A negative step moves away from it:
    // from 0 towards 10 by -2 gives -2.
    const Case scalar[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 1, 0, 0}, {0, 10, -2, -2},
    };
    for (const Case& c : scalar) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.out)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3}));
    // The distance from the origin to (3, 4, 0) is 5. A step that just reaches it and one that
    // would pass it must both return the target exactly.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5), Vector3(3, 4, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 6), Vector3(3, 4, 0));
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4)));
    // The short way from 350 to 10 is +20, so a step of 5 gives 355. A step of 30 covers it and
    // returns the target as it was given, 10.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
    // Half of +20 is added to 350 and the sum is not wrapped, so the result is 360 and not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
}

TEST(MathTowards, Vector3RotateTowardsTable) {
    // Sine and cosine of 45 degrees, for the rows that stop halfway between two axes.
    const float s = std::sqrt(0.5f);
    struct Case {
        Vector3 current, target;
        // Turning and change of length have separate limits. In the third row the turn is
        // completed while the length goes from 2 only as far as 3. In the fourth the direction
        // stays, and the length stops at the target's 4 though 10 was allowed.
        float maxRad, maxMag;
        Vector3 out;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Mathf::PI / 4, 0, {s, 0, s}},
        {Vector3::forward(), Vector3::right(), Mathf::PI, 0, {1, 0, 0}},
        {Vector3::forward() * 2, Vector3::right() * 4, Mathf::PI, 1, {3, 0, 0}},
        {Vector3::forward() * 2, Vector3::right() * 4, 0, 10, {0, 0, 4}},
        // Opposite: turns about +Y (stays horizontal).
        {Vector3::forward(), Vector3::back(), Mathf::PI / 2, 0, {1, 0, 0}},
        // A zero end moves linearly.
        {Vector3::zero(), {0, 0, 5}, 1, 2, {0, 0, 2}},
        {Vector3::forward(), Vector3::forward(), 1, 0, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Vector3::RotateTowards(c.current, c.target, c.maxRad, c.maxMag), c.out))
            << c.current << " -> " << c.target;
    }
    // Direction and length are blended separately: 45 degrees between the two, and a length of (1
    // + 3) / 2 = 2.
    EXPECT_TRUE(
        Near(Vector3::Slerp(Vector3::forward(), Vector3::right() * 3, 0.5f), Vector3{s, 0, s} * 2));
}

TEST(MathTowards, SmoothDampConvergesWithoutOvershoot) {
    // The velocity is passed by reference and carries the motion from one call to the next, so
    // each damped value needs a variable of its own that is kept between frames.
    float value = 0, velocity = 0;
    Vector3 v, vel;
    const Vector3 target{10, -5, 2};
    float maxSeen = 0;
    // 600 steps of 1/60 make 10 seconds, more than thirty times the smoothing time of 0.3, so
    // little distance should remain.
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        v = Vector3::SmoothDamp(v, target, vel, 0.3f, Mathf::Infinity, 1.0f / 60);
        maxSeen = Mathf::Max(maxSeen, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // No tolerance here: even the smallest step past the target fails.
    EXPECT_LE(maxSeen, 10.0f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    EXPECT_TRUE(Near(v, target, 1e-3f));
    EXPECT_LT(vel.magnitude(), 1e-2f);

    // maxSpeed limits the step; a zero delta changes nothing.
    float slow = 0, slowVel = 0;
    for (int i = 0; i < 60; ++i) slow = Mathf::SmoothDamp(slow, 100, slowVel, 0.1f, 2, 1.0f / 60);
    // Sixty steps make one second, and at a top speed of 2 that allows a distance of at most 2.
    // The lower bound shows that the value really moved close to that speed.
    EXPECT_LE(slow, 2.0f + 1e-3f);
    EXPECT_GT(slow, 1.5f);
    float still = 3, stillVel = 1;
    // With no time passed, the value stays at 3 and the velocity at 1, so a paused frame does not
    // disturb the motion.
    EXPECT_EQ(Mathf::SmoothDamp(still, 10, stillVel, 0.3f, Mathf::Infinity, 0), 3.0f);
    EXPECT_EQ(stillVel, 1.0f);
}

// --- Mathf ------------------------------------------------------------------------------------

TEST(Mathf, DeltaAngleTable) {
    // Results lie above -180 and up to +180: half a turn reads as +180 from either side. Whole
    // turns drop out, so 0 to 540 is 180, and -170 to 170 is 340 - 360 = -20.
    const float cases[][3] = {
        {0, 90, 90},   {0, 270, -90}, {350, 10, 20}, {10, 350, -20},   {0, 180, 180},
        {180, 0, 180}, {720, 45, 45}, {0, -90, -90}, {-170, 170, -20}, {0, 540, 180},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c[0], c[1]), c[2], 1e-4f) << c[0] << " -> " << c[1];
    }
}

TEST(Mathf, RepeatAndPingPong) {
    // Negative input wraps upwards, -1 in a length of 3 giving 2, where fmod would keep the sign.
    // The length itself wraps to 0, so the range does not include its end.
    const float repeat[][3] = {{5, 3, 2}, {-1, 3, 2},      {3, 3, 0},
                               {0, 3, 0}, {7.5f, 2.5f, 0}, {-0.5f, 1, 0.5f}};
    for (const auto& c : repeat) EXPECT_NEAR(Mathf::Repeat(c[0], c[1]), c[2], 1e-6f) << c[0];
    // With a length of 2 the value climbs to 2 and falls back, repeating every 4: 3 gives 1 on the
    // way down, 5 gives 1 on the way up, and -1 mirrors to 1.
    const float pingPong[][3] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1},
                                 {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
    for (const auto& c : pingPong) EXPECT_NEAR(Mathf::PingPong(c[0], c[1]), c[2], 1e-6f) << c[0];
}

TEST(Mathf, RoundHalfToEvenAndTruncation) {
    struct Case {
        float in;
        int round, trunc, floor, ceil;
    };
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2. Truncation and floor part on
    // negative input, where -2.9 gives -2 and -3.
    const Case cases[] = {
        {0.5f, 0, 0, 0, 1}, {1.5f, 2, 1, 1, 2},   {2.5f, 2, 2, 2, 3}, {-2.5f, -2, -2, -3, -2},
        {3.5f, 4, 3, 3, 4}, {-0.5f, 0, 0, -1, 0}, {2.6f, 3, 2, 2, 3}, {-2.9f, -3, -2, -3, -2},
        {0.1f, 0, 0, 0, 1}, {-0.1f, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
        // Rounding -0.5 may give negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.round)) << c.in;
        EXPECT_EQ(Mathf::TruncToInt(c.in), c.trunc) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
    // Out of range saturates; NaN gives 0.
    EXPECT_EQ(Mathf::TruncToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::TruncToInt(std::nanf("")), 0);
}

TEST(Mathf, ScalarHelpers) {
    // Zero counts as positive, negative zero included, so Sign does not return 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);  // mixed float/int arguments
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // Lerp holds its factor within 0 and 1, so a factor of 2 stops at the end; the unclamped form
    // goes on to 20.
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends would mean dividing by zero; the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(10, 10, 15), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::IsFinite(Mathf::Infinity));
    EXPECT_EQ(Mathf::Max({1.0f, 5.0f, 3.0f}), 5.0f);
    EXPECT_NEAR(Mathf::Rad2Deg * Mathf::PI, 180.0f, 1e-4f);
}

// --- Matrix, Bounds, Ray, Plane, Rect, Color --------------------------------------------------

TEST(MathMatrix, TRSInverseAndPerspective) {
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), the yaw
    // turns it to (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1}));
    EXPECT_TRUE(Near(trs.MultiplyPoint({1, 0, 0}), {1, 2, 1}));
    // A vector is scaled and rotated but not moved.
    EXPECT_TRUE(Near(trs.MultiplyVector({1, 0, 0}), {0, 0, -2}));
    // Indices are row, then column, and the translation stands in the last column. That is why row
    // 1 further down ends in the y offset, 2.
    EXPECT_FLOAT_EQ(trs.m(0, 3), 1.0f);
    EXPECT_FLOAT_EQ(trs.m(2, 3), 3.0f);
    EXPECT_TRUE(Near(Vector3(Vector4(trs.GetColumn(3))), {1, 2, 3}));
    EXPECT_FLOAT_EQ(trs.GetRow(1).w, 2.0f);

    // Unequal scales and a turn about each axis, so that an inverse that merely transposes the
    // rotation part would be caught.
    const Matrix4x4 general =
        Matrix4x4::TRS({-4, 0.5f, 9}, Quaternion::Euler(33, -71, 12), {0.5f, 3, 1.25f});
    const Matrix4x4 product = general * general.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product.m(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    const Vector3 p{7, -2, 5};
    EXPECT_TRUE(Near(general.inverse().MultiplyPoint3x4(general.MultiplyPoint3x4(p)), p, 1e-4f));

    // A field of view of 90 at an aspect of 2, with near at 1 and far at 100. Depth runs from -1
    // on the near plane to 1 on the far plane.
    const Matrix4x4 proj = Matrix4x4::Perspective(90, 2, 1, 100);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-4f);
    // At depth 10 the half height is 10 * tan 45 = 10 and the half width is twice that, so (20,
    // 10, 10) falls on the corner (1, 1).
    EXPECT_TRUE(Near(proj.MultiplyPoint({20, 10, 10}), {1, 1, proj.MultiplyPoint({0, 0, 10}).z}));
    EXPECT_GT((proj * Vector4(0, 0, 5, 1)).w, 0.0f);  // in front of the camera
}

TEST(MathBounds, Queries) {
    // The second argument is the full size, so the box reaches half of it to each side of the
    // centre.
    Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
    EXPECT_EQ(b.max(), Vector3(1, 2, 3));
    EXPECT_TRUE(b.Contains({1, 2, 3}));  // faces included
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(b.ClosestPoint({5, 0, 0}), Vector3(1, 0, 0));
    EXPECT_EQ(b.ClosestPoint({0.5f, 0, 0}), Vector3(0.5f, 0, 0));
    // The point lies 3 beyond the box in x and 4 in y, so the squared distance is 9 + 16; inside
    // the box it is 0.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 6, 0}), 9.0f + 16.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);

    struct RayCase {
        Vector3 origin, dir;
        bool hit;
        float dist;
    };
    // From inside, the entry face lies behind the origin, so the distance is negative, -3 for the
    // centre. The diagonal ray reaches x = -1 after moving 4 along each axis and y = -2 after 3;
    // the later one counts, and 4 * sqrt 2 = 5.6568542.
    const RayCase rays[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4},  {{5, 0, 0}, {1, 0, 0}, false, 0},
        {{-5, 5, 0}, {1, 0, 0}, false, 0}, {{0, 0, 0}, {0, 0, 1}, true, -3},
        {{0, 10, 0}, {0, -1, 0}, true, 8}, {{-5, -5, 0}, {1, 1, 0}, true, 5.6568542f},
    };
    for (const RayCase& rc : rays) {
        float d = 123;
        EXPECT_EQ(b.IntersectRay(Ray(rc.origin, rc.dir), d), rc.hit) << rc.origin << rc.dir;
        // On a miss only the return value is checked, as the distance then has no agreed meaning.
        if (rc.hit) {
            EXPECT_NEAR(d, rc.dist, 1e-4f) << rc.origin << rc.dir;
        }
    }

    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
    EXPECT_EQ(b.max(), Vector3(3, 2, 3));
    // The added box spans -10.5 to -9.5 in y. Encapsulate only grows the bounds, so the other
    // minimum sides stay where they were.
    b.Encapsulate(Bounds({0, -10, 0}, {1, 1, 1}));
    EXPECT_EQ(b.min(), Vector3(-1, -10.5f, -3));
    b.SetMinMax({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.center, Vector3(1, 1, 1));
    // The amount is added to the whole size, 2 + 2 = 4, which moves each face out by 1.
    b.Expand(2);
    EXPECT_EQ(b.size(), Vector3(4, 4, 4));
}

TEST(MathShapes, RayPlaneRectColor) {
    const Ray ray({0, 5, 0}, {0, -10, 0});
    // The direction is normalized on construction, so GetPoint takes real distances: 2 along the
    // ray from height 5 is height 3.
    EXPECT_EQ(ray.direction, Vector3::down());
    EXPECT_EQ(ray.GetPoint(2), Vector3(0, 3, 0));

    const Plane ground(Vector3::up(), Vector3{0, 1, 0});
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({3, 4, 5}), 3.0f);
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(ray, enter));
    // The plane lies at height 1, so the ray from height 5 meets it after 4.
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, Vector3::right()), enter));
    // Pointing away is a miss, yet the distance is still written, as a negative number. The return
    // value must be tested before the distance is used.
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, Vector3::up()), enter));
    EXPECT_LT(enter, 0.0f);

    const Rect r(10, 20, 30, 40);
    // The last two arguments are width and height, so the right edge is 10 + 30 = 40. That edge no
    // longer belongs to the rectangle, though the left one does.
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));  // half-open

    EXPECT_EQ(Color(1, 0.5f, 0).a, 1.0f);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Addition also sums alpha and does not clamp, hence 2.
    EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::clear().a, 0.0f);
    // Conversion to bytes does clamp: -1 becomes 0 and an alpha of 2 becomes 255.
    const Color32 c32(Color(1, 0.5f, -1, 2));
    EXPECT_EQ(c32, Color32(255, 128, 0, 255));  // 127.5 rounds to even
    // Back again each byte is divided by 255, so 51 gives 0.2.
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
}

}  // namespace
}  // namespace eng
