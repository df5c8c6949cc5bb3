#include "game/ui/NumberText.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

std::string NumberText::defaultText(float value) {
  if (value == 0.0f) return "0";  // negative zero reads as zero too
  return fmt::format("{:.7G}", value);
}

int NumberText::truncate(float value) {
  if (std::isnan(value)) return 0;
  // 2^31 is exact in a float; every float below it truncates into the int range.
  constexpr float kLimit = 2147483648.0f;
  if (value >= kLimit) return std::numeric_limits<int>::max();
  if (value <= -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
