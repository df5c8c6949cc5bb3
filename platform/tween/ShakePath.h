#pragma once
// The path of a shake: a zig-zag of offsets around a rest point. It turns about `vibrato` times a
// second, each turn heading within `randomness` degrees of straight back, and starts and ends at
// zero offset, so a shaken object comes to rest exactly where it was.

#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

class Random;

class ShakePath {
 public:
  /// No turns: zero offset throughout.
  ShakePath() = default;

  /// `strength` is the largest offset per axis; `randomness` is in degrees, 0 to 180 (0 shakes
  /// back and forth along one line). With `fadeOut` the turns shrink linearly towards zero.
  static ShakePath generate(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                            Random& random);

  /// The offset at progress 0..1 (clamped), moving linearly from turn to turn; zero at both ends.
  Vector3 offsetAt(float progress) const;

  /// The offsets of the turning points, in order.
  const std::vector<Vector3>& turns() const { return turns_; }

 private:
  std::vector<Vector3> turns_;
};

}  // namespace platform
