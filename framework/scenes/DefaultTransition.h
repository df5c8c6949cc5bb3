#pragma once
// The framework's scene transition: the cover fades in and out (at once with the durations of 0
// it starts with), with the loading bar shown while loading.

#include <memory>

#include "framework/scenes/SceneTransition.h"

namespace Orvel {

class DefaultTransition : public SceneTransition {
 public:
  DefaultTransition();

  /// A new transition on every call.
  static std::shared_ptr<DefaultTransition> defaultTransition();

  void onTransitionIn(platform::Image& transitionImage, Action onTransitionComplete) override;
  void onTransitionOut(platform::Image& transitionImage, Action onTransitionComplete) override;
  bool showLoadingBar() const override { return true; }

 private:
  static void fade(platform::Image& transitionImage, float alpha, float duration, Action onTransitionComplete);
};

}  // namespace Orvel
