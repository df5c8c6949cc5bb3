#pragma once
// What the two singleton bases share: the application run their static state belongs to, the
// duplicate rule of their creation step, and the thread name of their diagnostics.

#include <cstdint>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::detail {

/// Everything runs on one thread; diagnostics name it.
inline constexpr const char* kMainThreadName = "Main Thread";

/// The running engine's run, or 0 while none runs.
inline std::uint64_t currentRunId() {
  const platform::Engine* engine = platform::Engine::currentOrNull();
  return engine ? engine->runId() : 0;
}

/// Removes a second instance at its creation step, at once: only the component when its object
/// carries others, else the whole object. The object's transform counts, so in practice the
/// component alone goes and the object with its other components stays.
inline void destroyDuplicate(platform::Component& duplicate, const std::string& typeName) {
  platform::SceneObject& object = duplicate.sceneObject();
  if (object.componentCount() > 1) {
    platform::Log::info(
        "[{0}::Awake] '{0}' already created! GameObject has other components, so just destroying newly "
        "created component.",
        typeName);
    platform::Object::destroyImmediate(duplicate);
  } else {
    platform::Log::info("[{0}::Awake] '{1}' already created! Destroying newly created one", typeName, object.name());
    platform::Object::destroyImmediate(object);
  }
}

}  // namespace Orvel::detail
