#pragma once
// Plays, stops and queries sound effects by a value of the game's own effect enum, without
// holding assets: a persistent singleton whose authored list maps values to assets, and whose
// static operations forward to the audio manager's pooled play and by-asset stop.
//
//   class AudioPlayer : public Orvel::BaseAudioPlayer<AudioFX> { using BaseAudioPlayer::BaseAudioPlayer; };
//   AudioPlayer::PlaySFX(AudioFX::Explode);
//
// The first entry with a value wins; later duplicates are never used. A value is named in logs
// through `toLogText(TAudioType)`, found next to the enum.

#include <string>
#include <utility>
#include <vector>

#include "framework/audio/AudioData.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioSO.h"
#include "framework/core/SingletonDontDestroy.h"
#include "platform/log/Log.h"

namespace Orvel {

template <typename TAudioType>
class BaseAudioPlayer : public SingletonDontDestroy<BaseAudioPlayer<TAudioType>> {
 public:
  explicit BaseAudioPlayer(std::vector<AudioData<TAudioType>> audioList = {}) : _audioList(std::move(audioList)) {}

  // Static operations: nothing, false or null without a player ------------------------------------

  /// With `onlyOnce`, nothing while the effect is playing already.
  static void PlaySFX(TAudioType soundFX, bool mode3D = false, bool onlyOnce = false) {
    if (onlyOnce && IsPlaying(soundFX)) return;
    if (BaseAudioPlayer* player = BaseAudioPlayer::instance()) player->playSFX(soundFX, mode3D);
  }
  static void StopSFX(TAudioType soundFX) {
    if (BaseAudioPlayer* player = BaseAudioPlayer::instance()) player->stopSFX(soundFX);
  }
  static bool IsPlaying(TAudioType soundFX) {
    BaseAudioPlayer* player = BaseAudioPlayer::instance();
    return player && player->isPlaying(soundFX);
  }
  static AudioSO* BringAuidoSO(TAudioType soundFX) {
    BaseAudioPlayer* player = BaseAudioPlayer::instance();
    return player ? player->bringAudioSO(soundFX) : nullptr;
  }
  static void StopAllSFX() {
    if (BaseAudioPlayer* player = BaseAudioPlayer::instance()) player->stopAllSFX();
  }

  // Instance operations -----------------------------------------------------------------------------

  void playSFX(TAudioType soundFX, bool mode3D = false) {
    if (AudioSO* asset = bringAudioSO(soundFX)) {
      if (AudioManager* audio = AudioManager::instance()) audio->play(*asset, mode3D);
      return;
    }
    platform::Log::info("[AudioPlayer::playerSFX] Could not found SFX: '{0}'", soundFX);
  }
  void stopSFX(TAudioType soundFX) {
    AudioSO* asset = bringAudioSO(soundFX);
    if (!asset) return;
    if (AudioManager* audio = AudioManager::instance()) audio->stop(*asset);
  }
  bool isPlaying(TAudioType soundFX) const {
    const AudioSO* asset = bringAudioSO(soundFX);
    if (!asset) return false;
    AudioManager* audio = AudioManager::instance();
    return audio && audio->isPlaying(*asset);
  }
  AudioSO* bringAudioSO(TAudioType soundFX) const {
    for (const AudioData<TAudioType>& entry : _audioList) {
      if (entry.soundFX == soundFX) return entry.audio.get();
    }
    return nullptr;
  }
  void stopAllSFX() {
    for (const AudioData<TAudioType>& entry : _audioList) {
      if (!entry.audio) continue;
      if (AudioManager* audio = AudioManager::instance()) audio->stop(*entry.audio);
    }
  }

  const std::vector<AudioData<TAudioType>>& audioList() const { return _audioList; }

 protected:
  void awake() override { this->awakeSingleton(); }

 private:
  std::vector<AudioData<TAudioType>> _audioList;
};

}  // namespace Orvel
