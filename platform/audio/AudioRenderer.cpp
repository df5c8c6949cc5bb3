/*
 * Turns voices into one block of interleaved samples. `adopt` replaces the voice list but carries
 * over the place of voices that go on; `render` adds each voice into a zeroed buffer, runs the
 * limiter over the sum and clamps the result. Both work on `voices_` without a lock, so the two
 * must not run at the same time. Places are counted in clip frames and move forward inside
 * `render`.
 */
#include "platform/audio/AudioRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

/// The signal of `channel` at `index + fraction`; `next` is the frame after `index`, or -1 for the
/// silence after the end of a clip that does not loop.
float interpolate(const AudioClip& clip, int index, int next, float fraction, int channel) {
  const float from = clip.sample(index, channel);
  const float to = next >= 0 ? clip.sample(next, channel) : 0.0f;
  return from + (to - from) * fraction;
}

bool sameSettings(const AudioLimiter& a, const AudioLimiter& b) {
  return a.ceiling() == b.ceiling() && a.releaseSeconds() == b.releaseSeconds();
}

void mixVoice(AudioVoice& voice, float* out, int frames, int channels, int sampleRate) {
  if (voice.finished || !voice.clip) return;
  const AudioClip& clip = *voice.clip;
  const int count = clip.frameCount();
  const double end = count;
  // Voices may come from anywhere: a negative speed or place must not index before the clip.
  const double step = std::max(0.0, static_cast<double>(clip.sampleRate()) / sampleRate * voice.pitch);
  // A place that is not a number also becomes 0 here, because the comparison is false.
  double position = voice.position >= 0.0 ? voice.position : 0.0;

  for (int frame = 0; frame < frames; ++frame) {
    if (position >= end) {
      if (!voice.loop) break;
      // Keeps the overshoot: in a clip of 100 frames, place 100.5 goes on at 0.5.
      position = std::fmod(position, end);
    }
    const int index = static_cast<int>(position);
    // A looping clip blends its last frame into its first, so the seam has no jump.
    const int next = index + 1 < count ? index + 1 : (voice.loop ? 0 : -1);
    const float fraction = static_cast<float>(position - index);
    const float left = interpolate(clip, index, next, fraction, 0) * voice.leftGain;
    // In a mono clip the last channel is channel 0 again, so both sides hear the same signal.
    const float right = interpolate(clip, index, next, fraction, clip.channels() - 1) * voice.rightGain;
    float* target = out + static_cast<std::ptrdiff_t>(frame) * channels;
    if (channels == 1) {
      target[0] += 0.5f * (left + right);
    } else {
      target[0] += left;
      target[1] += right;
    }
    position += step;
  }
  voice.position = position;
  if (!voice.loop && position >= end) voice.finished = true;
}

}  // namespace

void AudioRenderer::setLimiter(std::optional<AudioLimiter> limiter) {
  if (limiter && limiter_ && sameSettings(*limiter, *limiter_)) return;
  limiter_ = limiter;
}

void AudioRenderer::adopt(const std::vector<AudioVoice>& snapshot) {
  adopted_.clear();
  for (const AudioVoice& voice : snapshot) {
    adopted_.push_back(voice);
    for (const AudioVoice& playing : voices_) {
      // A place counts frames of one particular clip, so it is carried over only while the clip is
      // the same object.
      if (playing.sourceId == voice.sourceId && playing.generation == voice.generation && playing.clip == voice.clip) {
        adopted_.back().position = playing.position;
        adopted_.back().finished = playing.finished;
        break;
      }
    }
  }
  // Swapping keeps both buffers' capacity, so a running device stops allocating here.
  voices_.swap(adopted_);
}

void AudioRenderer::render(float* out, int frames, int channels, int sampleRate) {
  if (frames < 0) throw std::invalid_argument("AudioRenderer::render: a negative number of frames");
  if (channels < 1 || sampleRate < 1) {
    throw std::invalid_argument("AudioRenderer::render: at least one channel and a positive sample rate are needed");
  }
  // Tested before the buffer, so a null buffer is accepted when no frames are asked for.
  if (frames == 0) return;
  if (!out) throw std::invalid_argument("AudioRenderer::render: no output buffer");

  float* const outEnd = out + static_cast<std::ptrdiff_t>(frames) * channels;
  std::fill(out, outEnd, 0.0f);
  for (AudioVoice& voice : voices_) mixVoice(voice, out, frames, channels, sampleRate);
  if (limiter_) limiter_->process(out, frames, channels, sampleRate);
  for (float* sample = out; sample != outEnd; ++sample) *sample = std::clamp(*sample, -1.0f, 1.0f);
}

}  // namespace platform
