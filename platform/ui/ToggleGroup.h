#pragma once
// Keeps at most one of its toggles on, like radio buttons.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace platform {

class Toggle;

class ToggleGroup : public Component {
 public:
  /// Whether clicking the toggle that is on may leave none on.
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void setAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  bool anyTogglesOn() const;
  /// The members that are on, in the order they joined.
  std::vector<Toggle*> activeToggles() const;

 private:
  friend class Toggle;

  void add(Toggle& toggle);
  void remove(const Toggle& toggle);
  /// Switches every other member off.
  void toggledOn(const Toggle& toggle, bool notify);

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
