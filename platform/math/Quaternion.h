#pragma once
// Unit quaternion rotation. Conventions, pinned by tests/platform/math/QuaternionTest.cpp:
// - angles are in degrees; a rotation is applied to a vector as `q * v`; `a * b` applies b first;
// - euler(x, y, z) turns about z first, then x, then y: angleAxis(y, up) * angleAxis(x, right) *
//   angleAxis(z, forward);
// - in our left-handed space (x right, y up, z forward), +90 about y turns forward into right,
//   +90 about x turns forward into down (positive pitch looks down), +90 about z turns right into up.

#include "platform/math/Vector3.h"

namespace platform {

struct Quaternion {
  // Default-constructed quaternions are the identity (not the all-zero quaternion).
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  // ---- Construction ----------------------------------------------------------------------------

  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  /// Rotation by the Euler angles in degrees, applied z first, then x, then y.
  static Quaternion euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  /// Rotation of `degrees` about axis (which need not be unit); identity for a zero axis.
  static Quaternion angleAxis(float degrees, Vector3 axis);
  /// The rotation that turns forward (0, 0, 1) into `forward` and up (0, 1, 0) as near to `up` as
  /// it can. Identity for a zero forward; when up is parallel to forward, fromToRotation(forward
  /// axis, forward).
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  /// The shortest rotation that turns direction `from` into direction `to`.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  /// The rotation whose columns are the given orthonormal axes (the images of right, up, forward).
  static Quaternion fromAxes(Vector3 right, Vector3 up, Vector3 forward);

  // ---- Queries ---------------------------------------------------------------------------------

  /// Euler angles in degrees, each in [0, 360), such that euler(q.eulerAngles()) == q. At gimbal
  /// lock (x = +-90) the z angle is 0 and y carries the whole turn about the vertical.
  Vector3 eulerAngles() const;
  /// The rotation as an angle in degrees, in [0, 360], about a unit axis (right for identity).
  void toAngleAxis(float& degrees, Vector3& axis) const;
  Quaternion normalized() const;
  /// For a unit quaternion, the conjugate.
  Quaternion inverse() const;

  // ---- Static operations -----------------------------------------------------------------------

  static constexpr float dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// Angle in degrees, in [0, 180], between two rotations.
  static float angle(Quaternion a, Quaternion b);
  static Quaternion inverse(Quaternion rotation) { return rotation.inverse(); }
  static Quaternion normalize(Quaternion rotation) { return rotation.normalized(); }
  /// Spherical interpolation the short way round, t clamped to [0, 1].
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Normalized linear interpolation the short way round (faster, not constant speed), t clamped.
  static Quaternion lerp(Quaternion a, Quaternion b, float t);
  static Quaternion lerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Turns from towards to by at most maxDegreesDelta, never past it.
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  // ---- Operators -------------------------------------------------------------------------------

  /// Composition: (a * b) * v == a * (b * v).
  constexpr Quaternion operator*(Quaternion other) const {
    return {w * other.x + x * other.w + y * other.z - z * other.y,
            w * other.y + y * other.w + z * other.x - x * other.z,
            w * other.z + z * other.w + x * other.y - y * other.x,
            w * other.w - x * other.x - y * other.y - z * other.z};
  }
  constexpr Quaternion& operator*=(Quaternion other) { return *this = *this * other; }
  /// Rotates the vector.
  constexpr Vector3 operator*(Vector3 v) const {
    const Vector3 axis{x, y, z};
    const Vector3 t = Vector3::cross(axis, v) * 2.0f;
    return v + t * w + Vector3::cross(axis, t);
  }

  /// Same rotation up to float error: |dot| > 1 - 1e-6, i.e. within about 0.16 degrees. q and -q
  /// compare equal (they are the same rotation).
  constexpr bool operator==(Quaternion other) const {
    const float d = dot(*this, other);
    return (d < 0.0f ? -d : d) > 1.0f - 1e-6f;
  }
  constexpr bool operator!=(Quaternion other) const { return !(*this == other); }
  /// Member-by-member equality.
  static constexpr bool exactlyEqual(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

/// True when a and b are the same rotation within `toleranceDegrees`.
bool approximately(Quaternion a, Quaternion b, float toleranceDegrees = 0.01f);

}  // namespace platform
