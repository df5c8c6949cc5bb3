/*
 * Turns the authored clip, pitch and volume choices into settings on an audio source. A play runs
 * in two halves: play remembers the source and hands the asset to the audio manager, then
 * playInternal or playBatchInternal picks a clip, sets pitch, loop and volume, and starts the
 * source. The remembered source is what stop, stopInternal, pitch and setPitch act on. Clips and
 * batch keep separate positions, while both kinds of play share one pitch step and one random
 * generator.
 */
#include "framework/audio/BasicAudioSO.h"

#include <algorithm>
#include <utility>

#include "framework/audio/AudioManager.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace Orvel {
namespace {

AudioManager* manager() { return AudioManager::instance(); }

}  // namespace

BasicAudioSO::BasicAudioSO(std::string name) : BasicAudioSO(std::move(name), Setup()) {}

BasicAudioSO::BasicAudioSO(std::string name, Setup setup)
    : AudioSO(std::move(name)),
      _clips(std::move(setup.clips)),
      _batch(std::move(setup.batch)),
      _requiredCountForBatch(setup.requiredCountForBatch),
      _volume(setup.volume),
      _batchVolume(setup.batchVolume),
      _pitch(setup.pitch),
      _pitchStepCount(setup.pitchStepCount),
      _randomClipPlay(setup.randomClipPlay),
      _randomPitch(setup.randomPitch),
      _usePitch(setup.usePitch),
      _loop(setup.loop) {
  // The stepped pitch divides by the count.
  if (_pitchStepCount < 1) {
    platform::Log::warning("[BasicAudioSO] '{0}': pitch step count {1} is below 1; 1 is used", this->name(), _pitchStepCount);
    // nextPitch also takes a remainder by the count, which is undefined for 0.
    _pitchStepCount = 1;
  }
}

// Playing -------------------------------------------------------------------------------------------

void BasicAudioSO::play(platform::AudioSource* source) {
  if (!source) {
    platform::Log::error("[BasicAudioSO::play] Source is null!");
    return;
  }
  // Stored before the manager is asked, because playInternal does not store it and stopInternal
  // depends on it.
  _source = source;
  if (AudioManager* audio = manager()) audio->play(*this, *source);
}

void BasicAudioSO::stop() {
  AudioManager* audio = manager();
  if (!audio) return;
  if (platform::AudioSource* source = _source.get()) {
    audio->stop(*this, *source);
  } else {
    audio->stop(*this);
  }
}

// Restarts the clip turns and the pitch steps; the random generator is not reset, so random draws
// carry on.
void BasicAudioSO::resetIndexes() {
  _clipPlayIndex = 0;
  _batchPlayIndex = 0;
  _pitchStep = 0;
}

// Settings ------------------------------------------------------------------------------------------

float BasicAudioSO::pitch() {
  platform::AudioSource* source = _source.get();
  if (!source) return _pitch.minValue;
  source->setPitch(_pitch.minValue);
  return source->pitch();
}

// Overwrites the authored range, so later stepped plays run from `pitch` to `pitch` and stay on
// it.
void BasicAudioSO::setPitch(float pitch) {
  _pitch.minValue = pitch;
  _pitch.maxValue = pitch;
  if (platform::AudioSource* source = _source.get()) source->setPitch(pitch);
}

// Test hooks ----------------------------------------------------------------------------------------

void BasicAudioSO::testPlay(platform::AudioSource& source) {
  _source = &source;
  playInternal(source);
}

void BasicAudioSO::testStop() { stopInternal(); }

void BasicAudioSO::testBatch(platform::AudioSource& source) { playBatchInternal(source); }

// Internal ------------------------------------------------------------------------------------------

void BasicAudioSO::playInternal(platform::AudioSource& source) {
  if (_clips.empty()) {
    platform::Log::error("[BasicAudioSO::play(AudioSource)] No audio clip available.");
    return;
  }
  // Random draws in the order clip, pitch, volume.
  source.setClip(nextClip(_clips, _clipPlayIndex));
  source.setPitch(_pitch.minValue);
  if (_usePitch) source.setPitch(nextPitch());
  source.setLoop(_loop);
  source.setVolume(_volume.random(_random));
  if (!source.clip()) platform::Log::info("[BasicAudioSO::play(AudioSource)] Clip is null!");
  source.play();
}

void BasicAudioSO::stopInternal() {
  if (platform::AudioSource* source = _source.get()) source->stop();
}

void BasicAudioSO::playBatchInternal(platform::AudioSource& source) {
  if (_batch.empty()) {
    platform::Log::warning(
        "[BasicAudioSO::play(AudioSource)] No batch audio clip available. Fallback to play method.");
    // Goes through the manager again rather than straight to playInternal, and makes this source
    // the current one.
    play(&source);
    return;
  }
  source.setClip(nextClip(_batch, _batchPlayIndex));
  // A pooled source comes back with the last sound's loop and pitch: a batch clip plays once, at
  // the range's minimum unless the pitch varies.
  source.setPitch(_pitch.minValue);
  if (_usePitch) source.setPitch(nextPitch());
  source.setLoop(false);
  source.setVolume(_batchVolume.random(_random));
  source.play();
}

// Stepping starts at the minimum and ends one step short of the maximum: with a range of 1 to 2
// and 4 steps the plays get 1, 1.25, 1.5, 1.75, then 1 again.
float BasicAudioSO::nextPitch() {
  if (_randomPitch) return _pitch.random(_random);
  const float t = platform::Mathf::clamp01(static_cast<float>(_pitchStep) / static_cast<float>(_pitchStepCount));
  _pitchStep = (_pitchStep + 1) % _pitchStepCount;
  return platform::Mathf::lerp(_pitch.minValue, _pitch.maxValue, t);
}

// `clips` must not be empty: with size 0 the clamp bounds cross and the remainder divides by zero,
// so both callers check first. In turn, three clips give 0, 1, 2, 0.
const BasicAudioSO::Clip& BasicAudioSO::nextClip(const std::vector<Clip>& clips, int& index) {
  if (_randomClipPlay) {
    return clips[static_cast<std::size_t>(_random.range(0, static_cast<int>(clips.size())))];
  }
  index = std::clamp(index, 0, static_cast<int>(clips.size()) - 1);
  const Clip& clip = clips[static_cast<std::size_t>(index)];
  index = (index + 1) % static_cast<int>(clips.size());
  return clip;
}

}  // namespace Orvel
