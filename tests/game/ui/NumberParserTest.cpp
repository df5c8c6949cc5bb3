/*
 * Pins down how large numbers are shortened to three digits and a suffix, with a comma as the
 * decimal mark. A table of named cases feeds one parameterized test, and a separate test captures
 * the log of the parser's own demonstration run.
 */
#include "game/ui/NumberParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"

namespace {

struct ParseCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  double number;
  const char* expected;
};

class NumberParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumberParserTest, GivesThreeDigitsAndSuffix) {
  EXPECT_EQ(Orvel::NumberParser::parseNumber(GetParam().number), GetParam().expected);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Values below 1000, negative ones included, stay plain. Suffixes advance every three powers of
// ten: AA stands at 10^18, so ZZ, 25 letters later, stands at 10^93 and 10^96 has none left.
// Infinities and NaN give ERR.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberParserTest,
    ::testing::Values(ParseCase{"BelowThousandPlain", 999.0, "999"}, ParseCase{"Fraction", 12.5, "12.5"},
                      ParseCase{"Zero", 0.0, "0"}, ParseCase{"Negative", -5000.0, "-5000"},
                      ParseCase{"Thousand", 1000.0, "1,00K"}, ParseCase{"OneGroupOneDigit", 1234.0, "1,23K"},
                      ParseCase{"OneGroupTwoDigits", 12345.0, "12,3K"},
                      ParseCase{"OneGroupThreeDigits", 123456.0, "123K"},
                      ParseCase{"Millions", 1234567.0, "1,23M"}, ParseCase{"Quadrillions", 5e15, "5,00Q"},
                      ParseCase{"DoubleLetters", 2.5e18, "2,50AA"}, ParseCase{"LastSuffix", 1.5e93, "1,50ZZ"},
                      ParseCase{"PastLastSuffix", 1e96, "ERR"},
                      // Digits, comma and suffix all come from the rounded form.
                      ParseCase{"RoundingCarriesToMillions", 999999.9, "1,00M"},
                      ParseCase{"RoundingCarriesToTenThousands", 9999.9, "10,0K"},
                      ParseCase{"Infinity", kInfinity, "ERR"}, ParseCase{"NegativeInfinity", -kInfinity, "ERR"},
                      ParseCase{"NotANumber", std::nan(""), "ERR"}),
    [](const ::testing::TestParamInfo<ParseCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(NumberParserLogTest, TestParseLogsOneHundredPowersOfEight) {
  platform::LogCapture capture;
  Orvel::NumberParser::testParse();
  // Stops the test before the indexing below if entries are missing. Entry i holds 8 to the power
  // i + 1, so entry 3 is 4096. Its digits are cut after the third, giving 4,09K and not 4,10K.
  ASSERT_EQ(capture.entries().size(), 100u);
  EXPECT_EQ(capture.entries()[0].text, "Parsing : 8 - 8");
  EXPECT_EQ(capture.entries()[3].text, "Parsing : 4096 - 4,09K");
  EXPECT_EQ(capture.entries()[99].text, "Parsing : " + platform::NumberFormat::format(std::pow(8.0, 100)) + " - 2,03YY");
}

}  // namespace
