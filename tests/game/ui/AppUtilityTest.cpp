/*
 * Checks static helpers that turn plain numbers into display text, item costs and screen classes.
 * The amounts and the screens are tables run through parameterized tests, while the cost split is
 * a single plain test. The screen tests alone stand on the engine fixture, since they set the
 * screen size before asking about it; the others need no engine.
 */
#include "game/ui/AppUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace {

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
struct AbbreviationCase {
  const char* name;
  float number;
  bool showCurrency;
  const char* expected;
};

class AbbreviateNumberTest : public ::testing::TestWithParam<AbbreviationCase> {};

TEST_P(AbbreviateNumberTest, GivesTheShortText) {
  EXPECT_EQ(AppUtility::AbbreviateNumber(GetParam().number, GetParam().showCurrency), GetParam().expected);
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Amounts are rounded to one decimal after scaling: 1250 is 1.25 thousands and reads 1.3K. 999999
// is 999.999 thousands, which rounds to 1000 and moves up to 1M. Above billions there is no larger
// unit, so 2e12 stays 2000B. Infinities and NaN give ERR, without the dollar sign even when
// currency is asked for.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AbbreviateNumberTest,
    ::testing::Values(AbbreviationCase{"ThousandsWithCurrency", 1500.0f, true, "$1.5K"},
                      AbbreviationCase{"MillionsWithout", 2000000.0f, false, "2M"},
                      AbbreviationCase{"BelowUnitWithCurrency", 999.0f, true, "$999"},
                      AbbreviationCase{"BelowUnitPlain", 999.0f, false, "999"},
                      AbbreviationCase{"Negative", -2500.0f, false, "-2.5K"},
                      AbbreviationCase{"ExactlyOneUnit", 1000.0f, false, "1K"},
                      AbbreviationCase{"FractionBelowUnits", 999.5f, false, "999.5"},
                      AbbreviationCase{"TwoDecimalsThenOne", 1250.0f, false, "1.3K"},
                      AbbreviationCase{"Billions", 3500000000.0f, false, "3.5B"},
                      AbbreviationCase{"PastTheLargestUnit", 2e12f, false, "2000B"},
                      // The unit follows the rounded amount, so nothing reads 1000 of a unit.
                      AbbreviationCase{"RoundingCarriesToMillions", 999999.0f, false, "1M"},
                      AbbreviationCase{"RoundingCarriesToBillions", 999999900.0f, true, "$1B"},
                      AbbreviationCase{"RoundingCarriesIntoThousands", 999.96f, false, "1K"},
                      AbbreviationCase{"NegativeCarry", -999999.0f, false, "-1M"},
                      AbbreviationCase{"Infinity", kInfinity, true, "ERR"},
                      AbbreviationCase{"NegativeInfinity", -kInfinity, false, "ERR"},
                      AbbreviationCase{"NotANumber", std::nanf(""), false, "ERR"}),
    [](const ::testing::TestParamInfo<AbbreviationCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(AppUtilityTest, SocialItemCostIsAlwaysTwoFloats) {
  // 1 of 4 is a quarter: 25 of the 100 go to the second value and 75 remain in the first.
  const auto partly = AppUtility::CalculateSocialItemCostByAd(100, 1.0f, 4.0f);
  EXPECT_FLOAT_EQ(partly[0], 75.0f);
  EXPECT_FLOAT_EQ(partly[1], 25.0f);

  // With both counts zero the first value keeps the full cost and the second is infinite, so a
  // caller has to expect infinity there.
  const auto noAds = AppUtility::CalculateSocialItemCostByAd(100, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(noAds[0], 100.0f);
  EXPECT_TRUE(std::isinf(noAds[1]));
}

struct ScreenCase {
  int width;
  int height;
  bool iPad;
  bool iPhoneX;
  bool phone5s;
  float movementFactor;
};

// Joins the engine fixture with a parameter interface, because TestWithParam would bring in a
// second test base class.
class AppUtilityScreenTest : public EngineFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(AppUtilityScreenTest, ClassifiesTheScreen) {
  const ScreenCase& screen = GetParam();
  platform::Screen::setSize(screen.width, screen.height);
  EXPECT_EQ(AppUtility::isIPad(), screen.iPad);
  EXPECT_EQ(AppUtility::isIPhoneX(), screen.iPhoneX);
  EXPECT_EQ(AppUtility::isPhone5s(), screen.phone5s);
  EXPECT_FLOAT_EQ(AppUtility::MOVEMENT_FACTOR(), screen.movementFactor);
}

// The factor is 1080 over the width and ignores the height: 540 wide gives 2, 1125 wide gives
// 0.96. The 1080 and 540 wide screens belong to none of the three device classes.
INSTANTIATE_TEST_SUITE_P(Screens, AppUtilityScreenTest,
                         ::testing::Values(ScreenCase{1536, 2048, true, false, false, 1080.0f / 1536.0f},
                                           ScreenCase{1125, 2436, false, true, false, 1080.0f / 1125.0f},
                                           ScreenCase{1080, 1920, false, false, false, 1.0f},
                                           ScreenCase{540, 960, false, false, false, 2.0f},
                                           ScreenCase{640, 1136, false, false, true, 1080.0f / 640.0f}));

}  // namespace
