/*
 * Pins down the exact text of numbers in three styles: a general form, a scientific form with
 * three decimals and a grouped form with one decimal. The tables concentrate on the places where
 * formatting goes wrong: ties, carries into a new digit, values whose binary form lies just beside
 * the decimal one, and the switch to an exponent. Rounding goes by the exact value of the binary
 * number, with ties away from zero. A last fixture repeats some rows under a locale with a decimal
 * comma.
 */
#include "platform/text/NumberFormat.h"

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

// `T` decides which `format` overload runs, and with it the precision: seven digits for float,
// fifteen for double.
template <typename T>
struct Case {
  T value;
  const char* text;
};

constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumberFormatTest, IntegersArePlainDecimal) {
  EXPECT_EQ(NumberFormat::format(0), "0");
  EXPECT_EQ(NumberFormat::format(-42), "-42");
  EXPECT_EQ(NumberFormat::format(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(NumberFormat::format(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(NumberFormat::format(std::numeric_limits<unsigned long long>::max()),
            "18446744073709551615");
  EXPECT_EQ(NumberFormat::format(std::uint8_t{200}), "200");  // a byte is a number, not a letter
  EXPECT_EQ(NumberFormat::format(std::int16_t{-7}), "-7");
  EXPECT_EQ(NumberFormat::format(4000000000u), "4000000000");
}

TEST(NumberFormatTest, BoolIsTrueOrFalse) {
  EXPECT_EQ(NumberFormat::format(true), "True");
  EXPECT_EQ(NumberFormat::format(false), "False");
}

TEST(NumberFormatTest, FloatGeneralFormHasSevenSignificantDigits) {
  // Plain notation reaches up to seven digits before the point and down to 0.0001: 1234567 stays
  // plain, 12345678 becomes 1.234568E+07. Trailing zeros are dropped and negative zero keeps its
  // sign. 16777217 has no float of its own, so the input is really 16777216, which rounds to
  // 1.677722E+07.
  const std::vector<Case<float>> cases = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {0.1f, "0.1"},
      {10.912499f, "10.9125"},  // the float is 10.91249942..., not the shortest text
      {123456.7f, "123456.7"},
      {1234567.0f, "1234567"},
      {1234568.5f, "1234569"},  // an exact tie rounds away from zero, not to even
      {-1234568.5f, "-1234569"},
      {12345678.0f, "1.234568E+07"},
      {16777217.0f, "1.677722E+07"},
      {1e7f, "1E+07"},
      {0.0001f, "0.0001"},  // the float is 9.99999997E-05: rounding carries into the next decade
      {1.5e-5f, "1.5E-05"},
      {9.9999995f, "9.999999"},  // the nearest float is 9.99999904...
      {1.0000005f, "1"},
      {3.4028235e38f, "3.402823E+38"},
      {1.4e-45f, "1.401298E-45"},
      {kFloatNaN, "NaN"},
      {kFloatInfinity, "Infinity"},
      {-kFloatInfinity, "-Infinity"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(NumberFormat::format(value), text) << "for " << static_cast<double>(value);
  }
}

TEST(NumberFormatTest, DoubleGeneralFormHasFifteenSignificantDigits) {
  // The same rules with fifteen digits: 999999999999999 stays plain and 1e15, one digit longer,
  // gets an exponent. The sum 0.1 + 0.2 is about 0.30000000000000004, and the cut at fifteen
  // digits turns it into 0.3.
  const std::vector<Case<double>> cases = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.675, "2.675"},
      {-1.5, "-1.5"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {9.999999999999998, "10"},  // 9.99999999999999822...: carries into a new digit
      {4052393071.260005, "4052393071.26"},  // 4052393071.26000499...: 17 digits would round up
      {0.0001, "0.0001"},
      {1e-5, "1E-05"},
      {1e300, "1E+300"},
      {5e-324, "4.94065645841247E-324"},
      {kNaN, "NaN"},
      {-kInfinity, "-Infinity"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(NumberFormat::format(value), text) << "for " << value;
  }
}

TEST(NumberFormatTest, ScientificE3RoundsToFourSignificantDigits) {
  // Unlike the general form, this one keeps trailing zeros and pads the exponent to three digits
  // with its sign, so 1 gives 1.000E+000.
  const std::vector<Case<double>> cases = {
      {12345.0, "1.235E+004"},  // exact tie, away from zero
      {1234.0, "1.234E+003"},
      {123456.0, "1.235E+005"},
      {0.00012345, "1.234E-004"},  // the double is 0.000123449999...
      {999999.95, "1.000E+006"},   // carry: 9.9999995 becomes 10.00
      {10.045, "1.004E+001"},      // 10.04499999999999999289...: 17 digits would round up
      {1.0, "1.000E+000"},
      {0.0, "0.000E+000"},
      {-12345.0, "-1.235E+004"},
      {1e100, "1.000E+100"},
      {2.5e-300, "2.500E-300"},
      {kNaN, "NaN"},
      {kInfinity, "Infinity"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(NumberFormat::scientificE3(value), text) << "for " << value;
  }
}

TEST(NumberFormatTest, GroupedN1HasSeparatorsAndOneDecimal) {
  // Rounding comes before grouping, otherwise 999.95 would miss its separator. A negative value
  // that rounds to zero keeps its minus. 1e21 has 22 digits, more than a 64-bit integer can hold,
  // so the whole part cannot pass through one.
  const std::vector<Case<double>> cases = {
      {1234.56, "1,234.6"},
      {999.5, "999.5"},
      {1.25, "1.3"},   // exact tie, away from zero
      {0.25, "0.3"},
      {0.35, "0.3"},   // the double is 0.34999999...
      {0.125, "0.1"},
      {0.05, "0.1"},   // rounds up from below the first decimal place
      {0.04, "0.0"},
      {-0.04, "-0.0"},
      {0.0, "0.0"},
      {123.0, "123.0"},
      {100000.0, "100,000.0"},
      {999.95, "1,000.0"},  // carry reaches a new group
      {-2500.0, "-2,500.0"},
      {1234567.89, "1,234,567.9"},
      {11860639185.15, "11,860,639,185.1"},  // 11860639185.1499996...: 17 digits would round up
      {1e21, "1,000,000,000,000,000,000,000.0"},
      {kNaN, "NaN"},
      {-kInfinity, "-Infinity"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(NumberFormat::groupedN1(value), text) << "for " << value;
  }
}

// printf writes the locale's decimal mark; the number texts must not.
class NumberFormatLocaleTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because later `setlocale` calls may overwrite the string that `current`
    // points to.
    previous_ = current ? current : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                             "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
      // `setlocale` returns null for a locale that is not installed. The mark is checked as well,
      // since a name alone does not prove a comma.
      if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
        return;
      }
    }
    // A candidate without a comma may have been set by the loop, so the old locale is put back
    // before skipping.
    std::setlocale(LC_ALL, previous_.c_str());
    GTEST_SKIP() << "no locale with a comma decimal mark is installed";
  }

  // The locale belongs to the whole process and would otherwise carry over into later tests.
  void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

 private:
  std::string previous_;
};

// These values also appear in the tables above, so a difference here can only come from the
// locale.
TEST_F(NumberFormatLocaleTest, DecimalMarkStaysAPointUnderACommaLocale) {
  EXPECT_EQ(NumberFormat::format(10.912499f), "10.9125");
  EXPECT_EQ(NumberFormat::format(-1.5), "-1.5");
  EXPECT_EQ(NumberFormat::format(12345678.0f), "1.234568E+07");
  EXPECT_EQ(NumberFormat::scientificE3(12345.0), "1.235E+004");
  EXPECT_EQ(NumberFormat::groupedN1(1234567.89), "1,234,567.9");
}

}  // namespace
}  // namespace platform
