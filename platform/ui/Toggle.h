#pragma once
// An on/off switch: a click flips it, its graphic (a checkmark) shows while it is on, and listeners
// hear every change. In a ToggleGroup at most one member is on; unless the group allows switching
// off, the last one on stays on.

#include "platform/core/Ref.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  /// Tells the listeners when the value changes.
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }
  Listeners<bool>& onValueChanged() { return onValueChanged_; }

  /// Enabled while the toggle is on.
  Graphic* graphic() const { return graphic_.get(); }
  void setGraphic(Graphic* graphic);
  ToggleGroup* group() const { return group_.get(); }
  /// Null leaves the group. Joining while on switches the group's other members off.
  void setGroup(ToggleGroup* group);

  bool handlesPointerEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, const PointerEventData& data) override;

 protected:
  void onDestroy() override;

 private:
  friend class ToggleGroup;

  void set(bool on, bool notify);
  void showGraphic();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
  Listeners<bool> onValueChanged_;
};

}  // namespace platform
