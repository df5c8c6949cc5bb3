#pragma once
// Mixes voices into interleaved float samples for an audio device. It reads nothing but its own
// voices, so a backend can run it on the device thread: the main thread captures a snapshot each
// frame (AudioSystem::captureVoices), the backend hands it over however its thread needs, and
// `adopt` takes it between two `render` calls. Deterministic for a given snapshot and buffer size.
//
// Resampling is linear interpolation; the output is clipped to [-1, 1], after the limiter when
// one is set.

#include <optional>
#include <vector>

#include "platform/audio/AudioLimiter.h"
#include "platform/audio/AudioVoice.h"

namespace platform {

class AudioRenderer {
 public:
  /// Takes the voices of a newer snapshot. A voice that was already playing here keeps the place
  /// the renderer reached (and its end) unless its generation changed; voices missing from the
  /// snapshot are dropped, since their sources stopped.
  void adopt(const std::vector<AudioVoice>& snapshot);

  /// Writes `frames` frames of `channels` interleaved samples at `sampleRate` frames per second
  /// into `out`, and advances the voices by as much. One channel hears the average of left and
  /// right; channels after the second stay silent. Throws std::invalid_argument on a null buffer,
  /// negative frames or a channel count or rate below 1.
  void render(float* out, int frames, int channels, int sampleRate);

  const std::vector<AudioVoice>& voices() const { return voices_; }

  /// A limiter on the whole mix, applied before the clip; none by default. One with the ceiling and
  /// release of the limiter in place leaves that one, with its running gain: a device hands over
  /// the system's limiter before every buffer, and a gain reset each time would pump.
  void setLimiter(std::optional<AudioLimiter> limiter);
  const std::optional<AudioLimiter>& limiter() const { return limiter_; }

 private:
  std::optional<AudioLimiter> limiter_;
  std::vector<AudioVoice> voices_;
  std::vector<AudioVoice> adopted_;  // the next voices while `adopt` builds them
};

}  // namespace platform
