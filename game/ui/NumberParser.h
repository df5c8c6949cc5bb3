#pragma once
// Any positive amount as three significant digits and a magnitude suffix: 1234 gives "1,23K",
// 1234567 "1,23M", up to the ZZ group; the comma marks the decimal position.
#include <array>
#include <string>

namespace Orvel {

class NumberParser {
 public:
  /// Numbers below 1000 (zero and negatives too) in their default text; "ERR" past the last
  /// suffix and for values that are not finite.
  static std::string parseNumber(double num);
  /// Logs "Parsing : <value> - <text>" for 8, 64, 512 ... (100 values).
  static void testParse();

 private:
  /// Indexed by the number of thousands-groups.
  static const std::array<const char*, 32> suffixes;
};

}  // namespace Orvel
