/*
 * Assembles the game's audio and haptic objects and answers the end of a level with a sound and a
 * vibration. `build` creates the mixer first, because the audio manager takes it on creation, then
 * puts the rig beside that manager. From then on the rig works by events: it listens while enabled
 * and passes each outcome to the sound player and the haptic manager.
 */
#include "game/content/AudioRig.h"

#include <memory>

#include "framework/audio/AudioManager.h"
#include "framework/audio/SoundSettings.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/haptics/HapticManager.h"
#include "framework/haptics/VibrationSettings.h"
#include "game/audio/AudioPlayer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

using Orvel::EventHandler;
using Orvel::HapticFeedbackType;
using Orvel::HapticManager;
using Orvel::OrvelExtensions;
using platform::SceneObject;

AudioRig& AudioRig::build(platform::Scene& scene) {
  auto mixer = std::make_shared<platform::AudioMixer>("GameMixer");
  // Exposed under the audio manager's own parameter name, so that both sides refer to the same
  // volume.
  mixer->exposeVolume(Orvel::AudioManager::ExposedVolumeParam, mixer->masterGroup());

  SceneObject& audio = SceneObject::create("Audio", scene);
  // A child of the audio object, so the pool shares its lifetime.
  SceneObject& pool = SceneObject::create("AudioSources", audio.transform());
  audio.addComponent<Orvel::AudioManager>(mixer, &pool.transform());
  AudioRig& rig = audio.addComponent<AudioRig>();

  // Objects of their own: a persistent singleton takes its whole object out of the scene.
  SceneObject::create("AudioPlayer", scene).addComponent<AudioPlayer>(AudioPlayer::authoredList());
  SceneObject::create("HapticManager", scene).addComponent<HapticManager>();
  return rig;
}

void AudioRig::playWarning() { AudioPlayer::PlaySFX(AudioFX::Warning); }

void AudioRig::onEnable() {
  OrvelExtensions::addListener(*this, Events::LEVEL_COMPLETED,
                               EventHandler<Events::Payload::LEVEL_COMPLETED>::bind(this, &AudioRig::onLevelCompleted));
  OrvelExtensions::addListener(*this, Events::LEVEL_FAILED,
                               EventHandler<Events::Payload::LEVEL_FAILED>::bind(this, &AudioRig::onLevelFailed));
}

// Mirrors `onEnable`: an event added there must be removed here with the same method, or the rig
// would still be called while disabled.
void AudioRig::onDisable() {
  OrvelExtensions::removeListener(*this, Events::LEVEL_COMPLETED,
                                  EventHandler<Events::Payload::LEVEL_COMPLETED>::bind(this, &AudioRig::onLevelCompleted));
  OrvelExtensions::removeListener(*this, Events::LEVEL_FAILED,
                                  EventHandler<Events::Payload::LEVEL_FAILED>::bind(this, &AudioRig::onLevelFailed));
}

// Stored choices are applied here and not in `build`, which only puts the objects together.
void AudioRig::start() {
  Orvel::SoundSettings::apply(*this);
  Orvel::VibrationSettings::apply();
}

void AudioRig::onLevelCompleted(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_COMPLETED>& event) {
  (void)sender;
  (void)event;
  AudioPlayer::PlaySFX(AudioFX::LevelComplete);
  HapticManager::Feedback(HapticFeedbackType::FeedbackSuccess);
}

void AudioRig::onLevelFailed(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_FAILED>& event) {
  (void)sender;
  (void)event;
  AudioPlayer::PlaySFX(AudioFX::LevelFailed);
  HapticManager::Feedback(HapticFeedbackType::FeedbackError);
}
