/*
 * Mixes voices on one thread and passes the samples to the device's thread through a ring. Each
 * update measures how far the ring is below its target and renders just that shortfall, while fill
 * drains it; the two share only the ring and the atomic under-run counter.
 */
#include "platform/backend/sdl/AudioFeed.h"

#include <cstring>
#include <optional>

#include "platform/audio/AudioSystem.h"

namespace platform {

AudioFeed::AudioFeed(int sampleRate, int channels, int bufferedFrames)
    : sampleRate_(sampleRate),
      channels_(channels),
      bufferedFrames_(bufferedFrames),
      ring_(static_cast<std::size_t>(bufferedFrames) * static_cast<std::size_t>(channels) * 2) {}

void AudioFeed::update(const AudioSystem* system) {
  // The system's limiter is copied every frame: a game may set it after the device opened.
  mixer_.setLimiter(system != nullptr ? system->outputLimiter() : std::nullopt);
  mixer_.adopt(system != nullptr ? system->captureVoices() : std::vector<AudioVoice>{});
  const std::size_t wanted = static_cast<std::size_t>(bufferedFrames_) * static_cast<std::size_t>(channels_);
  const std::size_t buffered = ring_.size();
  if (buffered >= wanted) return;
  // With 1000 frames kept ahead in stereo, 2000 samples are wanted; if 1500 wait, 250 frames are
  // mixed.
  const int frames = static_cast<int>((wanted - buffered) / static_cast<std::size_t>(channels_));
  scratch_.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_));
  mixer_.render(scratch_.data(), frames, channels_, sampleRate_);
  ring_.write(scratch_.data(), scratch_.size());
}

void AudioFeed::fill(float* out, std::size_t samples) {
  const std::size_t got = ring_.read(out, samples);
  if (got < samples) {
    std::memset(out + got, 0, (samples - got) * sizeof(float));
    // Relaxed order is enough, as no other data is published through this count.
    underruns_.fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace platform
