/*
 * Pins the axis conventions of Vector3 and the results of its geometry helpers. Axes, products and
 * plain arithmetic are checked at compile time on values that floats hold exactly; operations with
 * roots or trigonometry use a tolerance. Two angle tests build their input with
 * Quaternion::angleAxis, so they also tie the sign and scale of angles to the rotation code. The
 * smoothDamp tests at the end are small simulations, where position and velocity carry over from
 * step to step.
 */
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include "platform/math/MathAssertions.h"
#include "platform/math/Quaternion.h"

namespace platform {
namespace {

using math_test::near;

TEST(Vector3Test, AxesAreLeftHandedYUpZForward) {
  static_assert(Vector3::right() == Vector3(1.0f, 0.0f, 0.0f));
  static_assert(Vector3::up() == Vector3(0.0f, 1.0f, 0.0f));
  static_assert(Vector3::forward() == Vector3(0.0f, 0.0f, 1.0f));
  static_assert(Vector3::left() == -Vector3::right());
  static_assert(Vector3::down() == -Vector3::up());
  static_assert(Vector3::back() == -Vector3::forward());
  static_assert(Vector3::one() == Vector3::right() + Vector3::up() + Vector3::forward());
}

TEST(Vector3Test, CrossOfRightAndUpIsForward) {
  // The axes follow one another in a cycle: right x up = forward, up x forward = right, forward x
  // right = up. Swapping the operands flips the sign, as the fourth line shows.
  static_assert(Vector3::cross(Vector3::right(), Vector3::up()) == Vector3::forward());
  static_assert(Vector3::cross(Vector3::up(), Vector3::forward()) == Vector3::right());
  static_assert(Vector3::cross(Vector3::forward(), Vector3::right()) == Vector3::up());
  static_assert(Vector3::cross(Vector3::up(), Vector3::right()) == Vector3::back());
  constexpr Vector3 a{1.0f, 2.0f, 3.0f};
  constexpr Vector3 b{-4.0f, 0.5f, 2.0f};
  // The cross product is (2.5, -14, 8.5), perpendicular to both inputs: 2.5 - 28 + 25.5 = 0. These
  // values are exact in binary, so comparing with 0 is sound.
  static_assert(Vector3::dot(Vector3::cross(a, b), a) == 0.0f);
  static_assert(Vector3::dot(Vector3::cross(a, b), b) == 0.0f);
}

TEST(Vector3Test, ArithmeticIsComponentWise) {
  constexpr Vector3 a{1.0f, 2.0f, 3.0f};
  constexpr Vector3 b{4.0f, -5.0f, 6.0f};
  static_assert(a + b == Vector3{5.0f, -3.0f, 9.0f});
  static_assert(a - b == Vector3{-3.0f, 7.0f, -3.0f});
  static_assert(a * 2.0f == Vector3{2.0f, 4.0f, 6.0f} && 2.0f * a == a * 2.0f);
  static_assert(b / 2.0f == Vector3{2.0f, -2.5f, 3.0f});
  static_assert(Vector3::scale(a, b) == Vector3{4.0f, -10.0f, 18.0f});
  // 1 * 4 + 2 * (-5) + 3 * 6 = 12.
  static_assert(Vector3::dot(a, b) == 12.0f);
  Vector3 c = a;
  c += b;
  c *= 2.0f;
  EXPECT_EQ(c, Vector3(10.0f, -6.0f, 18.0f));
  EXPECT_EQ(c[0], 10.0f);
  EXPECT_EQ(c[2], 18.0f);
}

TEST(Vector3Test, EqualityIsExactAndApproximatelyHasATolerance) {
  const Vector3 a{1.0f, 2.0f, 3.0f};
  // Only about four float steps above 3: enough for the exact == to see, well within the default
  // tolerance of approximately.
  const Vector3 b{1.0f, 2.0f, 3.000001f};
  EXPECT_NE(a, b);
  EXPECT_TRUE(approximately(a, b));
  EXPECT_FALSE(approximately(a, {1.0f, 2.0f, 3.1f}));
  // The gap of 0.1 in z fits once the caller widens the tolerance to 0.2.
  EXPECT_TRUE(approximately(a, {1.0f, 2.0f, 3.1f}, 0.2f));
}

TEST(Vector3Test, ConvertsFromAndToVector2WithZeroDepth) {
  EXPECT_EQ(Vector3(1.0f, 2.0f), Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(Vector3::fromVector2({3.0f, 4.0f}), Vector3(3.0f, 4.0f, 0.0f));
  EXPECT_EQ(Vector3(5.0f, 6.0f, 7.0f).xy(), Vector2(5.0f, 6.0f));
}

TEST(Vector3Test, NormalizedIsUnitLengthAndTinyVectorsBecomeZero) {
  EXPECT_TRUE(near(Vector3(0.0f, 3.0f, 4.0f).normalized(), {0.0f, 0.6f, 0.8f}));
  EXPECT_FLOAT_EQ(Vector3(1.0f, -7.0f, 2.0f).normalized().magnitude(), 1.0f);
  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
  // A length of 1e-6 is already treated as zero, so callers get a zero vector and not a unit one
  // for very short input.
  EXPECT_EQ(Vector3(0.0f, 1e-6f, 0.0f).normalized(), Vector3::zero());
}

TEST(Vector3Test, DistanceIsTheLengthOfTheDifference) {
  // The difference is (2, 3, 6), and 4 + 9 + 36 = 49, whose root is 7.
  EXPECT_FLOAT_EQ(Vector3::distance({1.0f, 2.0f, 3.0f}, {3.0f, 5.0f, 9.0f}), 7.0f);
}

TEST(Vector3Test, LerpClampsTAndLerpUnclampedDoesNot) {
  const Vector3 a{0.0f, 0.0f, 0.0f};
  const Vector3 b{2.0f, 4.0f, 8.0f};
  EXPECT_EQ(Vector3::lerp(a, b, 0.25f), Vector3(0.5f, 1.0f, 2.0f));
  EXPECT_EQ(Vector3::lerp(a, b, 3.0f), b);
  // A negative t goes backwards from a, away from b.
  EXPECT_EQ(Vector3::lerpUnclamped(a, b, -0.5f), Vector3(-1.0f, -2.0f, -4.0f));
}

TEST(Vector3Test, MoveTowardsStepsAlongTheLineAndStopsOnTheTarget) {
  const Vector3 target{0.0f, 0.0f, 10.0f};
  Vector3 position = Vector3::zero();
  position = Vector3::moveTowards(position, target, 4.0f);
  EXPECT_TRUE(near(position, {0.0f, 0.0f, 4.0f}));
  position = Vector3::moveTowards(position, target, 4.0f);
  // The steps reach 4 and 8, and the last has only 2 left to go. It must land on the target
  // exactly, so the comparison below needs no tolerance.
  position = Vector3::moveTowards(position, target, 4.0f);
  EXPECT_EQ(position, target);
}

TEST(Vector3Test, ProjectKeepsTheComponentAlongTheNormal) {
  const Vector3 v{3.0f, 4.0f, 5.0f};
  EXPECT_TRUE(near(Vector3::project(v, Vector3::up()), {0.0f, 4.0f, 0.0f}));
  EXPECT_TRUE(near(Vector3::project(v, Vector3::up() * 10.0f), {0.0f, 4.0f, 0.0f}))
      << "the normal's length does not matter";
  // The dot product is 7 and the normal's squared length 2, so the result is 3.5 times (1, 1, 0).
  EXPECT_TRUE(near(Vector3::project(v, {1.0f, 1.0f, 0.0f}), {3.5f, 3.5f, 0.0f}));
  // A zero normal has a squared length of 0; the result must be zero instead of 0 / 0.
  EXPECT_EQ(Vector3::project(v, Vector3::zero()), Vector3::zero());
  // What is left of v once its part along the normal is taken away.
  EXPECT_TRUE(near(Vector3::projectOnPlane(v, Vector3::up()), {3.0f, 0.0f, 5.0f}));
}

TEST(Vector3Test, ReflectMirrorsInThePlane) {
  // The part along the normal, -1 in y, is taken away twice: -1 + 2 = 1, while x lies in the plane
  // and stays.
  EXPECT_TRUE(near(Vector3::reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f}));
}

TEST(Vector3Test, ClampMagnitudeShortensOnlyLongVectors) {
  EXPECT_TRUE(near(Vector3::clampMagnitude({0.0f, 0.0f, 10.0f}, 2.0f), {0.0f, 0.0f, 2.0f}));
  // A vector within the limit comes back untouched, so the comparison is exact.
  EXPECT_EQ(Vector3::clampMagnitude({0.0f, 1.0f, 0.0f}, 2.0f), Vector3(0.0f, 1.0f, 0.0f));
}

struct AngleCase {
  Vector3 from;
  Vector3 to;
  float degrees;
};

TEST(Vector3Test, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
  // The zero vector has no direction, and its angle is defined as 0 instead of NaN. The (0, -1,
  // -1) row goes past 90 degrees to show that the obtuse side is told apart.
  const AngleCase cases[] = {
      {Vector3::right(), Vector3::up(), 90.0f},
      {Vector3::right(), Vector3::right() * 5.0f, 0.0f},
      {Vector3::right(), Vector3::left(), 180.0f},
      {Vector3::right(), {1.0f, 1.0f, 0.0f}, 45.0f},
      {Vector3::forward(), {0.0f, -1.0f, -1.0f}, 135.0f},
      {Vector3::zero(), Vector3::up(), 0.0f},
  };
  for (const AngleCase& c : cases) {
    EXPECT_NEAR(Vector3::angle(c.from, c.to), c.degrees, 1e-4f);
    // Swapping the arguments must not change the result, sign included; signedAngle is the one
    // that tells the directions apart.
    EXPECT_NEAR(Vector3::angle(c.to, c.from), c.degrees, 1e-4f);
  }
}

TEST(Vector3Test, AngleIsAccurateForTinyAngles) {
  // The cosine of 0.01 degrees differs from 1 by about 1.5e-8, which a float rounds away. An angle
  // taken from acos of the dot product would read 0 and miss by a hundred times the tolerance.
  const Vector3 turned = Quaternion::angleAxis(0.01f, Vector3::up()) * Vector3::forward();
  EXPECT_NEAR(Vector3::angle(Vector3::forward(), turned), 0.01f, 1e-4f);
}

TEST(Vector3Test, SignedAngleIsPositiveInTheDirectionAngleAxisTurns) {
  // Forward x right points along up, the given axis, so the sign is positive. Left gives the
  // opposite cross product and a negative angle.
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
              1e-4f);
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f,
              1e-4f);
  const Vector3 turned = Quaternion::angleAxis(30.0f, Vector3::up()) * Vector3::forward();
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), turned, Vector3::up()), 30.0f, 1e-3f);
}

TEST(Vector3Test, SmoothDampConvergesWithoutOvershoot) {
  const Vector3 target{3.0f, -4.0f, 12.0f};
  Vector3 position{0.0f, 0.0f, 0.0f};
  // The same variable goes into each step, carrying the speed from one call to the next; it has to
  // start at zero for an object at rest.
  Vector3 velocity = Vector3::zero();
  float previousDistance = Vector3::distance(position, target);
  // 300 steps of 1/60 s make 5 seconds, more than twelve times the smoothing time of 0.4, which
  // leaves ample time to settle. The infinite maximum speed takes the limit out of play.
  for (int step = 0; step < 300; ++step) {
    position = Vector3::smoothDamp(position, target, velocity, 0.4f, Mathf::Infinity, 1.0f / 60.0f);
    const float distance = Vector3::distance(position, target);
    EXPECT_LE(distance, previousDistance) << "step " << step;
    // Never past the target: the remaining offset still points from start to target.
    EXPECT_GE(Vector3::dot(target - position, target), 0.0f) << "step " << step;
    previousDistance = distance;
  }
  EXPECT_TRUE(near(position, target, 1e-3f));
}

TEST(Vector3Test, SmoothDampRespectsMaxSpeed) {
  Vector3 position = Vector3::zero();
  Vector3 velocity = Vector3::zero();
  const float deltaTime = 1.0f / 60.0f;
  // The target is about 141 away, and one second at speed 2 covers at most about 2 of that, so the
  // limit matters throughout the run.
  for (int step = 0; step < 60; ++step) {
    const Vector3 next =
        Vector3::smoothDamp(position, {100.0f, 100.0f, 0.0f}, velocity, 0.2f, 2.0f, deltaTime);
    // Distance over time gives the step's mean speed. The extra 0.1 percent allows for rounding in
    // the positions.
    EXPECT_LE(Vector3::distance(next, position) / deltaTime, 2.0f * 1.001f) << "step " << step;
    position = next;
  }
}

}  // namespace
}  // namespace platform
