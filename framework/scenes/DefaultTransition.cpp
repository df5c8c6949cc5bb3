/*
 * Fades the cover image to opaque on the way in and to transparent on the way out. Both directions
 * go through fade, which differs only in target alpha and duration and reports the end through the
 * callback.
 */
#include "framework/scenes/DefaultTransition.h"

#include <utility>

#include "framework/core/OrvelExtensions.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Orvel {

DefaultTransition::DefaultTransition() : SceneTransition(0.0f, 0.0f, 0.0f, 0.0f) {}

std::shared_ptr<DefaultTransition> DefaultTransition::defaultTransition() {
  return std::make_shared<DefaultTransition>();
}

void DefaultTransition::onTransitionIn(platform::Image& transitionImage, Action onTransitionComplete) {
  fade(transitionImage, 1.0f, transitionInDuration(), std::move(onTransitionComplete));
}

void DefaultTransition::onTransitionOut(platform::Image& transitionImage, Action onTransitionComplete) {
  fade(transitionImage, 0.0f, transitionOutDuration(), std::move(onTransitionComplete));
}

void DefaultTransition::fade(platform::Image& transitionImage, float alpha, float duration,
                             Action onTransitionComplete) {
  // With no time to fade, the alpha is set directly and the callback runs before fade returns, so
  // callers must be ready for completion inside their own call. An empty callback is skipped.
  if (duration <= 0.0f) {
    OrvelExtensions::setAlpha(transitionImage, alpha);
    if (onTransitionComplete) onTransitionComplete();
    return;
  }
  // Unscaled: a scene change asked for from a pause menu (time scale 0) must still get through.
  platform::Tween::alpha(transitionImage, alpha, duration).setUnscaled().onComplete(std::move(onTransitionComplete));
}

}  // namespace Orvel
