/*
 * Tracks the left button and hovering for a pressable widget and tints a graphic to match. Pointer
 * events only update two flags; currentState combines them with interactability on demand, and
 * refreshTint pushes the resulting colour to the target. Setters, events and lateUpdate all end in
 * refreshTint, so no state is cached that could go stale.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Selectable::setInteractable(bool interactable) {
  interactable_ = interactable;
  refreshTint();
}

bool Selectable::isInteractable() const {
  return interactable_ && CanvasGroup::effectAt(sceneObject()).interactable;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  // Set even for a null graphic, so awake does not replace an explicit choice with the object's
  // own graphic.
  targetChosen_ = true;
  refreshTint();
}

void Selectable::setTransition(Transition transition) {
  transition_ = transition;
  refreshTint();
}

void Selectable::setColors(const ColorBlock& colors) {
  colors_ = colors;
  refreshTint();
}

// The order sets the priority: not being interactable hides any pointer state. A press counts only
// while hovered, so dragging off the widget shows Normal and coming back shows Pressed again.
Selectable::State Selectable::currentState() const {
  if (!isInteractable()) return State::Disabled;
  if (pressed_ && hovered_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

bool Selectable::handlesPointerEvent(PointerEventType type) const {
  return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp ||
         type == PointerEventType::PointerEnter || type == PointerEventType::PointerExit;
}

// The flags are kept up to date even when the widget is not interactable, so it shows the right
// state once it becomes so.
void Selectable::onPointerEvent(PointerEventType type, const PointerEventData& data) {
  switch (type) {
    case PointerEventType::PointerDown:
      if (data.button == PointerButton::Left) pressed_ = true;
      break;
    case PointerEventType::PointerUp:
      if (data.button == PointerButton::Left) pressed_ = false;
      break;
    case PointerEventType::PointerEnter:
      hovered_ = true;
      break;
    case PointerEventType::PointerExit:
      hovered_ = false;
      break;
    default:
      return;
  }
  refreshTint();
}

void Selectable::awake() {
  sceneObject().addComponent<RectTransform>();
  if (!targetChosen_) targetGraphic_ = getComponent<Graphic>();
}

void Selectable::onEnable() { refreshTint(); }

void Selectable::onDisable() {
  // Cleared before the refresh, so that the graphic is not left with a pressed or highlighted
  // tint.
  pressed_ = false;
  hovered_ = false;
  refreshTint();
}

void Selectable::lateUpdate() { refreshTint(); }

void Selectable::refreshTint() {
  Graphic* target = targetGraphic_.get();
  if (!target || transition_ != Transition::ColorTint) return;
  Color tint = colors_.normal;
  switch (currentState()) {
    case State::Normal:
      break;
    case State::Highlighted:
      tint = colors_.highlighted;
      break;
    case State::Pressed:
      tint = colors_.pressed;
      break;
    case State::Disabled:
      tint = colors_.disabled;
      break;
  }
  target->setTint(tint * colors_.colorMultiplier);
}

}  // namespace platform
