/*
 * Checks Quaternion mainly through what its rotations do to vectors. The first tests fix the
 * handedness and the z, x, y order against quarter turns that can be worked out by hand. Later
 * tests lean on these, building inputs and expected values with euler and angleAxis, so when a
 * convention breaks, the earliest failure is the one to read first. Results are mostly compared
 * with near or sameRotation, because float trigonometry leaves rounding and one rotation has two
 * quaternions, q and its negation. The tests share no state and can run in any order.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include "platform/math/MathAssertions.h"

namespace platform {
namespace {

using math_test::near;
using math_test::sameRotation;

// ---- Conventions -------------------------------------------------------------------------------

struct TurnCase {
  // Handed to Quaternion::euler as x, y, z in degrees.
  Vector3 eulerDegrees;
  Vector3 input;
  Vector3 expected;
};

TEST(QuaternionTest, PinsTheLeftHandedRotationConventions) {
  const TurnCase cases[] = {
      // +y turns forward into right (a turn to the right seen from above).
      {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
      {{0.0f, 90.0f, 0.0f}, Vector3::right(), Vector3::back()},
      // +x pitches forward down.
      {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},
      {{90.0f, 0.0f, 0.0f}, Vector3::up(), Vector3::forward()},
      // +z rolls right into up.
      {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},
      {{0.0f, 0.0f, 90.0f}, Vector3::up(), Vector3::left()},
      {{0.0f, 180.0f, 0.0f}, Vector3::forward(), Vector3::back()},
      {{0.0f, -90.0f, 0.0f}, Vector3::forward(), Vector3::left()},
  };
  for (const TurnCase& c : cases) {
    // A tolerance is needed even for quarter turns: 90 degrees in radians has no exact float, so a
    // component that should be 0 comes out as a tiny remainder.
    EXPECT_TRUE(near(Quaternion::euler(c.eulerDegrees) * c.input, c.expected))
        << "euler(" << c.eulerDegrees.x << ", " << c.eulerDegrees.y << ", " << c.eulerDegrees.z
        << ")";
  }
}

// Quarter turns send axes onto axes, so a wrong order lands on a different axis rather than
// slightly off. In the first check the reverse order y, x, z would take right to back, then up,
// then left, instead of ending at right.
TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  // z first: right -> up; then x: up -> forward; then y: forward -> right.
  EXPECT_TRUE(near(Quaternion::euler(90.0f, 90.0f, 90.0f) * Vector3::right(), Vector3::right()));
  // z first: right -> up; then x: up -> forward. (x first would leave right alone, z then gives up.)
  EXPECT_TRUE(near(Quaternion::euler(90.0f, 0.0f, 90.0f) * Vector3::right(), Vector3::forward()));
  // x first: forward -> down; then y leaves down alone.
  EXPECT_TRUE(near(Quaternion::euler(90.0f, 90.0f, 0.0f) * Vector3::forward(), Vector3::down()));
}

TEST(QuaternionTest, EulerIsTheProductOfAngleAxisTurns) {
  // The last triple has x at 90, where y and z share an axis. That does no harm here, since
  // rotations are compared and not angles.
  const Vector3 angles[] = {{10.0f, 20.0f, 30.0f}, {-45.0f, 170.0f, 5.0f}, {90.0f, -30.0f, 270.0f}};
  for (const Vector3& a : angles) {
    // The rightmost factor acts first, so this product reads z, then x, then y, the order pinned
    // by the test above.
    const Quaternion expected = Quaternion::angleAxis(a.y, Vector3::up()) *
                                Quaternion::angleAxis(a.x, Vector3::right()) *
                                Quaternion::angleAxis(a.z, Vector3::forward());
    EXPECT_TRUE(sameRotation(Quaternion::euler(a), expected));
    // The overload with three floats must agree with the one taking a vector.
    EXPECT_TRUE(sameRotation(Quaternion::euler(a.x, a.y, a.z), expected));
  }
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirst) {
  const Quaternion a = Quaternion::euler(10.0f, 50.0f, -20.0f);
  const Quaternion b = Quaternion::euler(-70.0f, 15.0f, 35.0f);
  const Vector3 v{1.0f, -2.0f, 0.5f};
  // The left side composes first and rotates once, the right side rotates twice. Swapping a and b
  // on one side only would fail, because these two rotations do not commute.
  EXPECT_TRUE(near((a * b) * v, a * (b * v)));
  // Works on a copy so that a stays available for the expected product. The compound form must
  // multiply on the right, giving a * b and not b * a.
  Quaternion c = a;
  c *= b;
  EXPECT_TRUE(sameRotation(c, a * b));
}

TEST(QuaternionTest, RotationKeepsLengths) {
  const Vector3 v{3.0f, -1.0f, 7.0f};
  EXPECT_NEAR((Quaternion::euler(33.0f, 71.0f, -12.0f) * v).magnitude(), v.magnitude(), 1e-5f);
}

// ---- Construction ------------------------------------------------------------------------------

TEST(QuaternionTest, DefaultIsIdentity) {
  // exactlyEqual is used because == also accepts nearby and negated quaternions, which would hide
  // a default that is only almost the identity.
  EXPECT_TRUE(Quaternion::exactlyEqual(Quaternion{}, Quaternion::identity()));
  // Vector3 equality is exact, so the identity may not bring in even a rounding error.
  EXPECT_EQ(Quaternion::identity() * Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(QuaternionTest, AngleAxisAcceptsAnyAxisLengthAndZeroAxisIsIdentity) {
  EXPECT_TRUE(near(Quaternion::angleAxis(90.0f, Vector3::up() * 5.0f) * Vector3::forward(),
                   Vector3::right()));
  // Worked by hand: the part of right along the axis, (0.5, 0.5, 0), stays put. The part across it
  // turns a quarter onto axis x right, which is (0, 0, -0.7071).
  EXPECT_TRUE(near(Quaternion::angleAxis(90.0f, {1.0f, 1.0f, 0.0f}) * Vector3::right(),
                   {0.5f, 0.5f, -0.70710678f}));
  // A zero axis names no direction to turn about, so the 40 degrees are dropped instead of
  // dividing by a zero length.
  EXPECT_TRUE(sameRotation(Quaternion::angleAxis(40.0f, Vector3::zero()), Quaternion::identity()));
}

TEST(QuaternionTest, ToAngleAxisRecoversAngleAxis) {
  // The vector has length 3. It is normalized here so that the unit axis that comes back can be
  // compared directly.
  const Vector3 axis = Vector3(1.0f, 2.0f, -2.0f).normalized();
  float degrees = 0.0f;
  Vector3 recovered;
  // Both results come back through the arguments and belong together: 75 degrees about this axis
  // is also 285 degrees about the opposite one.
  Quaternion::angleAxis(75.0f, axis).toAngleAxis(degrees, recovered);
  EXPECT_NEAR(degrees, 75.0f, 1e-3f);
  EXPECT_TRUE(near(recovered, axis));
}

TEST(QuaternionTest, LookRotationTurnsForwardOntoTheDirectionWithUpAbove) {
  // None of these is vertical, because the checks on up and right below have no fixed answer when
  // looking straight up or down. The last two are not unit length, which lookRotation has to
  // accept.
  const Vector3 directions[] = {Vector3::forward(), Vector3::right(), Vector3::back(),
                                {1.0f, 1.0f, 0.0f}, {-2.0f, -1.0f, 3.0f}};
  for (const Vector3& direction : directions) {
    const Quaternion look = Quaternion::lookRotation(direction);
    EXPECT_TRUE(near(look * Vector3::forward(), direction.normalized()));
    const Vector3 up = look * Vector3::up();
    // Zero means perpendicular whatever the direction's length, so it need not be normalized here.
    EXPECT_NEAR(Vector3::dot(up, direction), 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f) << "the object's up stays above the horizon";
    EXPECT_NEAR((look * Vector3::right()).y, 0.0f, 1e-5f) << "no roll: right stays level";
  }
  EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::forward()), Quaternion::identity()));
}

TEST(QuaternionTest, LookRotationUsesTheGivenUp) {
  // Forward is already in place, so only the roll is left: -90 degrees about z, which carries up
  // to right.
  const Quaternion look = Quaternion::lookRotation(Vector3::forward(), Vector3::right());
  EXPECT_TRUE(near(look * Vector3::up(), Vector3::right()));
}

TEST(QuaternionTest, LookRotationDegenerateCases) {
  // A zero direction gives nothing to look at and falls back to the identity.
  EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity()));
  // Looking straight up with the default up: forward still lands on the direction.
  EXPECT_TRUE(near(Quaternion::lookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
}

TEST(QuaternionTest, FromToRotationTurnsFromOntoTo) {
  // For opposite directions the cross product is zero and yields no axis. Any perpendicular axis
  // would do, so the loop checks only where from lands, not which way it went.
  const std::pair<Vector3, Vector3> cases[] = {
      {Vector3::forward(), Vector3::right()},
      {Vector3::up(), {1.0f, 1.0f, 1.0f}},
      {Vector3::right(), Vector3::left()},      // opposite
      {Vector3::up(), Vector3::down()},         // opposite, perpendicular to the first fallback
      {{0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 7.0f}},  // same direction
  };
  for (const auto& [from, to] : cases) {
    // Both sides are normalized because a rotation keeps lengths: (0, 0, 2) can never reach (0, 0,
    // 7), only its direction.
    EXPECT_TRUE(near(Quaternion::fromToRotation(from, to) * from.normalized(), to.normalized()));
  }
  // The shortest rotation: 90 degrees for perpendicular directions.
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(),
                                Quaternion::fromToRotation(Vector3::up(), Vector3::right())),
              90.0f, 1e-3f);
}

// ---- Euler angles back ---------------------------------------------------------------------------

TEST(QuaternionTest, EulerAnglesRoundTripToTheSameRotation) {
  // Covers the poles at x = 90 and -90, a value just short of one, full turns beyond 360 and
  // negative angles. Many triples do not come back as they went in: (120, 250, 300) is the same
  // rotation as (60, 70, 120).
  const Vector3 angles[] = {
      {0.0f, 0.0f, 0.0f},      {30.0f, 45.0f, 60.0f},    {-30.0f, -45.0f, -60.0f},
      {89.0f, 10.0f, 20.0f},   {90.0f, 10.0f, 20.0f},    {-90.0f, 10.0f, 20.0f},
      {270.0f, 0.0f, 0.0f},    {180.0f, 0.0f, 0.0f},     {0.0f, 180.0f, 0.0f},
      {0.0f, 0.0f, 180.0f},    {180.0f, 180.0f, 180.0f}, {120.0f, 250.0f, 300.0f},
      {400.0f, -725.0f, 15.0f}, {89.999f, 123.0f, 77.0f}, {0.001f, 359.999f, 0.5f},
      {45.0f, 90.0f, 135.0f},  {-179.0f, 1.0f, -1.0f},
  };
  for (const Vector3& a : angles) {
    const Quaternion q = Quaternion::euler(a);
    const Vector3 back = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      // The range is half open: -30 must come back as 330, and a rounding error just below 0 must
      // not come back as 360.
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Turning the angles into a rotation again avoids asking which of the equivalent triples was
    // chosen.
    EXPECT_TRUE(sameRotation(Quaternion::euler(back), q))
        << "euler(" << a.x << ", " << a.y << ", " << a.z << ") came back as (" << back.x << ", "
        << back.y << ", " << back.z << ")";
  }
}

TEST(QuaternionTest, EulerAnglesReturnsTheAnglesWhenTheyAreCanonical) {
  EXPECT_TRUE(near(Quaternion::euler(30.0f, 45.0f, 60.0f).eulerAngles(), {30.0f, 45.0f, 60.0f},
                   1e-3f));
  // Negative angles gain a full turn: -10 + 360 = 350.
  EXPECT_TRUE(near(Quaternion::euler(-10.0f, 0.0f, 0.0f).eulerAngles(), {350.0f, 0.0f, 0.0f},
                   1e-3f));
  // 370 loses a full turn and becomes 10, while -20 becomes 340.
  EXPECT_TRUE(near(Quaternion::euler(0.0f, 370.0f, -20.0f).eulerAngles(), {0.0f, 10.0f, 340.0f},
                   1e-3f));
  // Compared exactly, so the identity must give plain zeros and not small remainders.
  EXPECT_EQ(Quaternion::identity().eulerAngles(), Vector3::zero());
}

TEST(QuaternionTest, EulerAnglesAtGimbalLockPutTheTurnInY) {
  // After a pitch of 90 the object's z axis points down, so z works against y and only y - z
  // survives. With z at 0 that leaves y = 30.
  EXPECT_TRUE(near(Quaternion::euler(90.0f, 30.0f, 0.0f).eulerAngles(), {90.0f, 30.0f, 0.0f},
                   1e-3f));
  // Pitched straight up, y and z turn about the same axis and add up.
  EXPECT_TRUE(near(Quaternion::euler(-90.0f, 30.0f, 10.0f).eulerAngles(), {270.0f, 40.0f, 0.0f},
                   1e-3f));
}

// ---- Comparison --------------------------------------------------------------------------------

TEST(QuaternionTest, EqualityMeansTheSameRotation) {
  const Quaternion q = Quaternion::euler(20.0f, 40.0f, 60.0f);
  // Rotating a vector uses the quaternion twice, so flipping the sign of the four components
  // cancels out.
  const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
  EXPECT_EQ(q, negated);
  EXPECT_FALSE(Quaternion::exactlyEqual(q, negated));
  // A twentieth of a degree still counts as equal and a whole degree does not. Equality is
  // therefore not transitive: many equal steps can add up to an unequal rotation.
  EXPECT_EQ(q, q * Quaternion::angleAxis(0.05f, Vector3::up()));
  EXPECT_NE(q, q * Quaternion::angleAxis(1.0f, Vector3::up()));
}

TEST(QuaternionTest, AngleBetweenRotationsIsInDegrees) {
  const Quaternion q = Quaternion::euler(0.0f, 30.0f, 0.0f);
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), 30.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::angle(q, Quaternion::identity()), 30.0f, 1e-3f);
  // The tolerance is strict for an angle of zero. Taking acos of a dot product just one float step
  // below 1 would already read as about 0.04 degrees.
  EXPECT_NEAR(Quaternion::angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
  // The shorter way round is reported: 360 - 200 = 160.
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0.0f, 200.0f, 0.0f)),
              160.0f, 1e-3f);
}

// ---- Inverse and normalization -----------------------------------------------------------------

TEST(QuaternionTest, InverseUndoesTheRotation) {
  const Quaternion q = Quaternion::euler(25.0f, -80.0f, 140.0f);
  const Vector3 v{4.0f, 5.0f, -6.0f};
  // The tolerance is wider here because v is almost 9 long and goes through two rotations, so more
  // rounding builds up.
  EXPECT_TRUE(near(q.inverse() * (q * v), v, 1e-4f));
  EXPECT_TRUE(sameRotation(q * Quaternion::inverse(q), Quaternion::identity()));
}

TEST(QuaternionTest, NormalizedHasUnitLengthAndZeroBecomesIdentity) {
  const Quaternion q = Quaternion{1.0f, 2.0f, 3.0f, 4.0f}.normalized();
  // The dot product with itself is the squared length, which starts at 30 here.
  EXPECT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-6f);
  // A zero quaternion has no length to divide by, so it becomes a usable rotation instead of NaN
  // components.
  EXPECT_TRUE(Quaternion::exactlyEqual(Quaternion{0.0f, 0.0f, 0.0f, 0.0f}.normalized(),
                                       Quaternion::identity()));
}

// ---- Interpolation -----------------------------------------------------------------------------

TEST(QuaternionTest, SlerpMovesAtConstantAngularSpeedAndClampsT) {
  const Quaternion from = Quaternion::identity();
  const Quaternion to = Quaternion::euler(0.0f, 120.0f, 0.0f);
  EXPECT_TRUE(sameRotation(Quaternion::slerp(from, to, 0.0f), from));
  EXPECT_TRUE(sameRotation(Quaternion::slerp(from, to, 1.0f), to));
  // A quarter of 120 degrees is 30. Mixing the components linearly and normalizing would give
  // about 27.8, so this line tells slerp from lerp.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(from, to, 0.25f), Quaternion::euler(0.0f, 30.0f, 0.0f)));
  EXPECT_TRUE(sameRotation(Quaternion::slerp(from, to, 2.0f), to));
  // Without the clamp the turn carries on past the target: 1.5 * 120 = 180.
  EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(from, to, 1.5f),
                           Quaternion::euler(0.0f, 180.0f, 0.0f)));
}

TEST(QuaternionTest, InterpolationTakesTheShortWayRound) {
  const Quaternion from = Quaternion::euler(0.0f, 350.0f, 0.0f);
  const Quaternion to = Quaternion::euler(0.0f, 10.0f, 0.0f);
  // The short way is 20 degrees through 0, with its middle at 0. The long way would be 340
  // degrees, with its middle at 180.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(from, to, 0.5f), Quaternion::identity()));
  EXPECT_TRUE(sameRotation(Quaternion::lerp(from, to, 0.5f), Quaternion::identity()));
  // Negating one end flips the sign of the dot product between the ends. Of the two slerp calls,
  // one therefore meets a negative dot and has to flip an end to stay on the short way.
  const Quaternion negatedTo{-to.x, -to.y, -to.z, -to.w};
  EXPECT_TRUE(sameRotation(Quaternion::slerp(from, negatedTo, 0.5f), Quaternion::identity()));
}

TEST(QuaternionTest, LerpReachesBothEndsAndClampsT) {
  const Quaternion from = Quaternion::euler(10.0f, 0.0f, 0.0f);
  const Quaternion to = Quaternion::euler(0.0f, 0.0f, 80.0f);
  EXPECT_TRUE(sameRotation(Quaternion::lerp(from, to, 0.0f), from));
  EXPECT_TRUE(sameRotation(Quaternion::lerp(from, to, 1.0f), to));
  EXPECT_TRUE(sameRotation(Quaternion::lerp(from, to, -3.0f), from));
  const Quaternion middle = Quaternion::lerp(from, to, 0.5f);
  // A plain mix of two different unit quaternions is shorter than 1, so this fails if lerp stops
  // normalizing.
  EXPECT_NEAR(Quaternion::dot(middle, middle), 1.0f, 1e-5f);
  // At t = 0.5 both ends weigh the same, so the middle lies equally far from each, even though
  // lerp does not turn at constant speed elsewhere.
  EXPECT_NEAR(Quaternion::angle(from, middle), Quaternion::angle(middle, to), 1e-2f);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngleAndStopsOnTarget) {
  const Quaternion to = Quaternion::euler(0.0f, 90.0f, 0.0f);
  Quaternion current = Quaternion::identity();
  current = Quaternion::rotateTowards(current, to, 30.0f);
  EXPECT_TRUE(sameRotation(current, Quaternion::euler(0.0f, 30.0f, 0.0f)));
  // 60 degrees remain, so two of these steps arrive and the other three must stay on the target
  // without overshooting.
  for (int step = 0; step < 5; ++step) current = Quaternion::rotateTowards(current, to, 30.0f);
  EXPECT_TRUE(sameRotation(current, to));
}

}  // namespace
}  // namespace platform
