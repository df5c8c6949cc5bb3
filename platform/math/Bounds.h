#pragma once
// Axis-aligned box by centre and half extents: mesh and renderer bounds, coarse overlap tests.

#include "platform/math/Vector3.h"

namespace platform {

struct Bounds {
  Vector3 center;
  /// Half the size on each axis; never negative.
  Vector3 extents;

  // ---- Construction ----------------------------------------------------------------------------

  constexpr Bounds() = default;
  /// `size` is the full size; negative components count as their magnitude.
  constexpr Bounds(Vector3 centerValue, Vector3 size)
      : center(centerValue),
        extents(Mathf::abs(size.x) * 0.5f, Mathf::abs(size.y) * 0.5f, Mathf::abs(size.z) * 0.5f) {}
  /// The box with the given corners (in any order).
  static constexpr Bounds fromMinMax(Vector3 a, Vector3 b) {
    const Vector3 low = Vector3::min(a, b);
    const Vector3 high = Vector3::max(a, b);
    return Bounds((low + high) * 0.5f, high - low);
  }

  // ---- Queries ---------------------------------------------------------------------------------

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  /// Corner `index`, 0 to 7: bits 0, 1 and 2 pick the plus side of x, y and z.
  constexpr Vector3 corner(int index) const {
    return {center.x + ((index & 1) ? extents.x : -extents.x), center.y + ((index & 2) ? extents.y : -extents.y),
            center.z + ((index & 4) ? extents.z : -extents.z)};
  }
  /// Boundary included.
  constexpr bool contains(Vector3 point) const {
    const Vector3 low = min();
    const Vector3 high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
           point.z >= low.z && point.z <= high.z;
  }
  /// True when the boxes overlap or touch.
  constexpr bool intersects(const Bounds& other) const {
    const Vector3 low = min(), high = max();
    const Vector3 otherLow = other.min(), otherHigh = other.max();
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y &&
           high.y >= otherLow.y && low.z <= otherHigh.z && high.z >= otherLow.z;
  }

  // ---- Growing ---------------------------------------------------------------------------------

  /// Grows the box to include `point`.
  constexpr void encapsulate(Vector3 point) {
    *this = fromMinMax(Vector3::min(min(), point), Vector3::max(max(), point));
  }
  constexpr void encapsulate(const Bounds& other) {
    *this = fromMinMax(Vector3::min(min(), other.min()), Vector3::max(max(), other.max()));
  }

  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace platform
