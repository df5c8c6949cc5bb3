/*
 * Keeps the registered sources and listeners in order, moves the sources forward once a frame and
 * turns the playing ones into voices with their final gains. `afterLateUpdate` changes playback
 * state, while `captureVoices` and `render` read it, so a capture shows the state the last frame
 * step left. `frameEnd` works through the queue of clips to prepare, one a frame. The lists hold
 * Refs, so the walks skip entries whose object is gone.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Environment.h"

namespace platform {
namespace {

// The scan makes registering twice harmless, and adding at the end keeps the order of
// registration, which decides the order of voices and which listener hears.
template <typename T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& entry : list) {
    if (entry.get() == &item) return;
  }
  list.emplace_back(item);
}

// Sweeps out entries whose object is gone along with `item`.
template <typename T>
void removeItem(std::vector<Ref<T>>& list, T& item) {
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const Ref<T>& entry) { return !entry || entry.get() == &item; }),
      list.end());
}

/// Gain of 3D sound at `distance`: full up to the minimum distance, then minimum / distance, held
/// at its value beyond the maximum distance.
float distanceGain(float distance, float minDistance, float maxDistance) {
  if (distance <= minDistance) return 1.0f;
  // With distances 2 and 10, a source 4 away gets 2 / 4 = 0.5, and one 50 away gets 2 / 10 = 0.2.
  return minDistance / std::min(distance, maxDistance);
}

// The source must have a clip, since its sample rate is read here. Without a listener a 3D source
// is heard as a 2D one.
AudioVoice voiceOf(const AudioSource& source, const AudioListener* listener) {
  AudioVoice voice;
  voice.sourceId = source.instanceId();
  voice.generation = source.generation();
  voice.clip = source.clip();
  // Seconds to clip frames: 1.5 s at 44100 frames per second is frame 66150.
  voice.position = source.time() * source.clip()->sampleRate();
  voice.pitch = source.pitch();
  voice.loop = source.loop();

  float gain = source.mute() ? 0.0f : source.volume();
  if (const AudioMixerGroup* group = source.outputGroup()) gain *= group->effectiveVolume();
  float pan = 0.0f;  // -1 left, +1 right
  const float blend = source.spatialBlend();
  if (blend > 0.0f && listener) {
    const Transform& ear = listener->transform();
    const Vector3 offset = source.transform().position() - ear.position();
    const float distance = offset.magnitude();
    const float attenuation = distanceGain(distance, source.minDistance(), source.maxDistance());
    // A source at the listener's own place has no direction, so it stays centred instead of
    // dividing by zero.
    const float side = distance > 1e-6f ? ear.inverseTransformDirection(offset).x / distance : 0.0f;
    // Moves from 1 towards the attenuation by the blend: attenuation 0.5 at blend 0.5 gives 0.75.
    gain *= 1.0f + (attenuation - 1.0f) * blend;
    pan = side * blend;
  }
  // Balance rather than a constant-power law: a centred sound plays at full volume on both sides.
  voice.leftGain = gain * std::min(1.0f, 1.0f - pan);
  // At pan 0.5 the right side keeps the whole gain and the left drops to half of it.
  voice.rightGain = gain * std::min(1.0f, 1.0f + pan);
  return voice;
}

}  // namespace

AudioSystem::AudioSystem(AudioSystemOptions options)
    : clips_(options.assetsRoot.empty() ? TextAssets::rootFrom(Environment::process())
                                        : std::move(options.assetsRoot)) {
  if (!Engine::currentOrNull()) return;
  for (AudioListener* listener : findObjectsOfType<AudioListener>()) {
    if (listener->isActiveAndEnabled()) addListener(*listener);
  }
  for (AudioSource* source : findObjectsOfType<AudioSource>()) {
    if (source->isActiveAndEnabled()) addSource(*source);
  }
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->module<AudioSystem>() : nullptr;
}

void AudioSystem::prepareSoon(std::shared_ptr<const AudioClip> clip) {
  // New clips go in at the front and `frameEnd` takes from the back, so the clip queued first is
  // prepared first.
  if (clip && !clip->isPrepared()) toPrepare_.insert(toPrepare_.begin(), std::move(clip));
}

void AudioSystem::frameEnd() {
  if (!firstFrameDone_) {
    firstFrameDone_ = true;
    return;
  }
  while (!toPrepare_.empty()) {
    const std::shared_ptr<const AudioClip> clip = std::move(toPrepare_.back());
    toPrepare_.pop_back();
    // A clip that is ready already does not use up this frame's turn; the loop goes on to the
    // next.
    if (clip->isPrepared()) continue;  // played already
    clip->prepare();
    return;
  }
}

void AudioSystem::afterLateUpdate() {
  const FrameTime& time = Engine::current().time();
  // Advancing calls no outside code, so the list cannot change during the walk.
  for (const Ref<AudioSource>& source : sources_) {
    if (source) source->advance(time.unscaledDeltaTime, time.frameCount);
  }
  // Done after the walk, since erasing during it would invalidate the iteration.
  sources_.erase(
      std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& source) { return !source; }),
      sources_.end());
}

std::vector<AudioVoice> AudioSystem::captureVoices() const {
  const AudioListener* ear = listener();
  std::vector<AudioVoice> voices;
  for (const Ref<AudioSource>& handle : sources_) {
    const AudioSource* source = handle.get();
    if (source && source->isPlaying() && source->clip() && source->isActiveAndEnabled()) {
      source->clip()->prepare();  // here, not on the device's thread
      voices.push_back(voiceOf(*source, ear));
    }
  }
  return voices;
}

void AudioSystem::render(float* out, int frames, int channels, int sampleRate) const {
  // A fresh renderer has no places of its own, so each call starts from the sources' current times
  // and repeated calls do not move on.
  AudioRenderer renderer;
  renderer.setLimiter(outputLimiter_);
  renderer.adopt(captureVoices());
  renderer.render(out, frames, channels, sampleRate);
}

AudioListener* AudioSystem::listener() const {
  // The listener that registered first is heard; when it goes, the next in the list takes over.
  for (const Ref<AudioListener>& listener : listeners_) {
    if (listener) return listener.get();
  }
  return nullptr;
}

void AudioSystem::addSource(AudioSource& source) { addOnce(sources_, source); }
void AudioSystem::removeSource(AudioSource& source) { removeItem(sources_, source); }
void AudioSystem::addListener(AudioListener& listener) { addOnce(listeners_, listener); }
void AudioSystem::removeListener(AudioListener& listener) { removeItem(listeners_, listener); }

}  // namespace platform
