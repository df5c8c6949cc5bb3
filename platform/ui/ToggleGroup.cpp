/*
 * Holds weak membership lists for toggles and switches the others off when one turns on. Toggles
 * call in from their own setter, and the group calls back into the setter of each other member
 * that is on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& member : toggles_) {
    if (Toggle* toggle = member.get(); toggle && toggle->isOn()) on.push_back(toggle);
  }
  return on;
}

void ToggleGroup::add(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::remove(const Toggle& toggle) {
  // Also drops references whose toggle is gone, so dead entries are cleared whenever a member
  // leaves.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Ref<Toggle>& member) { return !member || member.get() == &toggle; }),
                 toggles_.end());
}

void ToggleGroup::toggledOn(const Toggle& toggle, bool notify) {
  // Over a copy: a listener may change the group.
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const Ref<Toggle>& member : members) {
    Toggle* other = member.get();
    // The caller is already on, so a member switched off here is not forced back on.
    if (other && other != &toggle && other->isOn()) other->set(false, notify);
  }
}

}  // namespace platform
