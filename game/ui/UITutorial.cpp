/*
 * Swings the overlay's hand, fades the overlay out on a tap and lets reset() bring it back.
 * _isAvailable gates both the swing and dismissal, _touched lets one dismissal through, and _busy
 * ignores taps for _thresholdDuration after a reset. start() records the hand's position and the
 * width that the swing is measured from.
 */
#include "game/ui/UITutorial.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
constexpr float kSwingWidthFraction = 0.4f;
}  // namespace

void UITutorial::setParts(const Parts& parts) {
  _canvasGroup = parts.canvasGroup;
  _text = parts.text;
  _arrowImage = parts.arrowImage;
  _handImage = parts.handImage;
}

void UITutorial::start() {
  if (auto* own = dynamic_cast<platform::RectTransform*>(&transform())) _rect = own->rect();
  if (_handImage) _initialPos = _handImage->localPosition();
  _isAvailable = true;
}

void UITutorial::update() {
  if (!_isAvailable) return;
  if (_handImage) {
    // A width of 500 moves the hand up to 200 to either side.
    const float swing = std::sin(platform::Time::time() * _speed) * _rect.width * kSwingWidthFraction;
    _handImage->setLocalPosition(_initialPos + platform::Vector3{swing, 0.0f, 0.0f});
  }
  watchForTap();
}

void UITutorial::watchForTap() {
  // A tap on a button is the button's, not the instruction's.
  if (!_isAvailable || _busy || _touched || !platform::Input::getMouseButtonDown(0) ||
      platform::EventSystem::primaryPressOnUI()) {
    return;
  }
  dismiss();
}

void UITutorial::dismiss() {
  // _busy is not checked here, so a direct call works even while taps are ignored.
  if (!_isAvailable || _touched) return;
  // Set before the fade, so another tap during it starts no second one; the hand swings on until
  // the fade completes.
  _touched = true;
  if (!_canvasGroup) {
    _isAvailable = false;
    return;
  }
  _fadeTween = platform::Tween::alpha(*_canvasGroup, 0.0f, kFadeSeconds)
                   .setEase(platform::Ease::OutCirc)
                   .onComplete([this] { _isAvailable = false; })
                   .setOwner(platform::Ref<platform::Object>(this));
}

void UITutorial::reset() {
  _busy = true;
  _isAvailable = true;
  _touched = false;
  _fadeTween.kill();  // a fade still running would dismiss the overlay again when it ends
  if (_canvasGroup) _canvasGroup->setAlpha(1.0f);
  platform::Tween::delayedCall(_thresholdDuration, [this] { _busy = false; })
      .setOwner(platform::Ref<platform::Object>(this));
}
