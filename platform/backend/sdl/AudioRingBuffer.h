#pragma once
// A fixed ring of float samples between exactly one producer thread (the main thread's mixer) and
// one consumer thread (the audio device's callback). Neither side ever waits or locks: a write
// stores what fits, a read takes what is there.

#include <atomic>
#include <cstddef>
#include <vector>

namespace platform {

class AudioRingBuffer {
 public:
  /// Holds at least `capacity` samples (rounded up to a power of two).
  explicit AudioRingBuffer(std::size_t capacity);

  /// Producer: stores up to `count` samples; returns how many fitted.
  std::size_t write(const float* samples, std::size_t count);
  /// Consumer: takes up to `count` samples into `out`; returns how many there were.
  std::size_t read(float* out, std::size_t count);

  /// Samples waiting to be read; exact on either side, a lower bound for the other one.
  std::size_t size() const;
  std::size_t capacity() const { return buffer_.size(); }

 private:
  std::vector<float> buffer_;
  std::size_t mask_;
  // Counters only grow (wrapping at the type's range); the position is the counter & mask_.
  alignas(64) std::atomic<std::size_t> written_{0};
  alignas(64) std::atomic<std::size_t> read_{0};
};

}  // namespace platform
