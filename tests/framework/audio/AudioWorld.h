#pragma once
// A running engine with an AudioSystem, the event bus, a mixer with "Master" and its exposed
// "MasterVolume", and an audio manager whose pool lives on its own host object. Sounds are
// checked by rendering the mix.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/AudioManager.h"
#include "framework/audio/BasicAudioSO.h"
#include "framework/core/Dispatcher.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace audio_world {

constexpr int kRate = 1000;

/// `seconds` of a constant level at kRate.
inline std::shared_ptr<const platform::AudioClip> constantClip(float level, float seconds, const std::string& name = "constant") {
  return platform::AudioClip::create(name, std::vector<float>(static_cast<std::size_t>(seconds * kRate), level), 1, kRate);
}

inline std::shared_ptr<Orvel::BasicAudioSO> asset(const std::string& name, std::shared_ptr<const platform::AudioClip> clip,
                                                  bool loop = false) {
  Orvel::BasicAudioSO::Setup setup;
  setup.clips = {std::move(clip)};
  setup.loop = loop;
  return std::make_shared<Orvel::BasicAudioSO>(name, setup);
}

class AudioWorld : public EngineFixture {
 protected:
  AudioWorld() {
    mixer->exposeVolume(Orvel::AudioManager::ExposedVolumeParam, mixer->masterGroup());
    platform::SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
  }

  /// Adds the manager and runs a frame, so its start has set the master level.
  Orvel::AudioManager& addManager() {
    auto& host = platform::SceneObject::create("AudioHost");
    auto& manager = platform::SceneObject::create("Audio").addComponent<Orvel::AudioManager>(mixer, &host.transform());
    poolHost = &host;
    step();
    return manager;
  }

  /// The loudest sample of the next `frames` frames of the mix (mono).
  float loudness(int frames = 100) {
    std::vector<float> out(static_cast<std::size_t>(frames), 0.0f);
    audio.render(out.data(), frames, 1, kRate);
    float peak = 0.0f;
    for (float sample : out) peak = std::max(peak, std::fabs(sample));
    return peak;
  }

  int pooledSourceCount() const { return static_cast<int>(poolHost->getComponents<platform::AudioSource>().size()); }

  platform::AudioSystem& audio = engine.addModule(std::make_unique<platform::AudioSystem>());
  std::shared_ptr<platform::AudioMixer> mixer = std::make_shared<platform::AudioMixer>("GameMixer");
  platform::SceneObject* poolHost = nullptr;
};

/// Linear gain of the master level the manager sets at start.
inline float masterGain() { return platform::AudioMixerGroup::decibelsToVolume(Orvel::AudioManager::kMasterVolumeDecibels); }

}  // namespace audio_world
