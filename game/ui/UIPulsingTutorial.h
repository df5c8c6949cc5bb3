#pragma once
// The tutorial overlays whose hand pulses in size instead of swinging: a yoyo of the hand's scale
// to `_speed` over `_duration`, restarted at every activation; switching the overlay off puts the
// hand's own scale back.

#include "game/ui/UITutorial.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenHandle.h"

class UIPulsingTutorial : public UITutorial {
 public:
  const platform::TweenHandle& scaleTween() const { return _scaleTween; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override { watchForTap(); }

 private:
  platform::TweenHandle _scaleTween;
  platform::Vector3 _handScale = platform::Vector3::one();
};
