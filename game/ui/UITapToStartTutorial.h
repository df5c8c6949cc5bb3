#pragma once
// The overlay of the initial phase: tap to start. Unlike the other overlays it comes back at the
// start screen of every level, since every level waits for that tap.

#include "game/ui/UIPulsingTutorial.h"

class UITapToStartTutorial : public UIPulsingTutorial {
 protected:
  void onEnable() override {
    UIPulsingTutorial::onEnable();
    if (isTouched()) reset();
  }
};
