#pragma once
// Random picks from the running engine's seeded generator.
#include <stdexcept>
#include <vector>

#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/math/Vector2.h"

class RandomExtensions {
 public:
  /// An element at a uniform index. An empty list is a programming error (std::out_of_range).
  template <typename T>
  static const T& getRandomElement(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("[RandomExtensions::getRandomElement] the list is empty");
    return list[static_cast<std::size_t>(generator().range(0, static_cast<int>(list.size())))];
  }
  /// Uniform in [v.x, v.y].
  static float randomBetweenXY(platform::Vector2 v) { return generator().range(v.x, v.y); }
  /// Uniform integer in [trunc(v.x), trunc(v.y)], both ends included.
  static int randomBetweenXYInt(platform::Vector2 v) {
    return generator().rangeInclusive(static_cast<int>(v.x), static_cast<int>(v.y));
  }

 private:
  static platform::Random& generator() { return platform::Engine::current().random(); }
};
