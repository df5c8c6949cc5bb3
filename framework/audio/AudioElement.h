#pragma once
// One sound the audio manager started: which asset, on which source. A value, compared by the
// identity of both.

#include <string>

#include "framework/audio/AudioSO.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace Orvel {

struct AudioElement {
  AudioElement() = default;
  AudioElement(AudioSO* asset, platform::AudioSource* source) : audioSource(source), audioSO(asset) {}

  platform::Ref<platform::AudioSource> audioSource;
  platform::Ref<AudioSO> audioSO;

  bool operator==(const AudioElement& other) const {
    return audioSource.get() == other.audioSource.get() && audioSO.get() == other.audioSO.get();
  }
  /// "AudioSO: 'RocketLoop', AudioSource: 'RocketLoop'": the asset, then the source's clip.
  std::string toString() const {
    const std::string asset = audioSO ? audioSO->name() : std::string("null");
    const platform::AudioSource* source = audioSource.get();
    const std::string clip = source && source->clip() ? source->clip()->name() : std::string("null");
    return "AudioSO: '" + asset + "', AudioSource: '" + clip + "'";
  }
};

}  // namespace Orvel
