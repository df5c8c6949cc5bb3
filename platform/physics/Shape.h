#pragma once
// A collider's geometry in world space for one query or step: an oriented box or a sphere.

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/OrientedBox.h"

namespace platform {

struct Shape {
  enum class Kind { Box, Sphere };

  Kind kind = Kind::Box;
  /// The box itself, or the cube around the sphere (same centre, half extents = radius).
  OrientedBox box;
  /// Spheres only.
  float radius = 0.0f;

  static Shape makeBox(const OrientedBox& box);
  static Shape makeSphere(Vector3 center, float radius);

  Vector3 center() const { return box.center; }
  Bounds bounds() const { return box.bounds(); }
  /// World units cubed.
  float volume() const;
  Vector3 closestPoint(Vector3 point) const;
  /// Touching counts as overlapping.
  bool overlaps(const Shape& other) const;
  /// See OrientedBox::raycast: rays that start inside do not hit.
  bool raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
};

}  // namespace platform
