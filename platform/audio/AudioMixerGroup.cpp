/*
 * Works out a group's linear gain on demand from its stored decibels and the parent chain, so a
 * change to one bus takes effect in the groups below it at their next query.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name)
    : Object(std::move(name)), mixer_(&mixer), parent_(parent) {}

std::string AudioMixerGroup::path() const { return parent_ ? parent_->path() + "/" + name() : name(); }

void AudioMixerGroup::setVolumeDecibels(float decibels) {
  // NaN compares false with both limits, so the clamp below would store it.
  if (std::isnan(decibels)) {
    Log::error("[AudioMixerGroup::setVolumeDecibels] The volume of '{0}' must be a number", path());
    return;
  }
  volumeDecibels_ = std::clamp(decibels, kSilenceDecibels, kMaximumDecibels);
}

float AudioMixerGroup::volume() const { return decibelsToVolume(volumeDecibels_); }

float AudioMixerGroup::effectiveVolume() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* group = this; group; group = group->parent_) gain *= group->volume();
  return gain;
}

float AudioMixerGroup::decibelsToVolume(float decibels) {
  // Without this case -80 dB would give a gain of 0.0001 instead of 0.
  if (decibels <= kSilenceDecibels) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace platform
