#pragma once
// 3D vector in the engine's left-handed space: x right, y up, z forward.

#include <cassert>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace platform {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // ---- Construction ----------------------------------------------------------------------------

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
  /// z is 0.
  constexpr Vector3(float xValue, float yValue) : x(xValue), y(yValue) {}
  /// z is 0.
  static constexpr Vector3 fromVector2(Vector2 v) { return {v.x, v.y, 0.0f}; }
  /// Drops z.
  constexpr Vector2 xy() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // ---- Access ----------------------------------------------------------------------------------

  /// 0 is x, 1 is y, 2 is z.
  constexpr float& operator[](int index) {
    assert(index >= 0 && index <= 2);
    return index == 0 ? x : (index == 1 ? y : z);
  }
  constexpr float operator[](int index) const {
    assert(index >= 0 && index <= 2);
    return index == 0 ? x : (index == 1 ? y : z);
  }

  // ---- Arithmetic ------------------------------------------------------------------------------

  constexpr Vector3 operator+(Vector3 other) const {
    return {x + other.x, y + other.y, z + other.z};
  }
  constexpr Vector3 operator-(Vector3 other) const {
    return {x - other.x, y - other.y, z - other.z};
  }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float scalar) const { return {x * scalar, y * scalar, z * scalar}; }
  constexpr Vector3 operator/(float scalar) const { return {x / scalar, y / scalar, z / scalar}; }
  constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
  constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
  constexpr Vector3& operator*=(float scalar) { return *this = *this * scalar; }
  constexpr Vector3& operator/=(float scalar) { return *this = *this / scalar; }

  /// Exact comparison; use `approximately` for computed values.
  constexpr bool operator==(const Vector3&) const = default;

  // ---- Queries ---------------------------------------------------------------------------------

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// Unit vector in the same direction; vectors shorter than 1e-5 give zero.
  Vector3 normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
  }

  // ---- Static operations -----------------------------------------------------------------------

  static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// The ordinary formula; in our left-handed space cross(right, up) == forward.
  static constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  /// Component-wise product.
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 min(Vector3 a, Vector3 b) {
    return {Mathf::min(a.x, b.x), Mathf::min(a.y, b.y), Mathf::min(a.z, b.z)};
  }
  static constexpr Vector3 max(Vector3 a, Vector3 b) {
    return {Mathf::max(a.x, b.x), Mathf::max(a.y, b.y), Mathf::max(a.z, b.z)};
  }
  /// t clamped to [0, 1].
  static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
    return lerpUnclamped(a, b, Mathf::clamp01(t));
  }
  static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  /// Moves current towards target by at most maxDistanceDelta, never past it.
  static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
  }
  /// The component of vector along onNormal (which need not be unit); zero if onNormal is zero.
  static constexpr Vector3 project(Vector3 vector, Vector3 onNormal) {
    const float sqrLength = dot(onNormal, onNormal);
    if (sqrLength < Mathf::Epsilon) return zero();
    return onNormal * (dot(vector, onNormal) / sqrLength);
  }
  /// vector minus its component along planeNormal.
  static constexpr Vector3 projectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - project(vector, planeNormal);
  }
  /// Mirrors direction in the plane with the given unit normal.
  static constexpr Vector3 reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2.0f * dot(direction, normal));
  }
  /// vector shortened to maxLength if longer.
  static Vector3 clampMagnitude(Vector3 vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return vector;
    return vector * (maxLength / std::sqrt(sqrLength));
  }
  /// Unsigned angle between the two directions in degrees, in [0, 180]; 0 if either is zero.
  static float angle(Vector3 from, Vector3 to) {
    // atan2 of |cross| and dot stays accurate for tiny and near-180 angles, unlike acos.
    return std::atan2(cross(from, to).magnitude(), dot(from, to)) * Mathf::Rad2Deg;
  }
  /// angle(from, to) with the sign of the rotation about axis (positive as `angleAxis` turns).
  static float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float unsignedAngle = angle(from, to);
    return dot(axis, cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
  }
  /// Vector form of Mathf::smoothDamp: critically damped, never overshoots, speed capped by
  /// maxSpeed (length of the velocity), velocity in units per second.
  static Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  static Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
  }
};

constexpr Vector3 operator*(float scalar, Vector3 vector) { return vector * scalar; }

/// True when a and b are at most `tolerance` apart.
constexpr bool approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
  return (a - b).sqrMagnitude() <= tolerance * tolerance;
}

inline Vector3 Vector3::smoothDamp(Vector3 current, Vector3 target, Vector3& velocity,
                                   float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = Mathf::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float step = omega * deltaTime;
  const float decay = 1.0f / (1.0f + step + 0.48f * step * step + 0.235f * step * step * step);
  const Vector3 originalTarget = target;
  Vector3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  if (dot(originalTarget - current, output - originalTarget) > 0.0f) {
    // Would pass the target: stop on it.
    output = originalTarget;
    velocity = zero();
  }
  return output;
}

}  // namespace platform
