#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {
namespace {

// A finite number as a digit string: value = d0.d1d2... x 10^exponent. Zero is "0" with exponent 0.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;

  bool isZero() const { return digits == "0"; }
};

void stripTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
}

// The exact decimal expansion of a finite double. printf prints exact digits when asked for at
// least as many as the binary value has; we ask for a few more, so printf never rounds.
// Only the digits and the exponent are read: the decimal point printf writes depends on the locale.
Decimal exactDecimal(double value) {
  Decimal result;
  result.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) {
    result.digits = "0";
    return result;
  }

  int binaryExponent = 0;
  const double fraction = std::frexp(magnitude, &binaryExponent);  // magnitude = fraction * 2^e
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int lowestBit = binaryExponent - 53;
  while ((mantissa & 1u) == 0) {
    mantissa >>= 1;
    ++lowestBit;
  }
  // A value m * 2^-k has exactly k decimals; the integer part has at most e*log10(2)+1 digits.
  const int fractionDigits = lowestBit < 0 ? -lowestBit : 0;
  const int integerDigits = binaryExponent > 0 ? binaryExponent * 30103 / 100000 + 1 : 0;
  const int precision = fractionDigits + integerDigits + 1;

  // One leading digit, the decimal point (a few bytes in some locales), the digits and "e+308".
  std::string printed(static_cast<std::size_t>(precision) + 16, '\0');
  auto length = static_cast<std::size_t>(
      std::snprintf(printed.data(), printed.size(), "%.*e", precision, magnitude));
  if (length >= printed.size()) {
    printed.resize(length + 1);
    std::snprintf(printed.data(), printed.size(), "%.*e", precision, magnitude);
  }
  printed.resize(length);

  std::size_t at = 0;
  for (; at < printed.size() && printed[at] != 'e' && printed[at] != 'E'; ++at) {
    if (printed[at] >= '0' && printed[at] <= '9') {
      result.digits.push_back(printed[at]);
    }
  }
  bool negativeExponent = false;
  if (++at < printed.size() && (printed[at] == '-' || printed[at] == '+')) {
    negativeExponent = printed[at] == '-';
    ++at;
  }
  int exponent = 0;
  for (; at < printed.size(); ++at) {
    exponent = exponent * 10 + (printed[at] - '0');
  }
  result.exponent = negativeExponent ? -exponent : exponent;
  stripTrailingZeros(result.digits);
  return result;
}

// Keeps `count` significant digits (none or fewer than none rounds to zero or to one unit of the
// first dropped place), rounding half away from zero; the dropped digits are exact, so a "5"
// followed by nothing is a true tie.
void roundToSignificant(Decimal& number, int count) {
  if (number.isZero() || count >= static_cast<int>(number.digits.size())) {
    return;
  }
  if (count < 0) {
    number.digits = "0";
    number.exponent = 0;
    return;
  }
  const bool up = number.digits[static_cast<std::size_t>(count)] >= '5';
  number.digits.resize(static_cast<std::size_t>(count));
  if (up) {
    int at = count - 1;
    for (; at >= 0; --at) {
      char& digit = number.digits[static_cast<std::size_t>(at)];
      if (digit != '9') {
        ++digit;
        break;
      }
      digit = '0';
    }
    if (at < 0) {  // carried out of the first digit: 9.99 becomes 10
      number.digits.insert(number.digits.begin(), '1');
      ++number.exponent;
    }
  }
  if (number.digits.empty()) {
    number.digits = "0";
    number.exponent = 0;
  }
  stripTrailingZeros(number.digits);
}

// The digit of the place 10^power, '0' outside the stored digits.
char digitAt(const Decimal& number, int power) {
  const int index = number.exponent - power;
  if (number.isZero() || index < 0 || index >= static_cast<int>(number.digits.size())) {
    return '0';
  }
  return number.digits[static_cast<std::size_t>(index)];
}

// NaN and the infinities have the same text in every form.
bool writeNonFinite(double value, std::string& text) {
  if (std::isnan(value)) {
    text = "NaN";
    return true;
  }
  if (std::isinf(value)) {
    text = value < 0 ? "-Infinity" : "Infinity";
    return true;
  }
  return false;
}

std::string exponentText(int exponent, std::size_t minimumDigits) {
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (digits.size() < minimumDigits) {
    digits.insert(0, minimumDigits - digits.size(), '0');
  }
  return (exponent < 0 ? "E-" : "E+") + digits;
}

std::string general(double value, int significantDigits) {
  std::string text;
  if (writeNonFinite(value, text)) {
    return text;
  }
  Decimal number = exactDecimal(value);
  roundToSignificant(number, significantDigits);
  if (number.negative) {
    text = "-";  // negative zero included
  }
  if (number.isZero()) {
    return text + "0";
  }

  const int exponent = number.exponent;
  const std::string& digits = number.digits;
  if (exponent >= significantDigits || exponent < -4) {
    text += digits[0];
    if (digits.size() > 1) {
      text += '.';
      text.append(digits, 1, std::string::npos);
    }
    return text + exponentText(exponent, 2);
  }
  if (exponent < 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    return text + digits;
  }
  const auto integerLength = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= integerLength) {
    return text + digits + std::string(integerLength - digits.size(), '0');
  }
  return text + digits.substr(0, integerLength) + "." + digits.substr(integerLength);
}

}  // namespace

std::string NumberFormat::formatSigned(long long value) { return std::to_string(value); }

std::string NumberFormat::formatUnsigned(unsigned long long value) {
  return std::to_string(value);
}

std::string NumberFormat::format(bool value) { return value ? "True" : "False"; }

std::string NumberFormat::format(float value) { return general(static_cast<double>(value), 7); }

std::string NumberFormat::format(double value) { return general(value, 15); }

std::string NumberFormat::scientificE3(double value) {
  std::string text;
  if (writeNonFinite(value, text)) {
    return text;
  }
  Decimal number = exactDecimal(value);
  roundToSignificant(number, 4);
  std::string digits = number.digits;
  digits.resize(4, '0');
  if (number.negative) {
    text = "-";
  }
  return text + digits[0] + "." + digits.substr(1) + exponentText(number.exponent, 3);
}

std::string NumberFormat::groupedN1(double value) {
  std::string text;
  if (writeNonFinite(value, text)) {
    return text;
  }
  Decimal number = exactDecimal(value);
  // Significant digits down to the first decimal place.
  roundToSignificant(number, number.exponent + 2);

  std::string integerPart;
  for (int power = number.isZero() ? 0 : std::max(number.exponent, 0); power >= 0; --power) {
    integerPart += digitAt(number, power);
    if (power > 0 && power % 3 == 0) {
      integerPart += ',';
    }
  }
  if (number.negative) {
    text = "-";
  }
  return text + integerPart + "." + digitAt(number, -1);
}

}  // namespace platform
