#include "platform/core/Random.h"

namespace platform {
namespace {

std::uint64_t splitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::uint32_t rotateLeft(std::uint32_t x, int bits) {
  return (x << bits) | (x >> (32 - bits));
}

}  // namespace

void Random::seed(std::uint64_t seed) {
  // splitmix64 is a bijection of its counter, so two consecutive outputs are never both zero and
  // the state can never be the all-zero one xoshiro cannot leave.
  std::uint64_t mix = seed;
  const std::uint64_t low = splitMix64(mix);
  const std::uint64_t high = splitMix64(mix);
  state_[0] = static_cast<std::uint32_t>(low);
  state_[1] = static_cast<std::uint32_t>(low >> 32);
  state_[2] = static_cast<std::uint32_t>(high);
  state_[3] = static_cast<std::uint32_t>(high >> 32);
}

std::uint32_t Random::nextUInt() {
  const std::uint32_t result = rotateLeft(state_[1] * 5u, 7) * 9u;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotateLeft(state_[3], 11);
  return result;
}

std::uint32_t Random::below(std::uint32_t bound) {
  // Lemire's multiply-and-reject: the high word of x * bound is uniform once the few low words
  // below 2^32 mod bound are rejected.
  std::uint64_t product = static_cast<std::uint64_t>(nextUInt()) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(nextUInt()) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  const auto span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(below(span)));
}

int Random::rangeInclusive(int min, int max) {
  if (max <= min) {
    return min;
  }
  const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
  if (span > 0xFFFFFFFF) {  // the whole int range: every 32-bit pattern is a value
    return static_cast<int>(static_cast<std::int32_t>(nextUInt()));
  }
  return static_cast<int>(min + static_cast<std::int64_t>(below(static_cast<std::uint32_t>(span))));
}

float Random::range(float minInclusive, float maxInclusive) {
  // In double so that the span of two extreme floats does not overflow.
  const double t = static_cast<double>(value());
  const double low = static_cast<double>(minInclusive);
  const double high = static_cast<double>(maxInclusive);
  const auto result = static_cast<float>(low + (high - low) * t);
  const float lower = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  const float upper = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  return result < lower ? lower : (result > upper ? upper : result);
}

float Random::value() {
  // 2^24 evenly spaced steps from 0 to 1, both ends included.
  return static_cast<float>(static_cast<double>(nextUInt() >> 8) / 16777215.0);
}

double Random::nextDouble() {
  // Two statements: the order of two draws in one expression would be unspecified.
  const std::uint64_t high = nextUInt();
  const std::uint64_t low = nextUInt();
  const std::uint64_t bits = ((high << 32) | low) >> 11;
  return static_cast<double>(bits) * 0x1.0p-53;
}

}  // namespace platform
