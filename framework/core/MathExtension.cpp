/*
 * Finds nearest points by scaling a direction with a dot product; the distance methods measure to
 * the point found. The line version works in x and z without limits, the segment version in all
 * three axes between its ends.
 */
#include "framework/core/MathExtension.h"

#include <algorithm>

namespace Orvel::Math {

using platform::Vector3;

Vector3 MathExtension::closestPointOnLine(Vector3 pos, Vector3 lineP1, Vector3 lineP2) {
  const float height = (lineP1.y + lineP2.y) / 2.0f;
  const Vector3 offset{pos.x - lineP1.x, 0.0f, pos.z - lineP1.z};
  const Vector3 along{lineP2.x - lineP1.x, 0.0f, lineP2.z - lineP1.z};
  const float lengthSquared = along.sqrMagnitude();
  // For a line from (0, 0, 0) to (10, 4, 0) and pos (3, 9, 5), the factor is 30 / 100 and the
  // result (3, 2, 0). The threshold avoids dividing by zero when the ends coincide in x and z.
  const Vector3 projection =
      lengthSquared < 1e-12f ? Vector3::zero() : along * (Vector3::dot(offset, along) / lengthSquared);
  return Vector3{lineP1.x, height, lineP1.z} + projection;
}

float MathExtension::distanceToLine(Vector3 pos, Vector3 lineP1, Vector3 lineP2) {
  return Vector3::distance(pos, closestPointOnLine(pos, lineP1, lineP2));
}

Vector3 MathExtension::projectPointLine(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
  const Vector3 line = lineEnd - lineStart;
  const float length = line.magnitude();
  const Vector3 direction = length > 0.000001f ? line / length : line;
  // On a segment of length 10, a dot product of 14 is cut to 10, which gives lineEnd, and -3
  // becomes 0, which gives lineStart.
  const float along = std::clamp(Vector3::dot(point - lineStart, direction), 0.0f, length);
  return lineStart + direction * along;
}

float MathExtension::distanceToLinePart(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
  return Vector3::distance(point, projectPointLine(point, lineStart, lineEnd));
}

}  // namespace Orvel::Math
