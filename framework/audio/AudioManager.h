#pragma once
// The single owner of sound playback in a scene. It plays sound assets on a source the caller
// owns or on one lent from its pool, keeps a record of every sound it started, takes pooled
// sources back when their sound ended, and honours one sound on/off switch.
//
//   auto& audio = host.addComponent<Orvel::AudioManager>(mixer, &host.transform());
//   audio.play(asset);          // pooled, 2D
//   audio.stop(asset);          // the asset's latest play
//
// The pool holds at most kMaxPooledSources; when all are lent, the oldest source that does not
// loop is taken from its sound. Pooled sources play through the mixer's "Master" group, whose
// exposed "MasterVolume" is set at start, with a limiter on the output so the loud master level
// does not clip. While the application is paused or out of focus every sound is held.
//
// A scene singleton that does not register itself at creation: `AudioManager::instance()` finds
// it in the loaded scenes on first use.
//
//   Playing        play, stop, isPlaying, generateAudioSourceIfNeeded
//   Sound switch   isSoundOn, setSoundOn
//   Inspection     playingAudioElements, pooled and lent sources

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/AudioElement.h"
#include "framework/audio/AudioSO.h"
#include "framework/core/BaseSingleton.h"
#include "framework/core/Event.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Orvel {

class AudioManager : public BaseSingleton<AudioManager> {
 public:
  static constexpr const char* ExposedVolumeParam = "MasterVolume";
  /// The master level set at start, in decibels.
  static constexpr float kMasterVolumeDecibels = 10.0f;
  static constexpr int kMaxPooledSources = 16;

  /// `mixer` and `audioParent` are the authored references; without a host the manager's own
  /// object hosts the pool.
  AudioManager(std::shared_ptr<platform::AudioMixer> mixer, platform::Transform* audioParent);

  // Playing --------------------------------------------------------------------------------------

  /// Plays on a source the caller owns.
  void play(AudioSO& audioSO, platform::AudioSource& audioSource);
  void stop(AudioSO& audioSO, platform::AudioSource& audioSource);
  /// Plays on a pooled source, heard from the pool's host when `mode3D`.
  void play(AudioSO& audioSO, bool mode3D = false);
  /// Stops the asset on its current source.
  void stop(AudioSO& audioSO);
  bool isPlaying(const AudioSO& audioSO) const;
  /// Lends a pooled source; null, with a warning, when all kMaxPooledSources loop.
  platform::AudioSource* generateAudioSourceIfNeeded(const AudioSO* audioSO = nullptr);

  // Sound switch ---------------------------------------------------------------------------------

  bool isSoundOn() const { return _soundOn; }
  /// Off stops every sound; on starts nothing again.
  void setSoundOn(bool soundOn);

  // Inspection -----------------------------------------------------------------------------------

  const std::vector<AudioElement>& playingAudioElements() const { return _playingAudioElements; }
  int availableSourceCount() const { return static_cast<int>(_availableAudioSources.size()); }
  int inUseSourceCount() const { return static_cast<int>(_inUseAudioSources.size()); }
  platform::AudioMixerGroup* masterGroup() const { return _masterGroup.get(); }

 protected:
  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;

 private:
  void addAudioElement(const AudioElement& element);
  void removeAudioElement(const AudioElement& element);
  void stopAllAudio();
  void onSoundStateChange(platform::Object* sender, Event<bool>& eventData);
  AudioElement bringAudioElement(const AudioSO& audioSO, const platform::AudioSource& audioSource) const;
  bool hasAudioElement(const AudioSO& audioSO, const platform::AudioSource& audioSource) const;
  bool hasInternalAudioSource(const platform::AudioSource& source) const;
  void returnPoolAudioSource(platform::AudioSource& source);
  /// Forgets `source` as the current source of every asset that still points at it, so a source
  /// lent again cannot be stopped or queried through an earlier sound's asset.
  void unlinkAssets(const platform::AudioSource& source);
  /// The oldest lent source that does not loop, taken from its sound; null when all loop.
  platform::AudioSource* reclaimOldestSource();
  void holdForApplication(bool hold);

  std::shared_ptr<platform::AudioMixer> _mixer;
  platform::Ref<platform::Transform> _audioParent;
  bool _soundOn = true;
  platform::Ref<platform::AudioMixerGroup> _masterGroup;
  std::vector<AudioElement> _playingAudioElements;
  std::vector<platform::Ref<platform::AudioSource>> _availableAudioSources;  // a stack: the back is the top
  std::vector<platform::Ref<platform::AudioSource>> _inUseAudioSources;      // in the order lent
  // Sources this manager paused because the application was paused or lost focus.
  std::vector<platform::Ref<platform::AudioSource>> _heldForApplication;
  bool _applicationPaused = false;
  bool _applicationUnfocused = false;
};

}  // namespace Orvel
