#pragma once
// The text forms of numbers, used wherever a number becomes text (log placeholders, UI texts).
// Every form writes "." as decimal mark whatever the C locale says, and rounds half away from zero
// on the exact decimal value of the binary number (1.25 gives "1.3" with one decimal, 0.35 gives
// "0.3" because the double 0.35 lies just below it).

#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

class NumberFormat {
 public:
  /// Plain decimal for every integer type; characters and bool are not numbers here.
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                             !std::is_same_v<T, char> &&
                                             !std::is_same_v<T, wchar_t> &&
                                             !std::is_same_v<T, char8_t> &&
                                             !std::is_same_v<T, char16_t> &&
                                             !std::is_same_v<T, char32_t>,
                                         int> = 0>
  static std::string format(T value) {
    if constexpr (std::is_signed_v<T>) {
      return formatSigned(static_cast<long long>(value));
    } else {
      return formatUnsigned(static_cast<unsigned long long>(value));
    }
  }

  /// "True" or "False".
  static std::string format(bool value);

  /// General form, at most 7 significant digits: "10.9125", "1234567", "1.234568E+07", "0.0001",
  /// "1.5E-05", "-0", "NaN", "Infinity", "-Infinity". Scientific when the decimal exponent of the
  /// rounded value is 7 or more, or below -4.
  static std::string format(float value);

  /// The same general form with at most 15 significant digits (scientific from exponent 15 on).
  static std::string format(double value);

  /// Scientific with three decimals and at least three exponent digits: 12345 gives "1.235E+004",
  /// 0 gives "0.000E+000".
  static std::string scientificE3(double value);

  /// Thousands grouped with "," and exactly one decimal: 1234.56 gives "1,234.6", -2500 gives
  /// "-2,500.0". A negative value that rounds to zero keeps its sign ("-0.0"), as "-0" does.
  static std::string groupedN1(double value);

 private:
  static std::string formatSigned(long long value);
  static std::string formatUnsigned(unsigned long long value);
};

}  // namespace platform
