#pragma once
// Projections of points onto lines and segments.
#include "platform/math/Vector3.h"

namespace Orvel::Math {

class MathExtension {
 public:
  /// The point of the infinite line through lineP1 and lineP2 nearest to `pos`, worked out in the
  /// horizontal plane at the line's mean height; the height of `pos` is ignored.
  static platform::Vector3 closestPointOnLine(platform::Vector3 pos, platform::Vector3 lineP1, platform::Vector3 lineP2);
  static float distanceToLine(platform::Vector3 pos, platform::Vector3 lineP1, platform::Vector3 lineP2);
  /// The point of the segment nearest to `point` (lineStart for a segment of no length).
  static platform::Vector3 projectPointLine(platform::Vector3 point, platform::Vector3 lineStart,
                                            platform::Vector3 lineEnd);
  static float distanceToLinePart(platform::Vector3 point, platform::Vector3 lineStart, platform::Vector3 lineEnd);
};

}  // namespace Orvel::Math
