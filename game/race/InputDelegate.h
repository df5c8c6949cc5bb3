#pragma once
// Receiver of the touch callbacks an input component produces from its physics step.

#include "platform/math/Vector3.h"

class InputDelegate {
 public:
  virtual ~InputDelegate() = default;

  /// The first touch of an activation period, just before its touchDown.
  virtual void firstTouch() = 0;
  /// Screen position in pixels (z is 0 for a real pointer).
  virtual void touchDown(platform::Vector3 firstPoint) = 0;
  virtual void touchUp(platform::Vector3 lastPoint) = 0;
  /// Pointer movement since the previous physics step, in pixels.
  virtual void touchHold(platform::Vector3 diff) = 0;
  /// Every active physics step; `deltaTime` is the step length in seconds.
  virtual void onInputUpdate(float deltaTime) = 0;
};
