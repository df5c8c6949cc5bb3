#pragma once
// The one source of randomness: a small seedable generator (xoshiro128**, seeded through
// splitmix64) with its own uniform distributions, so a seed gives the same numbers under every
// standard library. The engine owns the game's instance; anyone else makes their own.

#include <cstdint>

namespace platform {

class Random {
 public:
  /// Seed of a default-constructed generator: a run that never picks a seed is still reproducible.
  static constexpr std::uint64_t kDefaultSeed = 0x5049504552u;

  Random() : Random(kDefaultSeed) {}
  explicit Random(std::uint64_t seed) { this->seed(seed); }

  /// Restarts the sequence; the same seed gives the same sequence.
  void seed(std::uint64_t seed);

  /// 32 uniformly distributed bits.
  std::uint32_t nextUInt();

  /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// Uniform in [min, max], both ends included; min when max < min.
  int rangeInclusive(int min, int max);
  /// Uniform between the two values, both ends included.
  float range(float minInclusive, float maxInclusive);

  /// Uniform in [0, 1], both ends included.
  float value();
  /// Uniform in [0, 1), 53 random bits.
  double nextDouble();

 private:
  /// Uniform in [0, bound) without modulo bias; bound > 0.
  std::uint32_t below(std::uint32_t bound);

  std::uint32_t state_[4] = {};
};

}  // namespace platform
