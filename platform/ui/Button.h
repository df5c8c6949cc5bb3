#pragma once
// A widget that does something when clicked: a press and a release of the left button or a finger
// over it, while it is interactable.

#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable {
 public:
  Listeners<>& onClick() { return onClick_; }

  bool handlesPointerEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, const PointerEventData& data) override;

 private:
  Listeners<> onClick_;
};

}  // namespace platform
