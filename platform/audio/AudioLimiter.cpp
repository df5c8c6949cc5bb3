/*
 * Scales each frame by a running gain that carries over between calls.
 */
#include "platform/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Non-finite arguments become the defaults first, because NaN would pass through the clamp.
AudioLimiter::AudioLimiter(float ceiling, float releaseSeconds)
    : ceiling_(std::clamp(std::isfinite(ceiling) ? ceiling : kDefaultCeiling, 0.01f, 1.0f)),
      releaseSeconds_(std::max(std::isfinite(releaseSeconds) ? releaseSeconds : kDefaultReleaseSeconds, 0.001f)) {}

void AudioLimiter::process(float* samples, int frames, int channels, int sampleRate) {
  if (!samples || frames <= 0 || channels < 1 || sampleRate < 1) return;
  const float release = 1.0f - std::exp(-1.0f / (releaseSeconds_ * static_cast<float>(sampleRate)));
  for (int frame = 0; frame < frames; ++frame) {
    float* first = samples + static_cast<long>(frame) * channels;
    float peak = 0.0f;
    for (int channel = 0; channel < channels; ++channel) peak = std::max(peak, std::fabs(first[channel]));
    // With a ceiling of 0.95, a peak of 1.9 wants a gain of 0.5 and gets it at once. Release moves
    // gain_ no further than the wanted value, so recovering frames stay within the ceiling too.
    const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // Attack is instant (no sample may pass the ceiling); release follows a one-pole curve.
    gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release;
    lowestGain_ = std::min(lowestGain_, gain_);
    for (int channel = 0; channel < channels; ++channel) first[channel] *= gain_;
  }
}

}  // namespace platform
