#pragma once
// A component that takes pointer events from the event system (buttons, toggles, event triggers).
// The event system delivers an event to the handlers of the first object, from the one under the
// pointer up through its parents, that has an enabled component handling that type.

#include "platform/ui/PointerEventData.h"

namespace platform {

class PointerEventHandler {
 public:
  virtual ~PointerEventHandler() = default;

  virtual bool handlesPointerEvent(PointerEventType type) const = 0;
  virtual void onPointerEvent(PointerEventType type, const PointerEventData& data) = 0;
};

}  // namespace platform
