#pragma once
// How the full-screen cover of a scene replacement covers and uncovers the screen. The transition
// agent hands it its cover image; the scene manager keeps the transition of the scene it enters.

#include <functional>

namespace platform {
class Image;
}

namespace Orvel {

class ISceneTransition {
 public:
  using Action = std::function<void()>;

  virtual ~ISceneTransition() = default;

  /// Makes the image cover the screen, then calls the action exactly once.
  virtual void onTransitionIn(platform::Image& transitionImage, Action onTransitionComplete) = 0;
  /// Makes the image uncover the screen, then calls the action exactly once.
  virtual void onTransitionOut(platform::Image& transitionImage, Action onTransitionComplete) = 0;

  /// Seconds of the covering animation.
  virtual float transitionInDuration() const = 0;
  virtual void setTransitionInDuration(float seconds) = 0;
  /// Seconds of the uncovering animation.
  virtual float transitionOutDuration() const = 0;
  virtual void setTransitionOutDuration(float seconds) = 0;
  /// Seconds between covering and the start of the load.
  virtual float waitForSecAfterTransitionIn() const = 0;
  virtual void setWaitForSecAfterTransitionIn(float seconds) = 0;
  /// Carried with the transition; nothing waits on it.
  virtual float waitForSecAfterTransitionOut() const = 0;
  virtual void setWaitForSecAfterTransitionOut(float seconds) = 0;

  /// Whether the loading widgets are shown while loading.
  virtual bool showLoadingBar() const = 0;
};

}  // namespace Orvel
