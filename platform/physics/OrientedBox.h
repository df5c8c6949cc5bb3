#pragma once
// A box in world space with its own axes: the shape of a box collider on a rotated and scaled
// object. Overlap, ray and closest-point tests are exact for it.

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace platform {

struct OrientedBox {
  Vector3 center;
  /// Unit and mutually perpendicular: the box's right, up and forward.
  Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  /// Half the size along each axis; never negative.
  Vector3 halfExtents;

  /// Corner `index` (0 to 7): bit k set means + along axis k.
  Vector3 corner(int index) const;
  /// The axis-aligned box around it.
  Bounds bounds() const;
  /// Half the length of the box's shadow on a unit axis.
  float projectedRadius(Vector3 axis) const;
  /// The point of the box (surface or inside) nearest to `point`.
  Vector3 closestPoint(Vector3 point) const;
  /// Boundary included.
  bool contains(Vector3 point) const;
  /// True when the boxes overlap or touch (separating axis test over all 15 axes).
  bool overlaps(const OrientedBox& other) const;
  /// Where a ray that starts outside the box enters it, within `maxDistance`: the distance along
  /// the ray and the outward normal of the face it enters through. A ray that starts inside (or on
  /// the surface) does not hit.
  bool raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
};

}  // namespace platform
