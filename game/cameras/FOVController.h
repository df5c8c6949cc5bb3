#pragma once
// Picks the main camera's field of view from the screen's shape once, at creation: wider for tall
// phones, narrower for tablets, so the rocket fills the view alike on each.

#include "platform/scene/Component.h"

class FOVController : public platform::Component {
 public:
  /// Degrees, for screens of aspect 3:4 and wider.
  float fov_IPad = 55.0f;
  /// Degrees, for everything between.
  float fov_1080 = 60.0f;
  /// Degrees, for screens of aspect 9:19 and taller.
  float fov_IPhoneX = 65.0f;

  /// The field of view it chose, in degrees.
  float currentFOV() const { return _currentFOV; }
  float defaultFOV() const { return fov_1080; }

  /// Chooses from the screen's aspect and sets it on the engine's main camera (the one tagged
  /// MainCamera, switched on or not).
  void updateFov();

 protected:
  void awake() override { updateFov(); }

 private:
  /// Width / height at or below which a screen counts as a tall phone: 9 / 19.
  static constexpr float kTallestAspect = 0.47368422f;
  /// Width / height at or above which a screen counts as a tablet.
  static constexpr float kTabletAspect = 0.75f;

  float _currentFOV = 60.0f;
};
