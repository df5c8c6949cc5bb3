#pragma once
// A tutorial overlay: an instruction label with an animated hand that fades away at the player's
// first tap and then stays out of the way. The hand swings from side to side; the variants pulse
// it in size instead (UIPulsingTutorial). The start step runs once per object, so an overlay the
// player dismissed stays dismissed when the game screen switches it on again.

#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class UITutorial : public platform::Component {
 public:
  struct Parts {
    platform::CanvasGroup* canvasGroup = nullptr;
    platform::Text* text = nullptr;
    platform::RectTransform* arrowImage = nullptr;
    platform::RectTransform* handImage = nullptr;
  };

  // Authoring ----------------------------------------------------------------------------------

  void setParts(const Parts& parts);
  /// Seconds of one pulse of the variants.
  void setDuration(float seconds) { _duration = seconds; }
  /// Radians of the swing per second; the target scale of the variants' pulse.
  void setSpeed(float speed) { _speed = speed; }
  void setDisableByTouch(bool disable) { _disableByTouch = disable; }

  // Queries ------------------------------------------------------------------------------------

  bool isAvailable() const { return _isAvailable; }
  bool isTouched() const { return _touched; }
  bool isBusy() const { return _busy; }
  platform::RectTransform* handImage() const { return _handImage.get(); }
  platform::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }

 protected:
  void start() override;
  void update() override;

  /// Live and visible again; taps are ignored for `_thresholdDuration` seconds.
  void reset();
  /// Steps 1 and 3 of the frame step: the fade at the first tap, without the hand's swing.
  void watchForTap();
  /// Fades the overlay away, once until the next reset.
  void dismiss();

  platform::Ref<platform::CanvasGroup> _canvasGroup;
  platform::Ref<platform::Text> _text;
  platform::Ref<platform::RectTransform> _arrowImage;
  platform::Ref<platform::RectTransform> _handImage;
  float _duration = 0.5f;
  float _speed = 2.0f;
  platform::Ease _animationStyle = platform::Ease::Linear;  // not used by any step
  bool _disableByTouch = false;

 private:
  platform::Rect _rect;
  platform::Vector3 _initialPos;
  bool _touched = false;
  float _thresholdDuration = 0.15f;
  bool _busy = false;
  bool _isAvailable = false;
  platform::TweenHandle _fadeTween;
};
