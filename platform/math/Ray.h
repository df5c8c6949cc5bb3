#pragma once
// A half-line from an origin along a unit direction: camera picking, physics ray casts.

#include "platform/math/Vector3.h"

namespace platform {

struct Ray {
  Vector3 origin;
  /// Unit length; a zero direction stays zero (a ray that goes nowhere).
  Vector3 direction = Vector3::forward();

  constexpr Ray() = default;
  /// The direction is normalised.
  Ray(Vector3 originValue, Vector3 directionValue)
      : origin(originValue), direction(directionValue.normalized()) {}

  /// The point `distance` world units along the ray.
  constexpr Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
