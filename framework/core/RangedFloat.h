#pragma once
// A float range authored as two ends (pitch 0.9 to 1.1), with a uniform pick between them.
#include "platform/core/Random.h"

namespace Orvel {

struct RangedFloat {
  float minValue = 0.0f;
  float maxValue = 0.0f;

  constexpr RangedFloat() = default;
  constexpr RangedFloat(float minimum, float maximum) : minValue(minimum), maxValue(maximum) {}
  /// A single value is a range of one point.
  constexpr RangedFloat(float value) : minValue(value), maxValue(value) {}  // NOLINT: converts on purpose

  /// Uniform in [minValue, maxValue], both ends included, from the engine's generator.
  float random() const;
  float random(platform::Random& generator) const { return generator.range(minValue, maxValue); }
};

/// The slider bounds an editor shows for a RangedFloat field.
struct MinMaxRangeAttribute {
  constexpr MinMaxRangeAttribute(float minimum, float maximum) : min(minimum), max(maximum) {}
  const float min;
  const float max;
};

}  // namespace Orvel
