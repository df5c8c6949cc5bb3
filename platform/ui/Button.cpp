/*
 * Invokes the onClick listeners for a left-button PointerClick while the button is active, enabled
 * and interactable, ignores other clicks, and leaves the remaining event types to Selectable.
 */
#include "platform/ui/Button.h"

namespace platform {

bool Button::handlesPointerEvent(PointerEventType type) const {
  return type == PointerEventType::PointerClick || Selectable::handlesPointerEvent(type);
}

void Button::onPointerEvent(PointerEventType type, const PointerEventData& data) {
  if (type != PointerEventType::PointerClick) {
    Selectable::onPointerEvent(type, data);
    return;
  }
  if (data.button == PointerButton::Left && isActiveAndEnabled() && isInteractable()) onClick_.invokeFrom(*this);
}

}  // namespace platform
