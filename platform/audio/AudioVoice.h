#pragma once
// One playing sound as the mixer hears it: what the main thread hands to the renderer. A voice
// carries everything rendering needs (the shared clip, its place, final gains), so a renderer on
// a device thread never touches sources, groups or the scene.

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform {

struct AudioVoice {
  /// Instance id of the source that plays it.
  int sourceId = 0;
  /// Changes whenever the source starts, restarts or seeks, so a renderer knows when to drop the
  /// place it reached on its own and take `position` instead.
  std::uint32_t generation = 0;
  std::shared_ptr<const AudioClip> clip;
  /// Playback place in clip frames (fractional between two frames).
  double position = 0.0;
  /// Playback speed: 2 plays twice as fast and an octave higher.
  float pitch = 1.0f;
  bool loop = false;
  /// Final gains of the left and right output: volume, groups, mute, distance and pan applied.
  float leftGain = 1.0f;
  float rightGain = 1.0f;
  /// Set by the renderer once a voice that does not loop played to its end.
  bool finished = false;
};

}  // namespace platform
