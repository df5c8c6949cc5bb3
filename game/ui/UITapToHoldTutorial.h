#pragma once
// The overlay of the race phase: hold to fly.

#include "game/ui/UIPulsingTutorial.h"

class UITapToHoldTutorial : public UIPulsingTutorial {};
