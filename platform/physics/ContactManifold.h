#pragma once
// Where two solid shapes touch: one normal and up to four points with their penetration depths,
// enough for a box to rest flat on another.

#include "platform/math/Vector3.h"
#include "platform/physics/Shape.h"

namespace platform {

struct ContactManifold {
  static constexpr int kMaxPoints = 4;

  /// Unit, from the first shape towards the second: the direction the second is pushed.
  Vector3 normal = Vector3::up();
  int pointCount = 0;
  /// World points, halfway between the two surfaces.
  Vector3 points[kMaxPoints];
  /// Penetration depth of each point, world units; 0 when just touching.
  float depths[kMaxPoints] = {};

  /// Fills `manifold` and returns true when the shapes overlap or touch.
  static bool collide(const Shape& first, const Shape& second, ContactManifold& manifold);
};

}  // namespace platform
