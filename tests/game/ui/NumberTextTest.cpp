/*
 * Checks the two conversions for floats: to a short text and to a whole number that fits an int.
 */
#include "game/ui/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NumberTextTest, FloatsReadInTheGeneralFormWithSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // Negative zero loses its sign. 12345678 has eight digits, one too many, so it is rounded to
  // seven and turns to exponent form.
  for (const Case& c : {Case{0.0f, "0"}, Case{-0.0f, "0"}, Case{100.0f, "100"}, Case{2.5f, "2.5"}, Case{0.1f, "0.1"},
                        Case{1.0f / 3.0f, "0.3333333"}, Case{1234567.0f, "1234567"}, Case{12345678.0f, "1.234568E+07"},
                        Case{-3000.0f, "-3000"}, Case{1e-5f, "1E-05"}}) {
    EXPECT_EQ(NumberText::defaultText(c.value), c.text) << c.value;
  }
}

TEST(NumberTextTest, TruncationGoesTowardsZeroAndStaysInsideTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    float value;
    int whole;
  };
  // 2147483520 is the largest float below 2^31, so it must pass unchanged, while 2^31 itself is
  // already clamped. In C++ a plain cast of an out-of-range float or NaN is undefined.
  for (const Case& c : {Case{1.9f, 1}, Case{-1.9f, -1}, Case{2.0f, 2}, Case{2147483520.0f, 2147483520},
                        Case{2147483648.0f, kMax}, Case{1e30f, kMax}, Case{-2147483648.0f, kMin}, Case{-1e30f, kMin},
                        Case{std::numeric_limits<float>::infinity(), kMax},
                        Case{-std::numeric_limits<float>::infinity(), kMin},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    EXPECT_EQ(NumberText::truncate(c.value), c.whole) << c.value;
  }
}

}  // namespace
