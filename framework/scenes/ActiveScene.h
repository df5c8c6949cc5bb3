#pragma once
// The scene the scene manager is entering or last entered, with the transition used for it.

#include <memory>
#include <string>
#include <utility>

#include "framework/scenes/ISceneTransition.h"

namespace Orvel {

struct ActiveScene {
  ActiveScene(std::string name, std::shared_ptr<ISceneTransition> sceneTransition)
      : sceneName(std::move(name)), transition(std::move(sceneTransition)) {}

  std::string sceneName;
  /// Covers the screen on the way in and uncovers it when the scene is loaded.
  std::shared_ptr<ISceneTransition> transition;
};

}  // namespace Orvel
