#pragma once
// Base of the managers that exist once for the whole run (the event bus, the scene manager, ...),
// reached through `T::instance()`. Like BaseSingleton, but the registered instance's object is
// moved out of its scene so that scene loads keep it, a copy arriving with a later scene is
// removed, and a missing or quit instance yields null without a log line.
//
//   class SceneManager : public Orvel::SingletonDontDestroy<SceneManager> {
//    protected:
//     void awake() override {
//       if (!awakeSingleton()) return;  // a copy from a later scene, already destroyed
//       _history.clear();
//     }
//   };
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
class SingletonDontDestroy : public platform::Component {
 public:
  /// The registered instance, looked up by type when there is none; null once the application
  /// quits or when none exists.
  static T* instance();

 protected:
  /// Registers this component and makes its object survive scene loads, or destroys it when
  /// another one is registered. Returns false when this component was destroyed: the caller
  /// must return at once without touching its members.
  bool awakeSingleton();

  void awake() override { awakeSingleton(); }
  /// The destruction step; nothing to undo in the base.
  void onDestroy() override {}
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
T* SingletonDontDestroy<T>::instance() {
  enterCurrentRun();
  if (_isDestroyed) return nullptr;
  if (!_instance) {
    _instance = platform::findObjectOfType<T>();
    if (platform::findObjectsOfType<T>(true).size() > 1) {
      platform::Log::error(
          "[Singleton] Something went really wrong  - there should never be more then 1 singletion! Reopening "
          "the scene might fix it. Thread: {0}",
          detail::kMainThreadName);
    }
  }
  return _instance.get();
}

template <typename T>
bool SingletonDontDestroy<T>::awakeSingleton() {
  static_assert(std::is_base_of_v<SingletonDontDestroy<T>, T>, "T must derive from SingletonDontDestroy<T>");
  enterCurrentRun();
  T* self = static_cast<T*>(this);
  // An access before this creation step may have registered this very component already; it
  // still has to be made persistent, or the first scene load would take it away.
  if (_instance && _instance.get() != self) {
    detail::destroyDuplicate(*this, platform::shortTypeName<T>());
    return false;
  }
  _instance = self;
  sceneObject().markPersistent();
  platform::Log::info("[{0}::Awake] SingletonDontDestroy object initialized.", platform::shortTypeName<T>());
  return true;
}

template <typename T>
void SingletonDontDestroy<T>::onApplicationQuit() {
  enterCurrentRun();
  _isDestroyed = true;
}

template <typename T>
void SingletonDontDestroy<T>::enterCurrentRun() {
  const std::uint64_t run = detail::currentRunId();
  if (run == 0 || run == _runId) return;
  _runId = run;
  _instance.reset();
  _isDestroyed = false;
}

}  // namespace Orvel
