#include "platform/backend/sdl/SdlAudioDevice.h"

#include "platform/log/Log.h"

namespace platform {

SdlAudioDevice::SdlAudioDevice() {
  if (open(nullptr)) return;
  const std::string reason = SDL_GetError();
  if (open("dummy")) {
    Log::info("[audio] No sound device ({0}); playing silent", reason);
  } else {
    Log::warning("[audio] No sound device and no dummy driver ({0}); playing silent", SDL_GetError());
  }
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::open(const char* driver) {
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Null keeps the driver the environment or the system chooses.
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The hint has been read; a later device chooses afresh.
  if (driver != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!started) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kDeviceFrames;
  wanted.callback = &SdlAudioDevice::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts to whatever the card needs, so the mixer's format is fixed.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return false;
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name != nullptr ? name : "";
  return true;
}

void SdlAudioDevice::update(const AudioSystem* system) {
  if (device_ == 0) return;
  feed_.update(system);
  if (!started_) {
    // The callback starts once the ring is full, so the first buffers are not counted as lost.
    SDL_PauseAudioDevice(device_, 0);
    started_ = true;
  }
}

void SdlAudioDevice::fill(void* self, Uint8* stream, int length) {
  static_cast<SdlAudioDevice*>(self)->feed_.fill(reinterpret_cast<float*>(stream),
                                                 static_cast<std::size_t>(length) / sizeof(float));
}

}  // namespace platform
