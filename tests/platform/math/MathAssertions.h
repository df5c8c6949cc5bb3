/*
 * Wraps the tolerance checks of the math types in AssertionResult values, so a failed EXPECT_TRUE
 * shows the numbers instead of just false. The overloads of near leave the comparison to
 * platform::approximately and build a message only once it fails. Rotations are compared by the
 * angle between them, since equal rotations can have different components. The functions are
 * inline so that several test sources can include the header.
 */
#pragma once
// Readable gtest assertions for the engine's math types: `EXPECT_TRUE(near(actual, expected))`
// prints both values on failure.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace math_test {

inline ::testing::AssertionResult near(platform::Vector2 actual, platform::Vector2 expected,
                                       float tolerance = 1e-5f) {
  if (platform::approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y
                                       << ")";
}

// The tolerance is passed straight on and repeated in the message; callers loosen it, for instance
// to 1e-4, where rounding error builds up over larger values.
inline ::testing::AssertionResult near(platform::Vector3 actual, platform::Vector3 expected,
                                       float tolerance = 1e-5f) {
  if (platform::approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
         << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Same rotation (q and -q alike) within toleranceDegrees.
inline ::testing::AssertionResult sameRotation(platform::Quaternion actual,
                                               platform::Quaternion expected,
                                               float toleranceDegrees = 0.01f) {
  const float degrees = platform::Quaternion::angle(actual, expected);
  // A NaN angle makes this comparison false and so ends in a failure.
  if (degrees <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") is "
         << degrees << " degrees from (" << expected.x << ", " << expected.y << ", " << expected.z
         << ", " << expected.w << ")";
}

inline ::testing::AssertionResult near(const platform::Matrix4x4& actual,
                                       const platform::Matrix4x4& expected,
                                       float tolerance = 1e-5f) {
  if (platform::approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "matrices differ by more than " << tolerance << " (row: actual | expected)";
  // Each output line holds one row of both matrices, actual values left of the bar and expected
  // values right of it, so a wrong element can be found by its position.
  for (int row = 0; row < 4; ++row) {
    failure << "\n ";
    for (int col = 0; col < 4; ++col) failure << " " << actual(row, col);
    failure << " |";
    for (int col = 0; col < 4; ++col) failure << " " << expected(row, col);
  }
  return failure;
}

}  // namespace math_test
