#pragma once
// The sound card: 48 kHz stereo float, fed by an AudioFeed: the mixer of the engine's voices runs
// on the main thread (`update`, once a frame) and keeps a ring buffer a few device buffers ahead;
// the device's callback only copies from the ring, so the core needs no locks. When the ring runs
// dry the callback plays silence and counts an under-run; it never waits.
//
// Without a sound card (CI, a virtual display) the device cannot open: it falls back to SDL's
// "dummy" driver, which consumes samples at the real pace and plays nothing, with one info line.
// The SDL video or audio subsystem need not be initialised by the caller.

#include <cstdint>
#include <string>

#include <SDL2/SDL.h>

#include "platform/backend/sdl/AudioFeed.h"

namespace platform {

class AudioSystem;

class SdlAudioDevice {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  /// Frames per device callback.
  static constexpr int kDeviceFrames = 1024;
  /// Frames the mixer keeps ready: two callbacks and a frame at 30 frames per second.
  static constexpr int kBufferedFrames = 2 * kDeviceFrames + kSampleRate / 30;

  SdlAudioDevice();
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// Main thread: takes the voices of `system` (none when null) and mixes ahead.
  void update(const AudioSystem* system);

  /// Whether any device is open (a real one or the dummy driver).
  bool isOpen() const { return device_ != 0; }
  /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...); empty when none opened.
  const std::string& driver() const { return driver_; }
  /// Callbacks that found fewer samples than they needed since the device started.
  std::uint64_t underruns() const { return feed_.underruns(); }
  /// Samples waiting in the ring.
  std::size_t bufferedSamples() const { return feed_.bufferedSamples(); }

 private:
  static void fill(void* self, Uint8* stream, int length);
  bool open(const char* driver);

  SDL_AudioDeviceID device_ = 0;
  std::string driver_;
  bool started_ = false;
  AudioFeed feed_{kSampleRate, kChannels, kBufferedFrames};
};

}  // namespace platform
