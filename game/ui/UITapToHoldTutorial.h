#pragma once
// The overlay of the race phase: hold to fly. It stays while the rocket stands on its pad, the
// finger on the screen or not, and goes when the rocket lifts off; every race shows it again.

#include "game/race/InterfaceRef.h"
#include "game/ui/IRaceView.h"
#include "game/ui/UIPulsingTutorial.h"

class UITapToHoldTutorial : public UIPulsingTutorial {
 protected:
  void onEnable() override;
  void update() override;

 private:
  InterfaceRef<IRaceView> _race;
};
