/*
 * Covers the scalar helpers: comparison, interpolation, angles in degrees, wrapping, rounding and
 * spring-like damping. Results that must be exact, such as landing on a target, are checked with
 * EXPECT_EQ, and those that carry rounding error with a tolerance. Case tables print their input
 * on failure, so a bad row can be identified. smoothDamp reads and updates a velocity that the
 * caller must keep between steps, so its tests simulate whole runs.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace platform {
namespace {

TEST(MathfTest, AngleConstantsConvertBothWays) {
  EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
  EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}

TEST(MathfTest, EpsilonIsTheSmallestNormalFloatNotTheMachineEpsilon) {
  EXPECT_EQ(Mathf::Epsilon, FLT_MIN);
  EXPECT_LT(Mathf::Epsilon, FLT_EPSILON);
}

struct ApproximatelyCase {
  float a;
  float b;
  bool expected;
};

TEST(MathfTest, ApproximatelyIsRelativeAndPracticallyExactNearZero) {
  // At a million the difference 0.5 is 5e-7 of the value and passes, but 2 is 2e-6 and fails, as
  // does 1e-5 next to 1. Against zero a relative tolerance shrinks with the other operand, which
  // is why 1e-30 is not close.
  const ApproximatelyCase cases[] = {
      {1.0f, 1.0f, true},
      {1.0f, 1.0f + FLT_EPSILON, true},
      {1.0f, 1.00001f, false},
      {1000000.0f, 1000000.5f, true},  // relative: half a unit in a million
      {1000000.0f, 1000002.0f, false},
      {-3.0f, -3.0f + 1e-7f, true},
      {0.0f, 0.0f, true},
      {0.0f, -0.0f, true},
      {0.0f, 1e-30f, false},  // the absolute floor is 8 * FLT_MIN
      {0.1f + 0.2f, 0.3f, true},
  };
  for (const ApproximatelyCase& c : cases) {
    EXPECT_EQ(Mathf::approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Mathf::approximately(c.b, c.a), c.expected) << "symmetric: " << c.a << " vs " << c.b;
  }
}

TEST(MathfTest, ClampKeepsValuesInsideTheRange) {
  EXPECT_EQ(Mathf::clamp(5.0f, 0.0f, 10.0f), 5.0f);
  EXPECT_EQ(Mathf::clamp(-1.0f, 0.0f, 10.0f), 0.0f);
  EXPECT_EQ(Mathf::clamp(11.0f, 0.0f, 10.0f), 10.0f);
  EXPECT_EQ(Mathf::clamp(7, 0, 3), 3);
  EXPECT_EQ(Mathf::clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Mathf::clamp01(0.25f), 0.25f);
}

struct LerpCase {
  float t;
  float clamped;
  float unclamped;
};

TEST(MathfTest, LerpClampsTAndLerpUnclampedExtrapolates) {
  const LerpCase cases[] = {
      {0.0f, 10.0f, 10.0f}, {0.5f, 15.0f, 15.0f}, {1.0f, 20.0f, 20.0f},
      {1.5f, 20.0f, 25.0f}, {-1.0f, 10.0f, 0.0f},
  };
  for (const LerpCase& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::lerp(10.0f, 20.0f, c.t), c.clamped) << "t = " << c.t;
    EXPECT_FLOAT_EQ(Mathf::lerpUnclamped(10.0f, 20.0f, c.t), c.unclamped) << "t = " << c.t;
  }
}

TEST(MathfTest, InverseLerpUndoesLerpAndIsZeroForAnEmptyRange) {
  EXPECT_FLOAT_EQ(Mathf::inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  // A reversed range works too: (12.5 - 20) / (10 - 20) = 0.75.
  EXPECT_FLOAT_EQ(Mathf::inverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
  EXPECT_FLOAT_EQ(Mathf::inverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::inverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
  // Equal ends would mean dividing by zero, so the result is fixed at 0 even for a value far
  // outside.
  EXPECT_EQ(Mathf::inverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
  EXPECT_EQ(Mathf::inverseLerp(5.0f, 5.0f, 100.0f), 0.0f);
  for (const float t : {0.0f, 0.3f, 0.9f}) {
    EXPECT_NEAR(Mathf::inverseLerp(-4.0f, 6.0f, Mathf::lerp(-4.0f, 6.0f, t)), t, 1e-6f);
  }
}

TEST(MathfTest, MoveTowardsStepsAndLandsExactlyOnTheTarget) {
  EXPECT_FLOAT_EQ(Mathf::moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::moveTowards(10.0f, 0.0f, 3.0f), 7.0f);
  EXPECT_EQ(Mathf::moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  float value = 0.0f;
  // Three steps reach about 0.9, the fourth is cut short at 1, and the other six must stay there
  // exactly.
  for (int step = 0; step < 10; ++step) value = Mathf::moveTowards(value, 1.0f, 0.3f);
  EXPECT_EQ(value, 1.0f);
}

struct AngleCase {
  float current;
  float target;
  float delta;
};

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
  // Half turns come out as +180 from either direction, so the range excludes -180. From 350 to 10
  // the raw difference -340 gains a full turn and becomes 20.
  const AngleCase cases[] = {
      {0.0f, 90.0f, 90.0f},   {90.0f, 0.0f, -90.0f},  {350.0f, 10.0f, 20.0f},
      {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f},
      {720.0f, 30.0f, 30.0f}, {-90.0f, 90.0f, 180.0f}, {45.0f, 45.0f + 360.0f, 0.0f},
  };
  for (const AngleCase& c : cases) {
    EXPECT_NEAR(Mathf::deltaAngle(c.current, c.target), c.delta, 1e-4f)
        << c.current << " -> " << c.target;
  }
}

TEST(MathfTest, LerpAngleTakesTheShortWayAndDoesNotWrapTheResult) {
  // The turn is 20 degrees, so halfway is 350 + 10 = 360 rather than 0.
  EXPECT_FLOAT_EQ(Mathf::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::lerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::lerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
}

TEST(MathfTest, MoveTowardsAngleTakesTheShortWayAndLandsOnTheTarget) {
  EXPECT_FLOAT_EQ(Mathf::moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(Mathf::moveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
  // A step larger than the 20 degrees left returns the target as given, 10 and not the equivalent
  // 370.
  EXPECT_EQ(Mathf::moveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, RepeatWrapsIntoZeroToLength) {
  const struct {
    float t;
    float expected;
  } cases[] = {{370.0f, 10.0f}, {-10.0f, 350.0f}, {360.0f, 0.0f}, {0.0f, 0.0f}, {725.0f, 5.0f}};
  for (const auto& c : cases) EXPECT_NEAR(Mathf::repeat(c.t, 360.0f), c.expected, 1e-4f) << c.t;
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
  // A full cycle is twice the length, here 4: t = 2.5 has passed the top by 0.5 and comes back to
  // 1.5.
  const float expected[] = {0.0f, 1.0f, 2.0f, 1.0f, 0.0f, 1.0f, 2.0f};
  for (int t = 0; t < 7; ++t) {
    EXPECT_FLOAT_EQ(Mathf::pingPong(static_cast<float>(t), 2.0f), expected[t]) << "t = " << t;
  }
  EXPECT_FLOAT_EQ(Mathf::pingPong(2.5f, 2.0f), 1.5f);
}

TEST(MathfTest, SignOfZeroIsOne) {
  EXPECT_EQ(Mathf::sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so its sign bit must not leak into the result.
  EXPECT_EQ(Mathf::sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::sign(3.0f), 1.0f);
  EXPECT_EQ(Mathf::sign(-0.001f), -1.0f);
}

TEST(MathfTest, SmoothStepEasesInAndOutAndClamps) {
  EXPECT_FLOAT_EQ(Mathf::smoothStep(10.0f, 20.0f, 0.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::smoothStep(10.0f, 20.0f, 0.5f), 15.0f);
  EXPECT_FLOAT_EQ(Mathf::smoothStep(10.0f, 20.0f, 1.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::smoothStep(10.0f, 20.0f, 2.0f), 20.0f);
  // Slower than linear near the ends, faster in the middle.
  EXPECT_LT(Mathf::smoothStep(0.0f, 1.0f, 0.1f), 0.1f);
  // With the usual cubic 3t^2 - 2t^3, t = 0.1 gives 0.028 and t = 0.9 gives 0.972.
  EXPECT_GT(Mathf::smoothStep(0.0f, 1.0f, 0.9f), 0.9f);
}

TEST(MathfTest, RoundToIntRoundsHalvesToEven) {
  // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. A result of -0.0f for -0.5 would
  // still equal the expected 0.
  const struct {
    float value;
    int expected;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4},  {-0.5f, 0},
               {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::roundToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(Mathf::round(c.value), static_cast<float>(c.expected)) << c.value;
  }
}

TEST(MathfTest, FloorAndCeilToIntRoundTowardsTheirSide) {
  EXPECT_EQ(Mathf::floorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::floorToInt(1.9f), 1);
  EXPECT_EQ(Mathf::ceilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::ceilToInt(1.1f), 2);
  EXPECT_EQ(Mathf::ceilToInt(2.0f), 2);
}

// ---- smoothDamp --------------------------------------------------------------------------------

/// Runs smoothDamp from `from` to `to` for `seconds` at `deltaTime`; checks every step is
/// monotonic towards the target and never past it, and returns the final value.
float dampAndCheckMonotonic(float from, float to, float smoothTime, float maxSpeed, float seconds,
                            float deltaTime) {
  float value = from;
  float velocity = 0.0f;
  // Multiplying by the direction turns a falling run into a rising one, so the same two checks
  // serve both.
  const float direction = to > from ? 1.0f : -1.0f;
  // Adding 0.5 rounds to the nearest count; plain truncation could lose a step when the division
  // lands just below a whole number.
  const int steps = static_cast<int>(seconds / deltaTime + 0.5f);
  for (int step = 0; step < steps; ++step) {
    const float next = Mathf::smoothDamp(value, to, velocity, smoothTime, maxSpeed, deltaTime);
    EXPECT_GE((next - value) * direction, 0.0f) << "moved away at step " << step;
    EXPECT_LE((next - to) * direction, 0.0f) << "overshot at step " << step;
    value = next;
  }
  return value;
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershootUpAndDown) {
  // The largest step, 0.5 s, is longer than the smoothing time of 0.3 s, where a naive integrator
  // could overshoot.
  for (const float deltaTime : {1.0f / 60.0f, 1.0f / 20.0f, 0.5f}) {
    EXPECT_NEAR(dampAndCheckMonotonic(0.0f, 10.0f, 0.3f, Mathf::Infinity, 5.0f, deltaTime), 10.0f,
                1e-3f)
        << "dt " << deltaTime;
    EXPECT_NEAR(dampAndCheckMonotonic(10.0f, -2.0f, 0.3f, Mathf::Infinity, 5.0f, deltaTime), -2.0f,
                1e-3f)
        << "dt " << deltaTime;
  }
}

TEST(MathfTest, SmoothDampIsCriticallyDampedOverSmoothTime) {
  // A critically damped spring with omega = 2 / smoothTime leaves (1 + 2) e^-2 of the distance
  // after smoothTime seconds.
  float value = 0.0f;
  float velocity = 0.0f;
  const float deltaTime = 1.0f / 1000.0f;
  // 500 steps of 1 ms make 0.5 s, exactly one smoothTime, when 3e^-2, about 0.406, of the distance
  // should remain.
  for (int step = 0; step < 500; ++step) {
    value = Mathf::smoothDamp(value, 1.0f, velocity, 0.5f, deltaTime);
  }
  EXPECT_NEAR(1.0f - value, 3.0f * std::exp(-2.0f), 0.005f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
  float value = 0.0f;
  float velocity = 0.0f;
  const float deltaTime = 1.0f / 60.0f;
  // 120 steps last 2 s, so a cap of 5 units per second allows about 10 units at most; the factor
  // 1.001 leaves room for rounding.
  for (int step = 0; step < 120; ++step) {
    const float next = Mathf::smoothDamp(value, 100.0f, velocity, 0.3f, 5.0f, deltaTime);
    EXPECT_LE((next - value) / deltaTime, 5.0f * 1.001f) << "step " << step;
    value = next;
  }
  EXPECT_GT(value, 9.0f);  // it does move at about the capped speed
}

TEST(MathfTest, SmoothDampWithoutTimeDoesNotMoveAndStaysFinite) {
  float velocity = 0.0f;
  // With a time step of 0, a velocity computed as distance over time would be 0 / 0 or infinite.
  EXPECT_EQ(Mathf::smoothDamp(3.0f, 3.0f, velocity, 0.3f, 0.0f), 3.0f);
  EXPECT_EQ(velocity, 0.0f);
  EXPECT_EQ(Mathf::smoothDamp(1.0f, 3.0f, velocity, 0.3f, 0.0f), 1.0f);
  EXPECT_TRUE(std::isfinite(velocity));
}

}  // namespace
}  // namespace platform
