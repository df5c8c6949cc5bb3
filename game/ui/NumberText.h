#pragma once
// The plain number texts the HUD writes: floats in their general form with at most 7 significant
// digits ("100", "2.5", "1E+07"), and the whole-number truncation its readouts apply first.

#include <string>

class NumberText {
 public:
  NumberText() = delete;

  /// General format, at most 7 significant digits, "." as decimal mark, "E+07" exponents.
  static std::string defaultText(float value);
  /// Truncated towards zero and clamped to the int range first: a value beyond it gives the
  /// nearest end, not a number gives 0 (a plain cast would be undefined for both).
  static int truncate(float value);
};
