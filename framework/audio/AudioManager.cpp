/*
 * Keeps a record, an asset and source pair, for the sounds it starts, and lends sources from a
 * pool, while the asset itself decides what is heard. Playing adds the record and then calls the
 * asset's playInternal(). Stopping leaves the record in place; update() sweeps it once the source
 * is silent and takes a lent source back. A pooled source moves between the lent and the available
 * list. Assets are reached through the records when a source changes hands, so asset links must be
 * cleared before the records are erased.
 */
#include "framework/audio/AudioManager.h"

#include <algorithm>
#include <utility>

#include "framework/audio/IAudioInternal.h"
#include "framework/core/EventHandler.h"
#include "framework/core/OrvelConstants.h"
#include "framework/core/OrvelExtensions.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {
namespace {

using platform::AudioSource;
using platform::Ref;

// Null both for a null asset and for one that does not implement IAudioInternal, so callers test
// the result. play() still records such an asset but starts nothing on it.
IAudioInternal* internalOf(AudioSO* audioSO) { return dynamic_cast<IAudioInternal*>(audioSO); }

void stopInternal(AudioSO* audioSO) {
  if (IAudioInternal* internal = internalOf(audioSO)) internal->stopInternal();
}

bool contains(const std::vector<Ref<AudioSource>>& sources, const AudioSource& source) {
  return std::any_of(sources.begin(), sources.end(), [&](const Ref<AudioSource>& s) { return s.get() == &source; });
}

// The remaining entries keep their order, which reclaimOldestSource() needs to find the oldest
// lent source at the front.
void erase(std::vector<Ref<AudioSource>>& sources, const AudioSource& source) {
  sources.erase(std::remove_if(sources.begin(), sources.end(), [&](const Ref<AudioSource>& s) { return s.get() == &source; }),
                sources.end());
}

}  // namespace

AudioManager::AudioManager(std::shared_ptr<platform::AudioMixer> mixer, platform::Transform* audioParent)
    : _mixer(std::move(mixer)), _audioParent(audioParent) {}

// Lifecycle ---------------------------------------------------------------------------------------

void AudioManager::awake() {
  // Replaces the singleton base's creation step on purpose: the manager is found on first use.
  _playingAudioElements.clear();
  _availableAudioSources.clear();
  _inUseAudioSources.clear();
  const std::vector<platform::AudioMixerGroup*> groups =
      _mixer ? _mixer->findMatchingGroups(platform::AudioMixer::kMasterGroupName) : std::vector<platform::AudioMixerGroup*>{};
  // Without the group the manager still runs; _masterGroup stays unset and pooled sources created
  // later are given a null output group.
  if (groups.empty()) {
    platform::Log::info("[AudioManager::Awake] could not found 'Master' group in audio mixer!");
    return;
  }
  _masterGroup = groups.front();
}

void AudioManager::start() {
  if (_mixer && !_mixer->setFloat(ExposedVolumeParam, kMasterVolumeDecibels)) {
    platform::Log::warning("[AudioManager::Start] the audio mixer exposes no '{0}'", ExposedVolumeParam);
  }
  // The master level is above unity gain: the limiter keeps the loud mix from clipping.
  if (platform::AudioSystem* system = platform::AudioSystem::current()) {
    system->setOutputLimiter(platform::AudioLimiter());
  }
}

void AudioManager::onEnable() {
  OrvelExtensions::addListener(*this, OrvelConstants::Events::SETTINGS_SOUND_STATE_CHANED,
                               EventHandler<bool>::bind(this, &AudioManager::onSoundStateChange));
}

void AudioManager::onDisable() {
  stopAllAudio();
  OrvelExtensions::removeListener(*this, OrvelConstants::Events::SETTINGS_SOUND_STATE_CHANED,
                                  EventHandler<bool>::bind(this, &AudioManager::onSoundStateChange));
}

void AudioManager::update() {
  // Collected first: returning a source changes the lists being walked.
  std::vector<AudioElement> finished;
  for (const AudioElement& element : _playingAudioElements) {
    const AudioSource* source = element.audioSource.get();
    // A sound this manager holds for the application is paused, not ended; one its caller
    // paused has ended as far as the manager knows.
    if (!source || !(source->isPlaying() || contains(_heldForApplication, *source))) finished.push_back(element);
  }
  for (const AudioElement& element : finished) {
    // Two records can share a source, for instance when it is stopped and lent again before this
    // sweep. The first returns it; the second finds it no longer lent, so it does not enter the
    // available stack twice. The return comes before the record is removed because unlinkAssets()
    // finds the asset through that record.
    if (AudioSource* source = element.audioSource.get(); source && hasInternalAudioSource(*source)) {
      returnPoolAudioSource(*source);
    }
    removeAudioElement(element);
  }
}

void AudioManager::onApplicationPause(bool paused) {
  _applicationPaused = paused;
  // Pause and focus are tracked apart and sound resumes only when both allow it: after a pause and
  // a focus loss, onApplicationPause(false) alone still passes true here.
  holdForApplication(_applicationPaused || _applicationUnfocused);
}

void AudioManager::onApplicationFocus(bool focused) {
  _applicationUnfocused = !focused;
  holdForApplication(_applicationPaused || _applicationUnfocused);
}

void AudioManager::holdForApplication(bool hold) {
  if (hold) {
    for (const AudioElement& element : _playingAudioElements) {
      AudioSource* source = element.audioSource.get();
      // Only sources playing now are held, so one its caller had paused is not resumed on release.
      // The list check keeps a repeated hold from adding a source twice.
      if (source && source->isPlaying() && !contains(_heldForApplication, *source)) {
        source->pause();
        _heldForApplication.emplace_back(source);
      }
    }
    return;
  }
  for (const Ref<AudioSource>& held : _heldForApplication) {
    if (AudioSource* source = held.get()) source->unPause();
  }
  _heldForApplication.clear();
}

// Playing -----------------------------------------------------------------------------------------

void AudioManager::play(AudioSO& audioSO, AudioSource& audioSource) {
  if (!_soundOn) return;
  // Replaying the same pair reuses its record; a second one would describe the same sound twice.
  if (!hasAudioElement(audioSO, audioSource)) addAudioElement(AudioElement(&audioSO, &audioSource));
  if (IAudioInternal* internal = internalOf(&audioSO)) internal->playInternal(audioSource);
}

void AudioManager::stop(AudioSO& audioSO, AudioSource& audioSource) {
  if (hasAudioElement(audioSO, audioSource)) {
    const AudioElement element = bringAudioElement(audioSO, audioSource);
    stopInternal(element.audioSO.get());
  }
  if (hasInternalAudioSource(audioSource)) returnPoolAudioSource(audioSource);
}

void AudioManager::play(AudioSO& audioSO, bool mode3D) {
  if (!_soundOn) return;
  // Each call takes a source of its own, so plays of one asset can overlap. The asset then points
  // at the newest source, and stop(asset) and isPlaying(asset) no longer see the earlier ones.
  AudioSource* source = generateAudioSourceIfNeeded(&audioSO);
  if (!source) return;
  source->setSpatialBlend(mode3D ? 1.0f : 0.0f);
  audioSO.setSource(source);
  addAudioElement(AudioElement(&audioSO, source));
  if (IAudioInternal* internal = internalOf(&audioSO)) internal->playInternal(*source);
}

void AudioManager::stop(AudioSO& audioSO) {
  AudioSource* source = audioSO.source();
  if (!source) return;
  // stopInternal() is given no source, so the asset's link is cleared only after the call.
  stopInternal(&audioSO);
  audioSO.setSource(nullptr);
  if (hasInternalAudioSource(*source)) returnPoolAudioSource(*source);
}

bool AudioManager::isPlaying(const AudioSO& audioSO) const {
  const AudioSource* source = audioSO.source();
  return source && source->isPlaying();
}

// Tries the available stack first, then a new source, then one taken from an older sound. A source
// borrowed directly and never passed to play() has no record, so update() does not take it back;
// stop() with that source does.
AudioSource* AudioManager::generateAudioSourceIfNeeded(const AudioSO* audioSO) {
  (void)audioSO;
  AudioSource* source = nullptr;
  while (!source && !_availableAudioSources.empty()) {
    source = _availableAudioSources.back().get();  // a destroyed source is dropped
    _availableAudioSources.pop_back();
  }
  if (!source) {
    // A lent source destroyed by someone else no longer counts towards the cap.
    _inUseAudioSources.erase(std::remove_if(_inUseAudioSources.begin(), _inUseAudioSources.end(),
                                            [](const Ref<AudioSource>& s) { return !s; }),
                             _inUseAudioSources.end());
    // The available stack is empty here, so the lent count is the whole pool. With 15 lent a
    // sixteenth source is created; with 16 one must be reclaimed.
    if (static_cast<int>(_inUseAudioSources.size()) >= kMaxPooledSources) {
      source = reclaimOldestSource();
      if (!source) {
        platform::Log::warning("[AudioManager::generateAudioSourceIfNeeded] all {0} pooled sources play loops; sound dropped",
                               kMaxPooledSources);
        return nullptr;
      }
    } else {
      platform::SceneObject& host = _audioParent ? _audioParent->sceneObject() : sceneObject();
      source = &host.addComponent<AudioSource>();
      source->setOutputGroup(_masterGroup.get());
      source->setPlayOnAwake(false);
    }
  }
  // A reclaimed source is still listed at its old place. Moving it to the back marks it as the
  // newest: lent a, b, c becomes b, c, a, and the next reclaim looks at b first.
  erase(_inUseAudioSources, *source);
  _inUseAudioSources.emplace_back(source);
  return source;
}

AudioSource* AudioManager::reclaimOldestSource() {
  for (const Ref<AudioSource>& lent : _inUseAudioSources) {
    AudioSource* source = lent.get();
    if (!source || source->loop()) continue;
    // Must precede the erase below, since unlinkAssets() walks the records to find the assets
    // pointing at this source.
    unlinkAssets(*source);
    _playingAudioElements.erase(std::remove_if(_playingAudioElements.begin(), _playingAudioElements.end(),
                                               [&](const AudioElement& e) { return e.audioSource.get() == source; }),
                                _playingAudioElements.end());
    source->stop();
    return source;
  }
  return nullptr;
}

// Sound switch ------------------------------------------------------------------------------------

void AudioManager::setSoundOn(bool soundOn) {
  _soundOn = soundOn;
  if (!soundOn) stopAllAudio();
}

void AudioManager::onSoundStateChange(platform::Object* sender, Event<bool>& eventData) {
  (void)sender;
  setSoundOn(eventData.data);
}

// The records themselves stay; a later update() drops them once their sources are silent.
void AudioManager::stopAllAudio() {
  for (const AudioElement& element : std::vector<AudioElement>(_playingAudioElements)) {
    stopInternal(element.audioSO.get());
    AudioSource* source = element.audioSource.get();
    if (!source) continue;
    // The asset stops only its latest play; an earlier play of it must be stopped here.
    source->stop();
    if (hasInternalAudioSource(*source)) returnPoolAudioSource(*source);
  }
  // A lent source whose element was already swept away or replaced is still lent: stop it too.
  for (const Ref<AudioSource>& lent : std::vector<Ref<AudioSource>>(_inUseAudioSources)) {
    // The loop walks a copy because returnPoolAudioSource() erases from the lent list.
    if (AudioSource* source = lent.get()) {
      source->stop();
      returnPoolAudioSource(*source);
    }
  }
  // Otherwise the end of an application pause would call unPause() on sources that were stopped
  // here.
  _heldForApplication.clear();
}

// Records -----------------------------------------------------------------------------------------

void AudioManager::addAudioElement(const AudioElement& element) { _playingAudioElements.push_back(element); }

void AudioManager::removeAudioElement(const AudioElement& element) {
  auto found = std::find(_playingAudioElements.begin(), _playingAudioElements.end(), element);
  if (found != _playingAudioElements.end()) _playingAudioElements.erase(found);
}

// With no match the result is an empty element; hasAudioElement() reads its null asset as "not
// found", which is unambiguous because a match has the address of a real asset.
AudioElement AudioManager::bringAudioElement(const AudioSO& audioSO, const AudioSource& audioSource) const {
  for (const AudioElement& element : _playingAudioElements) {
    if (element.audioSO.get() == &audioSO && element.audioSource.get() == &audioSource) return element;
  }
  return AudioElement();
}

bool AudioManager::hasAudioElement(const AudioSO& audioSO, const AudioSource& audioSource) const {
  return bringAudioElement(audioSO, audioSource).audioSO.get() != nullptr;
}

bool AudioManager::hasInternalAudioSource(const AudioSource& source) const { return contains(_inUseAudioSources, source); }

// The source must be lent, or a caller's own source would join the pool or a pooled one be stacked
// twice. It is not stopped here. The last source returned is the first lent again.
void AudioManager::returnPoolAudioSource(AudioSource& source) {
  erase(_inUseAudioSources, source);
  unlinkAssets(source);
  _availableAudioSources.emplace_back(&source);
}

void AudioManager::unlinkAssets(const AudioSource& source) {
  for (const AudioElement& element : _playingAudioElements) {
    AudioSO* asset = element.audioSO.get();
    // An asset that has moved on keeps its link: if it played on a and then on b, returning a
    // leaves it pointing at b.
    if (asset && asset->source() == &source) asset->setSource(nullptr);
  }
}

}  // namespace Orvel
