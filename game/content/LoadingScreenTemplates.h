#pragma once
// The loading screen of scene changes: a canvas drawn above the game's with the full-screen
// cover, the loading bar on its background and the progress text, and the `TransitionAgent`
// that shows them. All hidden until a scene change covers the screen.
#include "platform/scene/Template.h"

class LoadingScreenTemplates {
 public:
  /// Above every game canvas.
  static constexpr int kSortingOrder = 100;

  static const platform::Template& loadingScreen();
};
