#pragma once
// Values keyed on a normalised time (0 at a particle's birth, 1 at its death), interpolated
// linearly between keys and held flat before the first and after the last key. `Gradient` keys
// colours, `FloatCurve` keys multipliers.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"

namespace platform {

namespace detail {
inline float lerpKey(float a, float b, float t) { return Mathf::lerpUnclamped(a, b, t); }
inline Color lerpKey(Color a, Color b, float t) { return Color::lerpUnclamped(a, b, t); }
}  // namespace detail

template <typename T>
class Keyframes {
 public:
  struct Key {
    float time = 0.0f;
    T value{};
  };

  Keyframes() = default;
  Keyframes(std::initializer_list<Key> keys) {
    for (const Key& key : keys) addKey(key.time, key.value);
  }

  /// Keeps the keys in time order; a key at the time of an existing one comes after it.
  void addKey(float time, T value) {
    const auto later = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float at, const Key& key) { return at < key.time; });
    keys_.insert(later, Key{time, value});
  }
  bool empty() const { return keys_.empty(); }
  const std::vector<Key>& keys() const { return keys_; }

  /// The value at `time`; `whenEmpty` when there are no keys.
  T evaluate(float time, T whenEmpty) const {
    if (keys_.empty()) return whenEmpty;
    if (time <= keys_.front().time) return keys_.front().value;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
      const Key& next = keys_[i];
      if (time < next.time) {
        const Key& previous = keys_[i - 1];
        const float t = (time - previous.time) / (next.time - previous.time);
        return detail::lerpKey(previous.value, next.value, t);
      }
    }
    return keys_.back().value;
  }

 private:
  std::vector<Key> keys_;
};

using Gradient = Keyframes<Color>;
using FloatCurve = Keyframes<float>;

}  // namespace platform
