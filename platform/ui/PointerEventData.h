#pragma once
// What the event system tells a pointer handler: which pointer, where it is and where it went down.
// Positions are screen pixels from the lower-left corner.

#include "platform/math/Vector2.h"

namespace platform {

enum class PointerEventType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
  /// The finger id of a touch; -1, -2 and -3 for the left, right and middle mouse buttons.
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position;
  /// Movement since the previous frame.
  Vector2 delta;
  /// Where this pointer went down (its position, for a pointer that is up).
  Vector2 pressPosition;
  /// A drag began and has not ended.
  bool dragging = false;
};

}  // namespace platform
