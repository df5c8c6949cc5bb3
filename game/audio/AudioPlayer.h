#pragma once
// The game's sound-effect player over AudioFX; it adds nothing to the framework's player but the
// authored list of which asset each effect plays (data/sounds/Sounds.json).
//
//   AudioPlayer::PlaySFX(AudioFX::PipePlug);

#include <utility>
#include <vector>

#include "framework/audio/BaseAudioPlayer.h"
#include "game/audio/AudioFX.h"

namespace platform {
class TextAssets;
}

class AudioPlayer : public Orvel::BaseAudioPlayer<AudioFX> {
 public:
  explicit AudioPlayer(std::vector<Orvel::AudioData<AudioFX>> audioList = {})
      : BaseAudioPlayer(std::move(audioList)) {}

  /// The authored list under `assets`; unusable entries are logged and left out.
  static std::vector<Orvel::AudioData<AudioFX>> authoredList(const platform::TextAssets& assets);
  /// The authored list from the assets folder the process's environment names.
  static std::vector<Orvel::AudioData<AudioFX>> authoredList();
};
