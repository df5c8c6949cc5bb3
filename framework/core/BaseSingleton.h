#pragma once
// Base of the managers that exist once in a scene and die with it, reached from anywhere through
// `T::instance()`. The instance is authored into a scene; the base registers it at its creation
// step (or finds it on first access) and removes any second one.
//
//   class AudioManager : public Orvel::BaseSingleton<AudioManager> {
//    protected:
//     void awake() override {
//       if (!awakeSingleton()) return;  // a duplicate, already destroyed: touch nothing
//       createSourcePool();
//     }
//   };
//
//   if (AudioManager* audio = AudioManager::instance()) audio->play(clip);
//
// A subclass's creation step starts with `awakeSingleton()` and stops when it returns false.

#include <cstdint>
#include <type_traits>

#include "framework/core/SingletonSupport.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Find.h"

namespace Orvel {

template <typename T>
class BaseSingleton : public platform::Component {
 public:
  /// The registered instance, looked up by type when there is none (an instance of an unloaded
  /// scene counts as none). Null, with a log line, when none exists or the application quits.
  static T* instance();

 protected:
  /// Registers this component, or destroys it when another one is registered. Returns false when
  /// this component was destroyed: the caller must return at once without touching its members.
  bool awakeSingleton();

  void awake() override { awakeSingleton(); }
  void onApplicationQuit() override;

 private:
  /// Forgets the instance and the quit flag of an earlier run.
  static void enterCurrentRun();

  // Per application run (see enterCurrentRun): tests and tools start engines one after another in
  // one process, and a new run must not inherit the last run's instance or quit flag.
  static inline platform::Ref<T> _instance;
  static inline bool _isDestroyed = false;
  static inline std::uint64_t _runId = 0;
};

template <typename T>
T* BaseSingleton<T>::instance() {
  enterCurrentRun();
  if (_isDestroyed) {
    platform::Log::warning("[Singleton] Instance '{0}' already destroyed. Returning null.",
                           platform::qualifiedTypeName<T>());
    return nullptr;
  }
  if (!_instance) {
    _instance = platform::findObjectOfType<T>();
    if (!_instance) {
      platform::Log::info("{0} singleton object is not instantiated yet.", platform::qualifiedTypeName<T>());
    }
    if (platform::findObjectsOfType<T>(true).size() > 1) {
      platform::Log::error(
          "[Singleton] Something went really wrong - there should never be more then 1 singletion! Reopening "
          "the scene might fix it. Thread: {0}",
          detail::kMainThreadName);
    }
  }
  return _instance.get();
}

template <typename T>
bool BaseSingleton<T>::awakeSingleton() {
  static_assert(std::is_base_of_v<BaseSingleton<T>, T>, "T must derive from BaseSingleton<T>");
  enterCurrentRun();
  T* self = static_cast<T*>(this);
  // An access before this creation step may have registered this very component already.
  if (_instance && _instance.get() != self) {
    detail::destroyDuplicate(*this, platform::shortTypeName<T>());
    return false;
  }
  _instance = self;
  platform::Log::info("[{0}::Awake] BaseSingleton object initialized.", platform::shortTypeName<T>());
  return true;
}

template <typename T>
void BaseSingleton<T>::onApplicationQuit() {
  enterCurrentRun();
  _isDestroyed = true;
}

template <typename T>
void BaseSingleton<T>::enterCurrentRun() {
  const std::uint64_t run = detail::currentRunId();
  if (run == 0 || run == _runId) return;
  _runId = run;
  _instance.reset();
  _isDestroyed = false;
}

}  // namespace Orvel
