#pragma once
// The overlay of the initial phase: tap to start.

#include "game/ui/UIPulsingTutorial.h"

class UITapToStartTutorial : public UIPulsingTutorial {};
