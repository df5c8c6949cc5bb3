#pragma once
// The hidden test panel of the game scene: its own canvas above the game screen with the saved
// level, buttons that step the level, reload the scene or wipe the save, and the skip-ads toggle.
// The panel stays hidden until its gesture (a three-finger hold on the upper half) opens it.
#include "platform/scene/Template.h"

class DebugPanelTemplates {
 public:
  /// Above the game screen, below the loading screen.
  static constexpr int kSortingOrder = 50;

  /// Its `ControlPanelController` reads the game's saved record; the gesture follows the build
  /// until the caller sets `gestureEnabled`.
  static const platform::Template& debugPanel();
};
