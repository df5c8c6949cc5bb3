#pragma once
// A bus of an AudioMixer: sources that output to it are scaled by its volume and by the volumes
// of the groups above it, up to the mixer's master group. Groups are made by their mixer and live
// as long as it does; sources keep a Ref, which reads as null once the mixer is gone.

#include <string>

#include "platform/core/Object.h"

namespace platform {

class AudioMixer;

class AudioMixerGroup final : public Object {
 public:
  /// Attenuation at or below this is silence.
  static constexpr float kSilenceDecibels = -80.0f;
  static constexpr float kMaximumDecibels = 20.0f;

  AudioMixer& mixer() const { return *mixer_; }
  /// Null for the master group.
  AudioMixerGroup* parent() const { return parent_; }
  /// Names from the master group down, separated by '/': "Master/SFX/Rocket".
  std::string path() const;

  /// Volume in decibels: 0 passes the sound unchanged, -6.02 halves it.
  float volumeDecibels() const { return volumeDecibels_; }
  /// Clamped to kSilenceDecibels .. kMaximumDecibels; a value that is not a number is refused
  /// (logged).
  void setVolumeDecibels(float decibels);
  /// Linear gain of this group alone: 10^(dB / 20), exactly 0 at kSilenceDecibels.
  float volume() const;
  /// Linear gain of this group and every group above it.
  float effectiveVolume() const;

  static float decibelsToVolume(float decibels);

 private:
  friend class AudioMixer;

  AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name);

  AudioMixer* mixer_;
  AudioMixerGroup* parent_;
  float volumeDecibels_ = 0.0f;
};

}  // namespace platform
