#pragma once
// A running engine with an AudioSystem, and the clips audio tests play: a ramp, whose samples
// tell where playback is, and a constant, whose level tells the gain.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace audio_test {

/// Frame i of channel c holds (i + 1) / 100 + c: samples never repeat within a short clip, and
/// frame 0 is not silence, so "nothing rendered" and "frame 0" differ.
inline std::shared_ptr<const platform::AudioClip> rampClip(int frames, int sampleRate, int channels = 1) {
  std::vector<float> samples;
  for (int frame = 0; frame < frames; ++frame) {
    for (int channel = 0; channel < channels; ++channel) samples.push_back((frame + 1) / 100.0f + channel);
  }
  return platform::AudioClip::create("ramp", std::move(samples), channels, sampleRate);
}

inline std::shared_ptr<const platform::AudioClip> constantClip(float level, int frames, int sampleRate) {
  return platform::AudioClip::create("constant", std::vector<float>(static_cast<std::size_t>(frames), level), 1,
                                     sampleRate);
}

class AudioFixture : public EngineFixture {
 protected:
  /// A source on a new root object, with playOnAwake off unless asked.
  platform::AudioSource& source(std::shared_ptr<const platform::AudioClip> clip, const std::string& name = "Source") {
    auto& added = platform::SceneObject::create(name).addComponent<platform::AudioSource>();
    added.setPlayOnAwake(false);
    added.setClip(std::move(clip));
    return added;
  }

  /// `frames` stereo frames of the current mix at `sampleRate`.
  std::vector<float> mix(int frames, int sampleRate, int channels = 2) {
    std::vector<float> out(static_cast<std::size_t>(frames * channels), -99.0f);
    audio.render(out.data(), frames, channels, sampleRate);
    return out;
  }

  platform::AudioSystem& audio = engine.addModule(std::make_unique<platform::AudioSystem>());
};

}  // namespace audio_test
