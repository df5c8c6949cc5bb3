#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace platform {

namespace {

// Bounds the memory of an absurd duration or vibrato; far more turns than any screen can show.
constexpr float kMostTurns = 100000.0f;

/// Uniform over the unit sphere.
Vector3 randomDirection(Random& random) {
  const float z = random.range(-1.0f, 1.0f);
  const float angle = random.range(0.0f, 2.0f * Mathf::PI);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

/// A unit vector at right angles to `direction` (a unit vector), in a random orientation.
Vector3 randomPerpendicular(Vector3 direction, Random& random) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const Vector3 axis = Vector3::cross(direction, randomDirection(random));
    if (axis.sqrMagnitude() > 1e-6f) return axis.normalized();
  }
  // Four draws almost parallel to `direction`: any perpendicular serves.
  const Vector3 other = std::fabs(direction.x) < 0.9f ? Vector3::right() : Vector3::up();
  return Vector3::cross(direction, other).normalized();
}

}  // namespace

ShakePath ShakePath::generate(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                              Random& random) {
  ShakePath path;
  const float turnsWanted = std::max(0.0f, duration) * static_cast<float>(std::max(0, vibrato));
  const int count = static_cast<int>(Mathf::clamp(std::round(turnsWanted), 1.0f, kMostTurns));
  const float spread = Mathf::clamp(randomness, 0.0f, 180.0f);
  path.turns_.reserve(static_cast<std::size_t>(count));

  Vector3 direction = randomDirection(random);
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      const Vector3 back = -direction;
      const float degrees = random.range(0.0f, spread);
      direction = (Quaternion::angleAxis(degrees, randomPerpendicular(back, random)) * back).normalized();
    }
    const float fade = fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
    path.turns_.push_back(Vector3::scale(direction, strength) * fade);
  }
  return path;
}

Vector3 ShakePath::offsetAt(float progress) const {
  if (!(progress > 0.0f) || progress >= 1.0f || turns_.empty()) return Vector3::zero();
  // Rest, the turns, rest again: one segment more than there are turns.
  const int count = static_cast<int>(turns_.size());
  const float position = progress * static_cast<float>(count + 1);
  const int segment = std::min(static_cast<int>(position), count);
  const float along = position - static_cast<float>(segment);
  const Vector3 from = segment == 0 ? Vector3::zero() : turns_[static_cast<std::size_t>(segment - 1)];
  const Vector3 to = segment == count ? Vector3::zero() : turns_[static_cast<std::size_t>(segment)];
  return Vector3::lerpUnclamped(from, to, along);
}

}  // namespace platform
