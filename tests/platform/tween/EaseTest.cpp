/*
 * Checks the easing curves by calling evaluateEase and comparing the results with fixed values,
 * with each other and with the value one step earlier. allEases() supplies the whole enumeration
 * to the tests of end points, monotonic curves and names, so those depend on the order and extent
 * of the enum. The remaining tests name their curves explicitly and look at hand-computed points,
 * symmetry and overshoot. The last test covers the conversion between a curve and its name in both
 * directions.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Builds the list by casting integers, so it holds only while the enumerators run without gaps
// from 0 and InOutBounce stays last. A curve declared after InOutBounce would be left out of the
// tests that loop over this list.
std::vector<Ease> allEases() {
  std::vector<Ease> eases;
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) eases.push_back(static_cast<Ease>(i));
  return eases;
}

TEST(EaseTest, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (Ease ease : allEases()) {
    SCOPED_TRACE(std::string(easeName(ease)));
    // Compared exactly, not with a tolerance: a curve whose formula only comes near 0 or 1 at the
    // ends must still return the precise end.
    EXPECT_EQ(evaluateEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(evaluateEase(ease, 1.0f), 1.0f);
    // Outside the normalised range the ends hold.
    EXPECT_EQ(evaluateEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(evaluateEase(ease, 1.5f), 1.0f);
    // NaN fails both t < 0 and t > 1, so ordinary range checks let it through; the curve must
    // answer 0 and not pass the NaN on.
    EXPECT_EQ(evaluateEase(ease, std::nanf("")), 0.0f);
  }
}

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Penner's equations worked by hand.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},         {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.13397460f},  {Ease::OutCirc, 0.5f, 0.86602540f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutElastic, 0.075f, 1.0f},  // 2^-0.75 * sin(0) + 1
  };
  // Two rows traced: InOutCubic at 0.25 is in its first half, 4 * 0.25^3 = 0.0625; OutBounce at
  // 0.2 is in its first arc, 7.5625 * 0.2^2 = 0.3025.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(easeName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

// Each Out curve is its In curve turned about the centre, and each InOut curve is symmetric about
// (0.5, 0.5): catches a slip in one branch of a piecewise formula.
TEST(EaseTest, OutIsInMirroredAndInOutIsSymmetric) {
  const Ease families[][3] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
  };
  for (const auto& family : families) {
    SCOPED_TRACE(std::string(easeName(family[0])));
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      // For the quadratic family at t = 0.25, Out gives 1 - 0.75^2 = 0.4375, which is 1 minus In
      // at 0.75.
      EXPECT_NEAR(evaluateEase(family[1], t), 1.0f - evaluateEase(family[0], 1.0f - t), 1e-4f) << "t " << t;
      EXPECT_NEAR(evaluateEase(family[2], t), 1.0f - evaluateEase(family[2], 1.0f - t), 1e-4f) << "t " << t;
    }
    // The two halves of an InOut curve meet in the middle.
    EXPECT_NEAR(evaluateEase(family[2], 0.5f), 0.5f, 1e-6f);
    // The tolerance is wide because InOutCirc is vertical at the centre: a step of 1e-6 in t
    // already moves its value by about 1e-3 on each side.
    EXPECT_NEAR(evaluateEase(family[2], 0.5f - 1e-6f), evaluateEase(family[2], 0.5f + 1e-6f), 1e-2f);
  }
}

TEST(EaseTest, PlainCurvesNeverGoBackwards) {
  for (Ease ease : allEases()) {
    // Relies on enum order: the swinging families must stay at InElastic and beyond, and a plain
    // curve added there would not be checked.
    if (ease >= Ease::InElastic) continue;  // elastic, back and bounce swing on purpose
    SCOPED_TRACE(std::string(easeName(ease)));
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
      const float value = evaluateEase(ease, static_cast<float>(i) / 100.0f);
      // The small slack absorbs float rounding where a curve is almost flat, as InExpo is near 0.
      EXPECT_GE(value, previous - 1e-6f) << "step " << i;
      previous = value;
    }
  }
}

TEST(EaseTest, BackCurvesOvershootByAboutTenPercent) {
  float highest = 0.0f;
  float lowest = 0.0f;
  for (int i = 1; i < 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    highest = std::max(highest, evaluateEase(Ease::OutBack, t));
    lowest = std::min(lowest, evaluateEase(Ease::InBack, t));
  }
  // The overshoot constant 1.70158 is the one that gives a 10% swing.
  EXPECT_NEAR(highest, 1.1f, 2e-3f);
  EXPECT_NEAR(lowest, -0.1f, 2e-3f);
}

TEST(EaseTest, NamesRoundTrip) {
  for (Ease ease : allEases()) {
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(tryParseEase(easeName(ease), parsed)) << easeName(ease);
    EXPECT_EQ(parsed, ease);
  }
  EXPECT_EQ(easeName(Ease::OutBack), "OutBack");
  Ease untouched = Ease::OutCirc;
  // Differs from a valid name only in case, so parsing is case-sensitive. A failed parse must also
  // leave the output argument as it was.
  EXPECT_FALSE(tryParseEase("outback", untouched));
  EXPECT_FALSE(tryParseEase("", untouched));
  EXPECT_EQ(untouched, Ease::OutCirc);
}

}  // namespace
}  // namespace platform
