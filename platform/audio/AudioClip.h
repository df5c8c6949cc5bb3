#pragma once
// A sound as PCM samples: interleaved floats in [-1, 1], one or two channels. A clip never
// changes after it is made, so sources, the mixer snapshot and a device thread can share it through
// `std::shared_ptr<const AudioClip>` without copying or locking. Clips live as long as someone
// holds them; clips loaded by path stay in the AudioClipLibrary for the whole run.
//
// A deferred clip is given the recipe of its samples instead: they are made once, on the first
// call that reads them or by `prepare`, whichever thread comes first (the others wait), and never
// change after. The audio system prepares a playing clip on the main thread before a device
// thread sees it.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class AudioClip final : public Object {
 public:
  static constexpr int kMaximumSampleRate = 384000;

  /// Throws std::invalid_argument unless there are 1 or 2 channels, a rate from 1 to
  /// kMaximumSampleRate, at least one frame, a whole number of frames and only finite samples.
  AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

  static std::shared_ptr<const AudioClip> create(std::string name, std::vector<float> samples, int channels,
                                                 int sampleRate);
  /// A clip whose samples `make` gives when they are first needed. The channels and the rate are
  /// checked now (std::invalid_argument); samples that fail the checks of `create` when they are
  /// made are logged, and the clip holds one silent frame instead.
  static std::shared_ptr<const AudioClip> deferred(std::string name, int channels, int sampleRate,
                                                   std::function<std::vector<float>()> make);
  /// Makes a deferred clip's samples now; nothing for a clip that has them.
  void prepare() const;
  bool isPrepared() const { return prepared_.load(std::memory_order_acquire); }
  /// The clip at `resourcePath` under the assets directory, through the running AudioSystem's
  /// library; null (with a logged error) when it cannot be loaded or no AudioSystem runs.
  static std::shared_ptr<const AudioClip> load(std::string_view resourcePath);

  int channels() const { return channels_; }
  /// Frames per second.
  int sampleRate() const { return sampleRate_; }
  /// Interleaved: frame f of channel c is at f * channels + c.
  const std::vector<float>& samples() const {
    if (!isPrepared()) prepare();
    return samples_;
  }
  /// One sample per channel makes a frame.
  int frameCount() const { return static_cast<int>(samples().size()) / channels_; }
  double lengthSeconds() const { return static_cast<double>(frameCount()) / sampleRate_; }
  float sample(int frame, int channel) const {
    return samples()[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels_) +
                     static_cast<std::size_t>(channel)];
  }

 private:
  struct Deferred {};
  AudioClip(Deferred, std::string name, int channels, int sampleRate, std::function<std::vector<float>()> make);

  // Written once, under `once_`, before `prepared_` is set; read only after.
  mutable std::vector<float> samples_;
  int channels_;
  int sampleRate_;
  mutable std::function<std::vector<float>()> make_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> prepared_{true};
};

}  // namespace platform
