/*
 * Stores two floats and does arithmetic on them by value: operators return new vectors, and only
 * the compound assignments and the mutable index operator change one in place. Length-based work
 * builds on sqrMagnitude, which needs no square root and so stays constexpr; magnitude, normalized
 * and distance add the root on top. The clamped lerp limits t and hands over to lerpUnclamped,
 * while moveTowards steps by a distance instead of a fraction.
 */
#pragma once
// 2D vector: screen positions (pixels from the lower-left corner), UI sizes, ranges.

#include <cassert>
#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // ---- Construction ----------------------------------------------------------------------------

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // ---- Access ----------------------------------------------------------------------------------

  /// 0 is x, 1 is y.
  constexpr float& operator[](int index) {
    // With NDEBUG defined the assert disappears, and any index other than 0 then selects y.
    assert(index == 0 || index == 1);
    return index == 0 ? x : y;
  }
  constexpr float operator[](int index) const {
    assert(index == 0 || index == 1);
    return index == 0 ? x : y;
  }

  // ---- Arithmetic ------------------------------------------------------------------------------

  constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float scalar) const { return {x * scalar, y * scalar}; }
  constexpr Vector2 operator/(float scalar) const { return {x / scalar, y / scalar}; }
  // The compound forms reuse the binary operators, so the arithmetic is defined once; the operand
  // is passed by value, so v -= v is well defined.
  constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
  constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
  constexpr Vector2& operator*=(float scalar) { return *this = *this * scalar; }
  constexpr Vector2& operator/=(float scalar) { return *this = *this / scalar; }

  /// Exact comparison; use `approximately` for computed values.
  constexpr bool operator==(const Vector2&) const = default;

  // ---- Queries ---------------------------------------------------------------------------------

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// Unit vector in the same direction; vectors shorter than 1e-5 give zero.
  Vector2 normalized() const {
    const float length = magnitude();
    // The threshold avoids dividing by zero or a tiny length. A NaN length fails the comparison
    // too and gives zero. Example: (3, 4) has length 5 and becomes (0.6, 0.8).
    return length > 1e-5f ? *this / length : zero();
  }

  // ---- Static operations -----------------------------------------------------------------------

  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  /// Component-wise product.
  static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 min(Vector2 a, Vector2 b) {
    // Each component is chosen separately, so the result can be neither input: (1, 5) and (3, 2)
    // give (1, 2).
    return {Mathf::min(a.x, b.x), Mathf::min(a.y, b.y)};
  }
  static constexpr Vector2 max(Vector2 a, Vector2 b) {
    return {Mathf::max(a.x, b.x), Mathf::max(a.y, b.y)};
  }
  /// t clamped to [0, 1].
  static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) {
    return lerpUnclamped(a, b, Mathf::clamp01(t));
  }
  static constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) {
    // A t outside [0, 1] extrapolates: from x = 0 to x = 10, t = 1.5 gives 15.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  /// Moves current towards target by at most maxDistanceDelta, never past it.
  static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // The zero test keeps the division below from being 0 / 0. The sign test is needed because
    // squaring hides the sign: a delta of -10 would otherwise count as reaching a target 5 away.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    // From (0, 0) to (3, 4) with delta 2, the unit direction (0.6, 0.8) gives (1.2, 1.6). A
    // negative delta moves away from the target.
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
  }
};

constexpr Vector2 operator*(float scalar, Vector2 vector) { return vector * scalar; }

/// True when a and b are at most `tolerance` apart.
constexpr bool approximately(Vector2 a, Vector2 b, float tolerance = 1e-5f) {
  // Comparing squares avoids the root, which keeps this constexpr.
  return (a - b).sqrMagnitude() <= tolerance * tolerance;
}

}  // namespace platform
