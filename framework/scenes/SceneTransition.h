#pragma once
// Base of the scene transitions: it holds the four durations; a subclass says how the cover moves
// and whether the loading bar shows. The base's operations are configuration errors.

#include "framework/scenes/ISceneTransition.h"

namespace Orvel {

class SceneTransition : public ISceneTransition {
 public:
  SceneTransition(float transitionInDuration, float transitionOutDuration, float waitForSecAfterTransitionIn,
                  float waitForSecAfterTransitionOut);

  void onTransitionIn(platform::Image& transitionImage, Action onTransitionComplete) override;
  void onTransitionOut(platform::Image& transitionImage, Action onTransitionComplete) override;
  bool showLoadingBar() const override;

  float transitionInDuration() const override { return _transitionInDuration; }
  void setTransitionInDuration(float seconds) override { _transitionInDuration = seconds; }
  float transitionOutDuration() const override { return _transitionOutDuration; }
  void setTransitionOutDuration(float seconds) override { _transitionOutDuration = seconds; }
  float waitForSecAfterTransitionIn() const override { return _waitForSecAfterTransitionIn; }
  void setWaitForSecAfterTransitionIn(float seconds) override { _waitForSecAfterTransitionIn = seconds; }
  float waitForSecAfterTransitionOut() const override { return _waitForSecAfterTransitionOut; }
  void setWaitForSecAfterTransitionOut(float seconds) override { _waitForSecAfterTransitionOut = seconds; }

 private:
  float _transitionInDuration;
  float _transitionOutDuration;
  float _waitForSecAfterTransitionIn;
  float _waitForSecAfterTransitionOut;
};

}  // namespace Orvel
