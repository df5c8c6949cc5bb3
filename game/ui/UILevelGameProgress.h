#pragma once
// A progress bar whose fill climbs towards its ratio at an animated speed and drops at once when
// the ratio falls. The bar is stretched across its parent; its right edge is pulled in to show the
// fill as that fraction of the parent's width.

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class UILevelGameProgress : public platform::Component {
 public:
  void setImages(platform::Image& background, platform::Image& progressBar);
  /// Fill per second; 0.1 by default.
  void setProgressAnimateSpeed(float speed) { _progressAnimateSpeed = speed; }

  void initialize() { update(0.0f); }
  /// The target fill, 0 to 1; the bar's picture shows only above zero.
  void update(float fillRatio);

  float ratio() const { return _ratio; }
  float animatedRatio() const { return _animatedRatioValue; }

 protected:
  void start() override;
  /// The per-frame step.
  void update() override;

 private:
  platform::Ref<platform::Image> _background;
  platform::Ref<platform::Image> _progressBar;
  platform::Ref<platform::RectTransform> _progressBarRectTransform;
  float _progressAnimateSpeed = 0.1f;
  platform::Vector2 _size{};
  float _ratio = 0.0f;
  float _animatedRatioValue = 0.0f;
};
