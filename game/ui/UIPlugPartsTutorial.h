#pragma once
// The overlay of the puzzle phase: plug the parts.

#include "game/ui/UIPulsingTutorial.h"

class UIPlugPartsTutorial : public UIPulsingTutorial {};
