/*
 * Stands in for a pointer: the first active physics step presses once at the origin, with no
 * release, and active steps then tick the delegate.
 */
#include "game/race/InputComponentAI.h"

#include "platform/time/Time.h"

void InputComponentAI::awake() {
  if (!_delegate) _delegate.reset(getComponent<InputDelegate>());
}

void InputComponentAI::fixedUpdate() {
  if (!_isActive) return;
  if (!_firstTouch) {
    _firstTouch = true;
    if (InputDelegate* receiver = _delegate.get()) receiver->firstTouch();
    // The callback may have deactivated this component, so the flag is read again.
    if (!_isActive) return;
    if (InputDelegate* receiver = _delegate.get()) receiver->touchDown(platform::Vector3(0.0f, 0.0f, 0.0f));
    if (!_isActive) return;
  }
  if (InputDelegate* receiver = _delegate.get()) receiver->onInputUpdate(platform::Time::fixedDeltaTime());
}
