/*
 * Builds sound clips either from finished samples or from a recipe run on first need, and puts
 * both through the same checks. A clip given samples is ready once constructed; a deferred one
 * checks its layout at once and its samples in prepare, which publishes them to other threads
 * through prepared_. Loading by path is handed to the running audio system's library.
 */
#include "platform/audio/AudioClip.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// The channel count is tested first because the whole-frame test divides by it: 5 samples in 2
// channels leave a remainder of 1 and are refused. The upper limit on samples keeps the int cast
// in frameCount within range.
std::vector<float> checkedSamples(const std::string& name, std::vector<float> samples, int channels, int sampleRate) {
  auto refuse = [&](const std::string& reason) {
    return std::invalid_argument(fmt::format("AudioClip '{}': {}", name, reason));
  };
  if (channels != 1 && channels != 2) throw refuse(fmt::format("a clip has 1 or 2 channels, not {}", channels));
  if (sampleRate < 1 || sampleRate > AudioClip::kMaximumSampleRate) {
    throw refuse(fmt::format("the sample rate {} is outside 1 to {}", sampleRate, AudioClip::kMaximumSampleRate));
  }
  if (samples.empty()) throw refuse("a clip needs at least one frame");
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    throw refuse(fmt::format("{} samples do not make whole frames of {} channels", samples.size(), channels));
  }
  if (samples.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw refuse(fmt::format("{} samples are more than a clip holds", samples.size()));
  }
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // One NaN would poison the whole mix, so it is refused here rather than heard there.
    if (!std::isfinite(samples[i])) throw refuse(fmt::format("sample {} is not a finite number", i));
  }
  return samples;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : Object(name),
      samples_(checkedSamples(name, std::move(samples), channels, sampleRate)),
      channels_(channels),
      sampleRate_(sampleRate) {}

std::shared_ptr<const AudioClip> AudioClip::create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

// The flag starts out true, which suits clips that already have samples, so a deferred clip has to
// clear it here or samples() would return an empty vector.
AudioClip::AudioClip(Deferred, std::string name, int channels, int sampleRate,
                     std::function<std::vector<float>()> make)
    : Object(name), channels_(channels), sampleRate_(sampleRate), make_(std::move(make)) {
  // The rules for the samples, on one silent frame: they throw now for a wrong layout or rate.
  checkedSamples(name, std::vector<float>(static_cast<std::size_t>(channels), 0.0f), channels, sampleRate);
  prepared_.store(false, std::memory_order_release);
}

std::shared_ptr<const AudioClip> AudioClip::deferred(std::string name, int channels, int sampleRate,
                                                     std::function<std::vector<float>()> make) {
  return std::shared_ptr<const AudioClip>(
      new AudioClip(Deferred{}, std::move(name), channels, sampleRate, std::move(make)));
}

// Concurrent callers wait in call_once until the samples exist. Only std::invalid_argument turns
// into silence; another exception from the recipe reaches the caller and leaves both the flag and
// the recipe as they were, so the next call tries again. The recipe must not read this clip's own
// samples, as that would enter call_once a second time.
void AudioClip::prepare() const {
  std::call_once(once_, [this] {
    if (!isPrepared()) {
      try {
        samples_ = checkedSamples(name(), make_(), channels_, sampleRate_);
      } catch (const std::invalid_argument& refused) {
        Log::error("[AudioClip::prepare] {0}; it plays silence", refused.what());
        samples_.assign(static_cast<std::size_t>(channels_), 0.0f);
      }
      // Releases whatever the recipe captured, which is not needed once the samples are made.
      make_ = nullptr;
    }
    // Set last: the release store pairs with the acquire in isPrepared, so a thread that sees true
    // also sees the finished samples.
    prepared_.store(true, std::memory_order_release);
  });
}

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view resourcePath) {
  AudioSystem* audio = AudioSystem::current();
  if (!audio) {
    Log::error("[AudioClip::load] No AudioSystem is running to load '{0}'", resourcePath);
    return nullptr;
  }
  return audio->clips().load(resourcePath);
}

}  // namespace platform
