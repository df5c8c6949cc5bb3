#pragma once
// The music asset: one clip (authored, or loaded by name from "Audio/" under the assets), a fixed
// volume and pitch, and timed fades. It works on a source the caller gives and does not go
// through the audio manager, so the sound switch does not apply to it.

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace Orvel {

class MusicSO : public platform::Object {
 public:
  static constexpr const char* kBasePath = "Audio/";

  struct Setup {
    std::shared_ptr<const platform::AudioClip> music;
    std::string assetName;
    /// 0..1: playback volume and fade-in target.
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = true;
  };

  explicit MusicSO(std::string name);
  MusicSO(std::string name, Setup setup);

  /// "Audio/" followed by the asset name.
  std::string assetFullPath() const { return std::string(kBasePath) + _assetName; }
  /// Loads the clip by name when none is authored.
  void cache();
  const std::shared_ptr<const platform::AudioClip>& music() const { return _music; }

  void play(platform::AudioSource& source);
  void stop(platform::AudioSource& source) { source.stop(); }
  void pause(platform::AudioSource& source) { source.pause(); }
  void resume(platform::AudioSource& source) { source.play(); }

  /// From silence to the asset's volume over `duration` seconds (ease InExpo); does not start
  /// playback.
  void fadeIn(float duration, platform::AudioSource& source, std::function<void()> onComplete = {});
  /// To silence, then stops the source, then calls `onComplete`.
  void fadeOut(float duration, platform::AudioSource& source, std::function<void()> onComplete = {});

 private:
  std::shared_ptr<const platform::AudioClip> _music;
  std::string _assetName;
  float _volume;
  float _pitch;
  bool _loop;
};

}  // namespace Orvel
