#pragma once
// What a sound card plays, kept ahead of it: the mixer of the engine's voices runs on the main
// thread (`update`, once a frame) and tops a ring buffer up to `bufferedFrames` frames; the
// device's callback (`fill`, on the device's thread) only copies from the ring. When the ring runs
// dry the callback plays silence and counts an under-run; it never waits. Nothing here reads a
// clock, so a test plays the device's part itself, callback by callback.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioRenderer.h"
#include "platform/backend/sdl/AudioRingBuffer.h"

namespace platform {

class AudioSystem;

class AudioFeed {
 public:
  AudioFeed(int sampleRate, int channels, int bufferedFrames);

  /// Main thread: takes the voices of `system` (none when null) and mixes up to the frames kept ahead.
  void update(const AudioSystem* system);
  /// Device thread: `samples` interleaved samples into `out`, silence for what the ring lacks.
  void fill(float* out, std::size_t samples);

  /// Callbacks that found fewer samples than they needed.
  std::uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }
  /// Samples waiting in the ring.
  std::size_t bufferedSamples() const { return ring_.size(); }

 private:
  int sampleRate_;
  int channels_;
  int bufferedFrames_;
  AudioRenderer mixer_;
  AudioRingBuffer ring_;
  std::vector<float> scratch_;
  std::atomic<std::uint64_t> underruns_{0};
};

}  // namespace platform
