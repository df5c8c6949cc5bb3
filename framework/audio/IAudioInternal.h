#pragma once
// What the audio manager alone calls on a sound asset: the asset, not the manager, picks clip,
// volume, pitch and loop and starts or stops the source.

namespace platform {
class AudioSource;
}

namespace Orvel {

class IAudioInternal {
 public:
  virtual ~IAudioInternal() = default;
  virtual void playInternal(platform::AudioSource& source) = 0;
  virtual void stopInternal() = 0;
  virtual void playBatchInternal(platform::AudioSource& source) = 0;
};

}  // namespace Orvel
