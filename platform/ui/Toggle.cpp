/*
 * Applies a new on/off value, lets the group override or spread it, then updates the graphic and
 * the listeners. Clicks and the public setters meet in one private method, which returns early
 * when the final value equals the old one. A group switches its other members off through that
 * same method.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::setGraphic(Graphic* graphic) {
  graphic_ = graphic;
  showGraphic();
}

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->remove(*this);
  group_ = group;
  if (!group) return;
  group->add(*this);
  if (isOn_) group->toggledOn(*this, true);
}

bool Toggle::handlesPointerEvent(PointerEventType type) const {
  return type == PointerEventType::PointerClick || Selectable::handlesPointerEvent(type);
}

void Toggle::onPointerEvent(PointerEventType type, const PointerEventData& data) {
  if (type != PointerEventType::PointerClick) {
    Selectable::onPointerEvent(type, data);
    return;
  }
  if (data.button == PointerButton::Left && isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void Toggle::onDestroy() {
  if (ToggleGroup* group = group_.get()) group->remove(*this);
}

void Toggle::set(bool on, bool notify) {
  const bool was = isOn_;
  isOn_ = on;
  if (ToggleGroup* group = group_.get(); group && group->isActiveAndEnabled() && isActiveAndEnabled()) {
    // Storing the new value first lets the group count it. Switching off the last member that is
    // on finds none left, so it is turned back on and nobody is notified.
    if (isOn_ || (!group->anyTogglesOn() && !group->allowSwitchOff())) {
      isOn_ = true;
      group->toggledOn(*this, notify);
    }
  }
  if (isOn_ == was) return;
  showGraphic();
  if (notify) onValueChanged_.invokeFrom(*this, isOn_);
}

void Toggle::showGraphic() {
  if (Graphic* graphic = graphic_.get()) graphic->setEnabled(isOn_);
}

}  // namespace platform
