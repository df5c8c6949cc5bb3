#include "framework/audio/MusicSO.h"

#include <algorithm>
#include <utility>

#include "framework/core/Dispatcher.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace Orvel {
namespace {

std::string clipName(const platform::AudioSource& source) { return source.clip() ? source.clip()->name() : std::string(); }

// Log-only: each frame while the source is below the target, then once when it is not.
platform::Routine fadeMonitor(platform::Ref<platform::AudioSource> source, float target, const char* label) {
  while (source && source->volume() < target) {
    platform::Log::info(std::string("************ ") + label + " Volume: {0}", source->volume());
    co_await platform::nextFrame();
  }
  if (source) {
    platform::Log::info(std::string("************ ") + label + " Completed music: {0} Volume: {1}", clipName(*source),
                        source->volume());
  }
}

void startMonitor(platform::AudioSource& source, float target, const char* label) {
  // A data object cannot host routines; the event bus's persistent object does.
  if (Dispatcher* bus = Dispatcher::instance()) bus->startRoutine(fadeMonitor(platform::Ref<platform::AudioSource>(source), target, label));
}

}  // namespace

MusicSO::MusicSO(std::string name) : MusicSO(std::move(name), Setup()) {}

MusicSO::MusicSO(std::string name, Setup setup)
    : platform::Object(std::move(name)),
      _music(std::move(setup.music)),
      _assetName(std::move(setup.assetName)),
      _volume(setup.volume),
      _pitch(setup.pitch),
      _loop(setup.loop) {}

void MusicSO::cache() {
  if (!_music) _music = platform::AudioClip::load(assetFullPath());
}

void MusicSO::play(platform::AudioSource& source) {
  cache();
  source.setClip(_music);
  source.setVolume(_volume);
  source.setPitch(_pitch);
  source.setLoop(_loop);
  source.play();
}

void MusicSO::fadeIn(float duration, platform::AudioSource& source, std::function<void()> onComplete) {
  source.setVolume(0.0f);
  // The monitor waits for the level the fade reaches (a source holds 0..1), not the level the
  // source had before: that one may never come back, and the monitor would log for ever.
  startMonitor(source, std::clamp(_volume, 0.0f, 1.0f), "FadeIn");
  platform::Ref<platform::AudioSource> target(source);
  platform::Tween::to([target] { return target ? target->volume() : 0.0f; },
                      [target](float volume) {
                        if (target) target->setVolume(volume);
                      },
                      _volume, duration)
      .setEase(platform::Ease::InExpo)
      .setOwner(platform::Ref<platform::Object>(source))
      .onComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

void MusicSO::fadeOut(float duration, platform::AudioSource& source, std::function<void()> onComplete) {
  startMonitor(source, source.volume(), "FadeOut");
  platform::Ref<platform::AudioSource> target(source);
  platform::Tween::to([target] { return target ? target->volume() : 0.0f; },
                      [target](float volume) {
                        if (target) target->setVolume(volume);
                      },
                      0.0f, duration)
      .setEase(platform::Ease::InExpo)
      .setOwner(platform::Ref<platform::Object>(source))
      .onComplete([target, onComplete = std::move(onComplete)] {
        if (target) target->stop();
        if (onComplete) onComplete();
      });
}

}  // namespace Orvel
