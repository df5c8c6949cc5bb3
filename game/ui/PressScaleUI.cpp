/*
 * Shrinks the object on pointer down and springs it back on up or exit, each new tween replacing
 * the one before. Both tweens aim at sizes derived from the scale stored in awake, not from the
 * current one, so quick taps in mid-tween cannot make the size drift.
 */
#include "game/ui/PressScaleUI.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

using platform::PointerEventType;

void PressScaleUI::awake() { _restScale = transform().localScale(); }

void PressScaleUI::onDisable() {
  // A hidden button comes back at its own size.
  platform::Tween::kill(transform());
  transform().setLocalScale(_restScale);
  _pressed = false;
}

bool PressScaleUI::handlesPointerEvent(PointerEventType type) const {
  return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp ||
         type == PointerEventType::PointerExit;
}

void PressScaleUI::onPointerEvent(PointerEventType type, const platform::PointerEventData& data) {
  (void)data;
  const bool down = type == PointerEventType::PointerDown;
  // An exit that follows a release, or comes without a press, must not start another spring back.
  if (!down && !_pressed) return;
  _pressed = down;
  platform::Tween::kill(transform());
  if (down) {
    platform::Tween::scale(transform(), _restScale * PRESSED_SCALE, PRESS_SECONDS).setEase(platform::Ease::OutQuad).setUnscaled();
  } else {
    platform::Tween::scale(transform(), _restScale, RELEASE_SECONDS).setEase(platform::Ease::OutBack).setUnscaled();
  }
}
