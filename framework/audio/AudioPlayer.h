#pragma once
// The game's sound-effect player over AudioFX; it adds nothing to the framework's player.
//
//   AudioPlayer::PlaySFX(AudioFX::PipePlug);

#include <utility>
#include <vector>

#include "framework/audio/AudioFX.h"
#include "framework/audio/BaseAudioPlayer.h"

class AudioPlayer : public Orvel::BaseAudioPlayer<AudioFX> {
 public:
  explicit AudioPlayer(std::vector<Orvel::AudioData<AudioFX>> audioList = {})
      : BaseAudioPlayer(std::move(audioList)) {}
};
