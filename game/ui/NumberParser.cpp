/*
 * Shortens large amounts by way of their scientific form: the mantissa gives three digits, the
 * exponent gives both the comma's place and the suffix.
 */
#include "game/ui/NumberParser.h"

#include <cmath>
#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"

namespace Orvel {

const std::array<const char*, 32> NumberParser::suffixes{
    "",   "K",  "M",  "B",  "T",  "Q",  "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ",
    "KK", "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ"};

std::string NumberParser::parseNumber(double num) {
  if (!std::isfinite(num)) return "ERR";
  if (num < 1000.0) return platform::NumberFormat::format(num);

  // "1.235E+004": the digits and the magnitude both come from the rounded form, so 999999.9
  // (which rounds to 1.000E+006) gives 1,00M rather than a K amount.
  const std::string scientific = platform::NumberFormat::scientificE3(num);
  const std::size_t exponentAt = scientific.find('E');
  const int magnitude = std::atoi(scientific.c_str() + exponentAt + 1);
  std::string digits;
  // Takes three of the four mantissa digits and drops the last without rounding: 1239 is
  // "1.239E+003" and ends as "1,23K".
  for (std::size_t i = 0; i < exponentAt && digits.size() < 3; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }

  // The remainder is the comma's place: 12340 has magnitude 4, so "123" becomes "12,3" with suffix
  // K. Remainder 2 needs no comma, as in "123K".
  if (magnitude % 3 == 1) {
    digits.insert(2, ",");
  } else if (magnitude % 3 == 0) {
    digits.insert(1, ",");
  }
  const int group = magnitude / 3;
  if (group >= static_cast<int>(suffixes.size())) return "ERR";
  return digits + suffixes[static_cast<std::size_t>(group)];
}

void NumberParser::testParse() {
  double value = 8.0;
  // The last value is 8^100, about 2E+90, which is still inside the suffix table.
  for (int i = 0; i < 100; ++i) {
    platform::Log::info("Parsing : " + platform::NumberFormat::format(value) + " - " + parseNumber(value));
    value *= 8.0;
  }
}

}  // namespace Orvel
