#include "platform/backend/sdl/AudioRingBuffer.h"

#include <algorithm>

namespace platform {
namespace {
std::size_t powerOfTwoAtLeast(std::size_t value) {
  std::size_t result = 1;
  while (result < value) result <<= 1;
  return result;
}
}  // namespace

AudioRingBuffer::AudioRingBuffer(std::size_t capacity)
    : buffer_(powerOfTwoAtLeast(std::max<std::size_t>(capacity, 1)), 0.0f), mask_(buffer_.size() - 1) {}

std::size_t AudioRingBuffer::size() const {
  return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

std::size_t AudioRingBuffer::write(const float* samples, std::size_t count) {
  const std::size_t written = written_.load(std::memory_order_relaxed);
  const std::size_t free = buffer_.size() - (written - read_.load(std::memory_order_acquire));
  const std::size_t n = std::min(count, free);
  for (std::size_t i = 0; i < n; ++i) buffer_[(written + i) & mask_] = samples[i];
  // The samples are in place before the reader can see the new count.
  written_.store(written + n, std::memory_order_release);
  return n;
}

std::size_t AudioRingBuffer::read(float* out, std::size_t count) {
  const std::size_t read = read_.load(std::memory_order_relaxed);
  const std::size_t available = written_.load(std::memory_order_acquire) - read;
  const std::size_t n = std::min(count, available);
  for (std::size_t i = 0; i < n; ++i) out[i] = buffer_[(read + i) & mask_];
  // The samples are copied out before the writer may reuse their places.
  read_.store(read + n, std::memory_order_release);
  return n;
}

}  // namespace platform
