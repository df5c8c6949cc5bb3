#pragma once
// A range of floats authored as two ends, for values drawn at random or stepped between them.

namespace Orvel {

struct RangedFloat {
  float minValue = 0.0f;
  float maxValue = 0.0f;
};

}  // namespace Orvel
