#pragma once
// The heat gauge that floats next to the player rocket on the game screen: an inner bar filled by
// the heat (0 empty, 1 full) inside a frame. The rocket places it and feeds it late every frame.

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

class HeatBarUI : public platform::Component {
 public:
  void setBars(platform::Image& inner, platform::Image& outer) {
    _heatInnerBar = inner;
    _heatOuterBar = outer;
  }

  /// Empty gauge.
  void initialize();
  /// The fill follows `heat`.
  void update(float heat);
  /// World position of the gauge: a screen point under the game screen's canvas.
  void setPoint(platform::Vector3 position);
  /// Forgets the heat; the fill stays until the next `update`.
  void reset() { _heatValue = 0.0f; }

  float heatValue() const { return _heatValue; }
  platform::Image* innerBar() const { return _heatInnerBar.get(); }

 protected:
  using platform::Component::update;  // the per-frame hook, unused here
  void awake() override { _cachedTransform = transform(); }

 private:
  platform::Ref<platform::Image> _heatInnerBar;
  platform::Ref<platform::Image> _heatOuterBar;  // the frame; only displayed
  platform::Ref<platform::Transform> _cachedTransform;
  float _heatValue = 0.0f;
};
