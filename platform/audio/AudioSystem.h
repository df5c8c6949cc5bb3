#pragma once
// The engine's audio module: it advances every playing AudioSource once per frame, after the late
// update, by the frame's unscaled time (sound does not follow the game's time scale; a long stall
// advances it by at most the engine's maximum frame time, as it does the game), and it turns the
// playing sources into voices for a renderer. It also owns the clip library.
//
// The app or test adds it: `engine.addModule(std::make_unique<AudioSystem>())`; code finds it
// with `AudioSystem::current()`. Sources and listeners register while they are enabled, through
// Refs, so a destroyed one is simply gone.
//
//   Clips        clips, prepareSoon
//   Frame step   afterLateUpdate, frameEnd
//   Mixing       captureVoices, render, listener

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Ref.h"
#include "platform/engine/EngineModule.h"

namespace platform {

class AudioListener;
class AudioSource;

struct AudioSystemOptions {
  /// The folder resource paths point into. Empty: PIPEROCKET_ASSETS_DIR from the environment,
  /// else the build's assets folder (see TextAssets).
  std::string assetsRoot;
};

class AudioSystem : public EngineModule {
 public:
  /// Picks up the listeners and playing sources that are already enabled in the running engine.
  explicit AudioSystem(AudioSystemOptions options = {});
  ~AudioSystem() override;

  /// The running engine's audio system, or null.
  static AudioSystem* current();

  // Clips ----------------------------------------------------------------------------------------

  AudioClipLibrary& clips() { return clips_; }
  /// Prepares a deferred clip between frames, from the second frame on, one clip a frame: sounds
  /// made by code are ready before anyone hears them, and the first frame does not wait for them.
  /// A clip played sooner is made when it starts.
  void prepareSoon(std::shared_ptr<const AudioClip> clip);

  // Frame step -----------------------------------------------------------------------------------

  void afterLateUpdate() override;
  void frameEnd() override;

  // Mixing ---------------------------------------------------------------------------------------

  /// The playing sources as voices, in the order they registered, with their gains for the
  /// current listener. Main thread; the result is a value a device thread may own.
  std::vector<AudioVoice> captureVoices() const;
  /// Renders the current voices into `out` (see AudioRenderer::render) without advancing
  /// anything: for tests and tools on the main thread. A device keeps an AudioRenderer of its own.
  void render(float* out, int frames, int channels, int sampleRate) const;
  /// The listener that hears, or null.
  AudioListener* listener() const;
  /// The limiter every output of this system applies to its mix (`render` here, and a device's
  /// renderer, which copies it); none by default.
  void setOutputLimiter(std::optional<AudioLimiter> limiter) { outputLimiter_ = limiter; }
  const std::optional<AudioLimiter>& outputLimiter() const { return outputLimiter_; }

 private:
  friend class AudioListener;
  friend class AudioSource;

  void addSource(AudioSource& source);
  void removeSource(AudioSource& source);
  void addListener(AudioListener& listener);
  void removeListener(AudioListener& listener);

  AudioClipLibrary clips_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;
  std::optional<AudioLimiter> outputLimiter_;
  std::vector<std::shared_ptr<const AudioClip>> toPrepare_;  // the next one last
  bool firstFrameDone_ = false;
};

}  // namespace platform
