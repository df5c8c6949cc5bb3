/*
 * Tracks playback as a state, a time in seconds and a generation counter, without touching
 * samples. Starting, stopping and seeking bump the generation, which makes a renderer give up the
 * place it had reached; pausing, resuming and the frame step leave it alone. Enabling registers
 * the source with the running AudioSystem, whose frame step then advances it, and disabling stops
 * and unregisters it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

long long currentFrame() { return Engine::current().time().frameCount; }

/// False, with an error naming the setter, for a value that is not a number.
bool isNumber(double value, const char* setter, const AudioSource& source) {
  if (!std::isnan(value)) return true;
  Log::error("[AudioSource::{0}] '{1}' needs a number; the value is left as it was", setter, source.name());
  return false;
}

}  // namespace

AudioSource::~AudioSource() = default;

// Clip and mixing ------------------------------------------------------------------------------

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves a playing sound undisturbed.
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  if (isNumber(volume, "setVolume", *this)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
  if (isNumber(pitch, "setPitch", *this)) pitch_ = std::clamp(pitch, kMinimumPitch, kMaximumPitch);
}

void AudioSource::setSpatialBlend(float blend) {
  if (isNumber(blend, "setSpatialBlend", *this)) spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
  if (!isNumber(minDistance, "setDistances", *this) || !isNumber(maxDistance, "setDistances", *this)) return;
  // The minimum is settled first because the maximum is compared with the stored result: (0, 0)
  // gives 0.01 for both.
  minDistance_ = std::max(minDistance, 0.01f);
  maxDistance_ = std::max(maxDistance, minDistance_);
}

// Playback ---------------------------------------------------------------------------------------

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    Log::warning("[AudioSource::play] '{0}' cannot play while it is disabled or its object is inactive", name());
    return;
  }
  if (!clip_) return;
  if (AudioSystem* audio = AudioSystem::current()) {
    audio->addSource(*this);  // in case the system came after this source was enabled
  } else {
    Log::warning("[AudioSource::play] No AudioSystem is running, so '{0}' will never advance or end", name());
  }
  if (state_ == State::Paused) {
    state_ = State::Playing;
    // Marks the resume as a start, so the current frame's time is not counted.
    startFrame_ = currentFrame();
    return;
  }
  // When stopped, time_ is 0 unless setTime moved it, so a seek made before play is honoured.
  startFrom(state_ == State::Playing ? 0.0 : time_);
}

void AudioSource::stop() {
  state_ = State::Stopped;
  time_ = 0.0;
  ++generation_;
}

void AudioSource::pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  startFrame_ = currentFrame();
}

void AudioSource::setTime(double seconds) {
  if (!clip_) {
    Log::warning("[AudioSource::setTime] '{0}' has no clip to move in", name());
    return;
  }
  if (!isNumber(seconds, "setTime", *this)) return;
  const double length = clip_->lengthSeconds();
  seconds = std::max(0.0, seconds);
  // With a 10 second clip, 23 becomes 3 when looping; otherwise it becomes 10, and the next
  // advance that counts ends the sound.
  if (seconds >= length) seconds = loop_ ? std::fmod(seconds, length) : length;
  time_ = seconds;
  ++generation_;
}

void AudioSource::startFrom(double seconds) {
  state_ = State::Playing;
  time_ = seconds;
  startFrame_ = currentFrame();
  ++generation_;
}

void AudioSource::advance(double seconds, long long frame) {
  if (state_ != State::Playing || !clip_ || frame == startFrame_) return;
  // At pitch 2 a frame of 0.02 s moves the clip by 0.04 s.
  time_ += seconds * pitch_;
  const double length = clip_->lengthSeconds();
  if (time_ < length) return;
  if (loop_) {
    time_ = std::fmod(time_, length);
  } else {
    // A natural end needs no new generation: the source no longer counts as playing, so it drops
    // out of the next snapshot, and a later play bumps the counter.
    state_ = State::Stopped;
    time_ = 0.0;
  }
}

// Lifecycle --------------------------------------------------------------------------------------

void AudioSource::onEnable() {
  if (AudioSystem* audio = AudioSystem::current()) audio->addSource(*this);
  if (playOnAwake_) play();
}

void AudioSource::onDisable() {
  // Stopping also rewinds, so a source that is enabled again does not continue where it left off.
  stop();
  if (AudioSystem* audio = AudioSystem::current()) audio->removeSource(*this);
}

}  // namespace platform
