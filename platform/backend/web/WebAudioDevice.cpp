#include "platform/backend/web/WebAudioDevice.h"

#include <optional>

#include "platform/audio/AudioSystem.h"
#include "platform/backend/web/WebPage.h"
#include "platform/log/Log.h"

namespace platform {

WebAudioDevice::WebAudioDevice() {
  // The queue holds twice what is kept ahead at 48 kHz: room up to 96 kHz.
  constexpr int kQueueFrames = 2 * (2 * kDeviceFrames + 48000 / 30);
  sampleRate_ = piperocket_web_audio_open(kDeviceFrames, kQueueFrames);
  if (sampleRate_ <= 0) {
    sampleRate_ = 0;
    Log::info("[audio] No Web Audio in this browser; playing silent");
    return;
  }
  // Kept ahead: two callbacks and a frame at 30 frames per second, at the context's own rate.
  bufferedFrames_ = 2 * kDeviceFrames + sampleRate_ / 30;
  Log::info("[audio] Web Audio at {0} Hz, waiting for the first tap", sampleRate_);
}

void WebAudioDevice::update(const AudioSystem* system) {
  if (!isOpen()) return;
  // The system's limiter is copied every frame: a game may set it after the device opened.
  mixer_.setLimiter(system != nullptr ? system->outputLimiter() : std::nullopt);
  mixer_.adopt(system != nullptr ? system->captureVoices() : std::vector<AudioVoice>{});
  if (!piperocket_web_audio_running()) return;
  const int missing = bufferedFrames_ - piperocket_web_audio_queued_frames();
  if (missing <= 0) return;
  scratch_.resize(static_cast<std::size_t>(missing) * kChannels);
  mixer_.render(scratch_.data(), missing, kChannels, sampleRate_);
  piperocket_web_audio_push(scratch_.data(), missing);
}

}  // namespace platform
