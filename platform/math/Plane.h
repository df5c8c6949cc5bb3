#pragma once
// An infinite plane: the points p with dot(normal, p) + distance == 0, normal of unit length.
// The side the normal points to is the positive side.

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Plane {
  Vector3 normal = Vector3::up();
  /// Signed distance from the origin to the plane, measured against the normal: a plane through
  /// (0, 2, 0) with normal up has distance -2.
  float distance = 0.0f;

  // ---- Construction ----------------------------------------------------------------------------

  constexpr Plane() = default;
  /// The normal is normalised.
  Plane(Vector3 normalValue, float distanceValue)
      : normal(normalValue.normalized()), distance(distanceValue) {}
  /// The plane through `point` facing `normalValue` (normalised).
  Plane(Vector3 normalValue, Vector3 point)
      : normal(normalValue.normalized()), distance(-Vector3::dot(normal, point)) {}
  /// The plane through three points; its normal is cross(b - a, c - a), which faces the side from
  /// which a, b, c appear clockwise (the front side of a triangle, see Mesh).
  Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Vector3::cross(b - a, c - a), a) {}

  // ---- Queries ---------------------------------------------------------------------------------

  /// Positive on the normal's side.
  constexpr float getDistanceToPoint(Vector3 point) const {
    return Vector3::dot(normal, point) + distance;
  }
  /// True on the normal's side (the plane itself excluded).
  constexpr bool getSide(Vector3 point) const { return getDistanceToPoint(point) > 0.0f; }
  constexpr bool sameSide(Vector3 a, Vector3 b) const { return getSide(a) == getSide(b); }
  constexpr Vector3 closestPointOnPlane(Vector3 point) const {
    return point - normal * getDistanceToPoint(point);
  }
  /// The same plane facing the other way.
  constexpr Plane flipped() const {
    Plane result;
    result.normal = -normal;
    result.distance = -distance;
    return result;
  }

  /// Intersects the ray with the plane. Returns true when the ray hits it in front of its origin;
  /// `enter` is then the distance along the ray. A ray that would meet the plane only behind its
  /// origin returns false with the negative distance in `enter`; a ray parallel to the plane
  /// returns false with `enter` = 0. Callers that want "the point the plane test reports" can use
  /// ray.getPoint(enter) either way.
  bool raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::dot(ray.direction, normal);
    if (Mathf::abs(along) < 1e-6f) {
      enter = 0.0f;
      return false;
    }
    enter = -getDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
  }
};

}  // namespace platform
