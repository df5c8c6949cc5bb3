#include "game/race/InputComponent.h"

#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

using platform::Input;
using platform::Vector3;

void InputComponent::awake() {
  if (!_delegate) _delegate.reset(getComponent<InputDelegate>());
}

void InputComponent::deactivate() {
  _firstTouch = false;
  _isActive = false;
  _pending.clear();
}

// The engine keeps only went-down / went-up flags per frame and whether the pointer is held at its
// end. Presses and releases alternate, so the flags, the state at the end of the previous frame and
// the state now give the frame's sequence: from not held, both flags mean press-release (up now) or
// press-release-press (down now); from held, release-press or release-press-release.
// A press that landed on the UI is the UI's, with its moves and its release: this frame and every
// frame until that release the pointer counts as up here.
void InputComponent::latchFrame() {
  const long long frame = platform::Time::frameCount();
  if (frame == _latchedFrame) return;
  _latchedFrame = frame;

  const bool onUI = platform::EventSystem::primaryPressOnUI();
  const bool wentDown = Input::getMouseButtonDown(0);
  const bool wentUp = Input::getMouseButtonUp(0);
  const bool held = gameHolds();
  const bool wasHeld = _pointerWasHeld;
  _pointerWasHeld = held;
  if (!_isActive || onUI || (!wentDown && !wentUp)) return;

  const Vector3 position = Input::mousePosition();
  if (wentDown != wentUp) {
    _pending.push_back({wentDown, position});
    return;
  }
  bool press = !wasHeld;
  _pending.push_back({press, position});
  press = !press;
  _pending.push_back({press, position});
  if (press != held) _pending.push_back({held, position});
}

void InputComponent::fixedUpdate() {
  latchFrame();
  if (!_isActive) return;

  std::vector<PointerEvent> events;
  events.swap(_pending);
  for (const PointerEvent& event : events) {
    if (!_isActive) return;  // a receiver deactivated this component: the rest is dropped
    deliver(event);
  }
  if (!_isActive) return;

  const Vector3 position = Input::mousePosition();
  const bool held = gameHolds();
  if (events.empty() && held) {
    _diff = position - _prevPosition;
    _prevPosition = position;
    if (InputDelegate* receiver = _delegate.get()) receiver->touchHold(_diff);
  } else if (!held && _lastDeliveredPress) {
    deliver({false, position});
  }
  if (!_isActive) return;
  if (InputDelegate* receiver = _delegate.get()) receiver->onInputUpdate(platform::Time::fixedDeltaTime());
}

bool InputComponent::gameHolds() {
  return Input::getMouseButton(0) && !platform::EventSystem::primaryPressOnUI();
}

void InputComponent::deliver(const PointerEvent& event) {
  _lastDeliveredPress = event.press;
  _prevPosition = event.position;
  InputDelegate* receiver = _delegate.get();
  if (event.press) {
    if (!_firstTouch) {
      _firstTouch = true;
      if (receiver) receiver->firstTouch();
      receiver = _delegate.get();
    }
    if (receiver) receiver->touchDown(event.position);
  } else if (receiver) {
    receiver->touchUp(event.position);
  }
}
