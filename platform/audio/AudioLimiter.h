#pragma once
// A peak limiter for the final mix: the gain drops at once to keep every sample within the
// ceiling and recovers smoothly afterwards, so a loud master volume turns the mix down instead
// of clipping it into distortion. It keeps its gain between buffers, so it belongs to one output
// (a renderer) and must see that output's buffers in order.

namespace platform {

class AudioLimiter {
 public:
  /// Highest absolute sample value the output reaches.
  static constexpr float kDefaultCeiling = 0.95f;
  /// Seconds for the gain to recover most (63%) of the way back towards 1 after a peak.
  static constexpr float kDefaultReleaseSeconds = 0.08f;

  /// The ceiling is clamped to 0.01..1 and the release to at least 0.001 seconds.
  explicit AudioLimiter(float ceiling = kDefaultCeiling, float releaseSeconds = kDefaultReleaseSeconds);

  /// Limits `frames` interleaved frames in place. Every channel of a frame gets the same gain, so
  /// the stereo image stays where it was.
  void process(float* samples, int frames, int channels, int sampleRate);

  float ceiling() const { return ceiling_; }
  float releaseSeconds() const { return releaseSeconds_; }
  /// The gain applied to the last frame: 1 while nothing was limited.
  float gain() const { return gain_; }
  /// The lowest gain applied since the limiter was made: how far it ever turned the mix down.
  float lowestGain() const { return lowestGain_; }

 private:
  float ceiling_;
  float releaseSeconds_;
  float gain_ = 1.0f;
  float lowestGain_ = 1.0f;
};

}  // namespace platform
