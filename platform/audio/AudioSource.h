#pragma once
// Plays a clip from a scene object: volume, pitch, loop, 2D/3D blend and an output group of a
// mixer. Playback state lives here, on the main thread: the AudioSystem advances `time` by the
// real (unscaled) frame time times the pitch once per frame, ends sounds that do not loop and
// wraps those that do, so playback is the same headless as with a device.
//
// A source plays only while it is enabled on an active object. Disabling it, deactivating its
// object or destroying it stops the sound; with `playOnAwake` it starts again each time it is
// enabled, which is what a pooled effect that is switched off and on again expects.
//
//   Clip and mixing      clip, volume, pitch, loop, mute, spatialBlend, outputGroup, distances
//   Playback             play, stop, pause, unPause, isPlaying, time

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSource : public Component {
 public:
  static constexpr float kMinimumPitch = 0.01f;
  static constexpr float kMaximumPitch = 10.0f;

  AudioSource() = default;
  /// With a clip, so that `playOnAwake` has something to play when the component is added.
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
  ~AudioSource() override;

  // Clip and mixing ----------------------------------------------------------------------------

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  /// A different clip stops what is playing, as it no longer fits the place reached.
  void setClip(std::shared_ptr<const AudioClip> clip);

  float volume() const { return volume_; }
  /// Clamped to 0..1; a value that is not a number is refused (logged).
  void setVolume(float volume);
  float pitch() const { return pitch_; }
  /// Clamped to kMinimumPitch..kMaximumPitch: a zero or negative pitch would freeze or reverse
  /// playback. A value that is not a number is refused (logged).
  void setPitch(float pitch);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  /// A muted source keeps playing and advancing, unheard.
  bool mute() const { return mute_; }
  void setMute(bool mute) { mute_ = mute; }

  /// 0 is heard the same everywhere (2D); 1 is heard from the transform's position, quieter with
  /// distance from the listener and panned to its side (3D); values between blend the two.
  float spatialBlend() const { return spatialBlend_; }
  /// Clamped to 0..1.
  void setSpatialBlend(float blend);
  /// In world units: 3D sound is at full volume up to `minDistance`, falls as minDistance / d
  /// beyond it, and stays at its value at `maxDistance` farther away.
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  /// A minimum below 0.01 becomes 0.01; a maximum below the minimum becomes the minimum.
  void setDistances(float minDistance, float maxDistance);

  /// Null: the sound goes to the output unscaled by any mixer.
  AudioMixerGroup* outputGroup() const { return outputGroup_.get(); }
  void setOutputGroup(AudioMixerGroup* group) { outputGroup_ = Ref<AudioMixerGroup>(group); }

  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Playback -----------------------------------------------------------------------------------

  /// Starts the clip from the beginning, or from `time` when it was set while stopped; resumes a
  /// paused sound where it was; restarts a playing one. Without a clip nothing plays. A disabled
  /// source or one on an inactive object refuses with a warning.
  void play();
  /// Ends the sound and rewinds to the start.
  void stop();
  /// Holds the sound where it is; `isPlaying` reads false until it resumes.
  void pause();
  /// Resumes a paused sound; does nothing otherwise.
  void unPause();
  /// True from `play` (with a clip) until it is stopped, paused or, when not looping, ends.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }

  /// Seconds into the clip.
  double time() const { return time_; }
  /// Moves playback, playing or not. Clamped to the clip's length; a looping source wraps. Refused
  /// (logged) without a clip.
  void setTime(double seconds);

  /// Bumped by every start, restart and seek, for renderers that follow a voice (AudioVoice).
  std::uint32_t generation() const { return generation_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;

  enum class State { Stopped, Playing, Paused };

  /// Called by the AudioSystem after the late update of frame `frame`.
  void advance(double seconds, long long frame);
  void startFrom(double seconds);

  std::shared_ptr<const AudioClip> clip_;
  Ref<AudioMixerGroup> outputGroup_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  State state_ = State::Stopped;
  double time_ = 0.0;
  // A sound started during a frame is heard from the end of that frame on, so it advances from
  // the next frame: a one-frame sound started in `update` still plays for a frame.
  long long startFrame_ = -1;
  std::uint32_t generation_ = 0;
};

}  // namespace platform
