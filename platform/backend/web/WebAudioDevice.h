#pragma once
// Sound through Web Audio: the engine's mixer renders on the main thread once a frame and keeps a
// queue on the page a few device buffers ahead; a script processor node plays from that queue at
// the audio context's own rate. Browsers hold the context suspended until the page gets a
// gesture (the first tap starts the sound); until then nothing is mixed, so the first sounds
// heard are the current ones. A page without Web Audio plays silent.

#include <vector>

#include "platform/audio/AudioRenderer.h"

namespace platform {

class AudioSystem;

class WebAudioDevice {
 public:
  static constexpr int kChannels = 2;
  /// Frames per script processor callback (a power of two, as Web Audio asks).
  static constexpr int kDeviceFrames = 1024;

  WebAudioDevice();
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  /// Main thread: takes the voices of `system` (none when null) and mixes ahead.
  void update(const AudioSystem* system);

  bool isOpen() const { return sampleRate_ > 0; }
  /// The audio context's rate; 0 without Web Audio.
  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_ = 0;
  int bufferedFrames_ = 0;
  AudioRenderer mixer_;
  std::vector<float> scratch_;
};

}  // namespace platform
