#pragma once
// Event names of scene flow on the bus. Each value equals its field name.

#include <string>

namespace Orvel {

struct SceneEvents {
  /// Payload float, 0 to 1: progress of the running scene replacement, broadcast by the scene
  /// manager (sender its scene object); 1 when it completed.
  static inline const std::string SceneLoadingProgress = "SceneLoadingProgress";
  /// Payload the engine's load operation; local to the scene manager's own object.
  static inline const std::string SceneLoadingComplete = "SceneLoadingComplete";
  /// Payload the loaded scene; broadcast by the application initializer (sender the initializer).
  static inline const std::string SceneLoaded = "SceneLoaded";
};

}  // namespace Orvel
