/*
 * Stores the four durations and throws from the operations that a subclass has to supply. Because
 * these have bodies and are not pure virtual, the base can be created, and a forgotten override
 * shows up only when it is called.
 */
#include "framework/scenes/SceneTransition.h"

#include "framework/core/ConfigurationError.h"

namespace Orvel {

SceneTransition::SceneTransition(float transitionInDuration, float transitionOutDuration,
                                 float waitForSecAfterTransitionIn, float waitForSecAfterTransitionOut)
    : _transitionInDuration(transitionInDuration),
      _transitionOutDuration(transitionOutDuration),
      _waitForSecAfterTransitionIn(waitForSecAfterTransitionIn),
      _waitForSecAfterTransitionOut(waitForSecAfterTransitionOut) {}

// Throws before the action is called, so whoever waits for the completion gets the exception and
// no callback.
void SceneTransition::onTransitionIn(platform::Image&, Action) {
  throw ConfigurationError("[SceneTransition::onTransitionIn] This method must be overrided by the subclass.");
}

void SceneTransition::onTransitionOut(platform::Image&, Action) {
  throw ConfigurationError("[SceneTransition::onTransitionOut] This method must be overrided by the subclass.");
}

bool SceneTransition::showLoadingBar() const {
  throw ConfigurationError("[SceneTransition::showLoadingBar] This method must be overrided by the subclass.");
}

}  // namespace Orvel
