/*
 * Checks Vector2 with small numbers whose answers can be worked out by hand. Exact comparison is
 * used where the floats come out exactly, near or EXPECT_FLOAT_EQ where a root or a division may
 * round. The edge cases are zero and tiny vectors, t outside 0 to 1, and steps longer than the
 * distance left.
 */
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

#include "platform/math/MathAssertions.h"

namespace platform {
namespace {

using math_test::near;

TEST(Vector2Test, ArithmeticIsComponentWise) {
  constexpr Vector2 a{1.0f, 2.0f};
  constexpr Vector2 b{3.0f, -4.0f};
  // The operands and results are exact in binary, so == is reliable here, and the check happens at
  // compile time.
  static_assert(a + b == Vector2{4.0f, -2.0f});
  static_assert(a - b == Vector2{-2.0f, 6.0f});
  static_assert(-a == Vector2{-1.0f, -2.0f});
  static_assert(a * 2.0f == Vector2{2.0f, 4.0f} && 2.0f * a == a * 2.0f);
  static_assert(b / 2.0f == Vector2{1.5f, -2.0f});
  static_assert(Vector2::scale(a, b) == Vector2{3.0f, -8.0f});
  static_assert(Vector2::dot(a, b) == -5.0f);
  EXPECT_NE(a, b);
}

TEST(Vector2Test, IndexReadsAndWritesTheComponents) {
  Vector2 v{5.0f, 6.0f};
  EXPECT_EQ(v[0], 5.0f);
  EXPECT_EQ(v[1], 6.0f);
  // Writing through the index must reach the named member, not a copy.
  v[1] = 9.0f;
  EXPECT_EQ(v.y, 9.0f);
}

TEST(Vector2Test, MagnitudeAndDistance) {
  EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).sqrMagnitude(), 25.0f);
  EXPECT_FLOAT_EQ(Vector2::distance({1.0f, 1.0f}, {4.0f, 5.0f}), 5.0f);
}

TEST(Vector2Test, NormalizedIsUnitLengthAndZeroStaysZero) {
  EXPECT_TRUE(near(Vector2(3.0f, 4.0f).normalized(), {0.6f, 0.8f}));
  EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
  // The vector is not zero, but its length of 1e-7 is below the cutoff, where dividing would blow
  // up noise into a direction.
  EXPECT_EQ(Vector2(1e-7f, 0.0f).normalized(), Vector2::zero());
}

TEST(Vector2Test, LerpClampsTAndLerpUnclampedDoesNot) {
  const Vector2 a{0.0f, 10.0f};
  const Vector2 b{10.0f, 20.0f};
  EXPECT_EQ(Vector2::lerp(a, b, 0.5f), Vector2(5.0f, 15.0f));
  EXPECT_EQ(Vector2::lerp(a, b, 2.0f), b);
  EXPECT_EQ(Vector2::lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector2::lerpUnclamped(a, b, 2.0f), Vector2(20.0f, 30.0f));
}

TEST(Vector2Test, MoveTowardsStepsAlongTheLineAndStopsOnTheTarget) {
  // The distance is 5, so a step of 1 covers a fifth of (3, 4).
  EXPECT_TRUE(near(Vector2::moveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 1.0f), {0.6f, 0.8f}));
  // A step longer than the distance returns the target itself, which is why exact equality holds.
  EXPECT_EQ(Vector2::moveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 10.0f), Vector2(3.0f, 4.0f));
  // With no distance left there is no direction to divide out, and the point must stay put instead
  // of becoming NaN.
  EXPECT_EQ(Vector2::moveTowards({1.0f, 1.0f}, {1.0f, 1.0f}, 1.0f), Vector2(1.0f, 1.0f));
}

TEST(Vector2Test, DirectionsAreUnitAxes) {
  EXPECT_EQ(Vector2::up(), Vector2(0.0f, 1.0f));
  EXPECT_EQ(Vector2::right(), Vector2(1.0f, 0.0f));
  EXPECT_EQ(Vector2::left(), -Vector2::right());
  EXPECT_EQ(Vector2::down(), -Vector2::up());
  EXPECT_EQ(Vector2::one(), Vector2::up() + Vector2::right());
}

}  // namespace
}  // namespace platform
