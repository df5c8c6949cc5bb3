#pragma once
// Scalar maths the way game code expects it: angles in degrees, clamped lerps, critically damped
// smoothing. Everything is a static member of `Mathf` so call sites read `Mathf::lerp(a, b, t)`.

#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

struct Mathf {
  // ---- Constants -------------------------------------------------------------------------------

  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  /// The smallest positive normal float (FLT_MIN), as game engines define `Epsilon`; it is not the
  /// machine epsilon (1.19e-7). Use `approximately` to compare floats.
  static constexpr float Epsilon = std::numeric_limits<float>::min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  // ---- Basic arithmetic ------------------------------------------------------------------------

  static constexpr float abs(float value) { return value < 0.0f ? -value : value; }
  static constexpr int abs(int value) { return value < 0 ? -value : value; }
  static constexpr float min(float a, float b) { return a < b ? a : b; }
  static constexpr int min(int a, int b) { return a < b ? a : b; }
  static constexpr float max(float a, float b) { return a > b ? a : b; }
  static constexpr int max(int a, int b) { return a > b ? a : b; }
  /// 1 for zero and positive values, -1 for negative ones.
  static constexpr float sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

  static constexpr float clamp(float value, float minValue, float maxValue) {
    return value < minValue ? minValue : (value > maxValue ? maxValue : value);
  }
  static constexpr int clamp(int value, int minValue, int maxValue) {
    return value < minValue ? minValue : (value > maxValue ? maxValue : value);
  }
  static constexpr float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

  static float sqrt(float value) { return std::sqrt(value); }
  static float pow(float value, float power) { return std::pow(value, power); }
  static float floor(float value) { return std::floor(value); }
  static float ceil(float value) { return std::ceil(value); }
  /// Rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as game engines do.
  static float round(float value) { return std::nearbyint(value); }
  static int floorToInt(float value) { return static_cast<int>(std::floor(value)); }
  static int ceilToInt(float value) { return static_cast<int>(std::ceil(value)); }
  /// Rounds halves to the even neighbour (2.5 -> 2, -2.5 -> -2, 3.5 -> 4).
  static int roundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

  // ---- Comparison ------------------------------------------------------------------------------

  /// True when a and b are equal within a relative tolerance of 1e-6 (the game engine formula);
  /// near zero the absolute tolerance is 8 * Epsilon, i.e. practically exact.
  static constexpr bool approximately(float a, float b) {
    return abs(b - a) < max(0.000001f * max(abs(a), abs(b)), Epsilon * 8.0f);
  }

  // ---- Interpolation ---------------------------------------------------------------------------

  /// a + (b - a) * t with t clamped to [0, 1].
  static constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
  static constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// The t for which lerp(a, b, t) == value, clamped to [0, 1]; 0 when a == b.
  static constexpr float inverseLerp(float a, float b, float value) {
    return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
  }
  /// Hermite ease between from and to, t clamped to [0, 1].
  static constexpr float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  /// Moves current towards target by at most maxDelta, never past it.
  static constexpr float moveTowards(float current, float target, float maxDelta) {
    if (abs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
  }

  // ---- Angles (degrees) ------------------------------------------------------------------------

  /// Loops t into [0, length): repeat(370, 360) == 10, repeat(-10, 360) == 350.
  static float repeat(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  /// Bounces t between 0 and length: 0, 1, ..., length, length - 1, ..., 0, ...
  static float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - abs(t - length);
  }
  /// The shortest signed difference target - current, in (-180, 180].
  static float deltaAngle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  /// Lerp between two angles the short way round; t clamped to [0, 1]. The result is not wrapped.
  static float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
  /// moveTowards for angles: takes the short way round and lands exactly on target.
  static float moveTowardsAngle(float current, float target, float maxDelta) {
    float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
  }

  // ---- Smoothing -------------------------------------------------------------------------------

  /// Critically damped spring towards target that reaches it in about smoothTime seconds and
  /// never overshoots it. velocity (units per second) carries the state between calls; maxSpeed
  /// caps the speed. deltaTime is explicit so that the function does not depend on a clock.
  static float smoothDamp(float current, float target, float& velocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float smoothDamp(float current, float target, float& velocity, float smoothTime,
                          float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
  }
};

inline float Mathf::smoothDamp(float current, float target, float& velocity, float smoothTime,
                               float maxSpeed, float deltaTime) {
  // Game Programming Gems 4, 1.10: exp(-omega * dt) by its Taylor approximation.
  smoothTime = max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    // Would pass the target: stop on it.
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

}  // namespace platform
