/*
 * Answers whether an object takes a type of pointer event and runs the callbacks stored for it,
 * both by searching one ordered list of entries.
 */
#include "platform/ui/EventTrigger.h"

#include <algorithm>

#include "platform/core/Ref.h"

namespace platform {

ListenerHandle EventTrigger::addListener(PointerEventType type, Listeners<const PointerEventData&>::Callback callback,
                                         const Object* owner) {
  auto found = std::find_if(triggers_.begin(), triggers_.end(), [&](const Entry& entry) { return entry.eventId == type; });
  if (found == triggers_.end()) {
    triggers_.push_back(Entry{type, {}});
    found = triggers_.end() - 1;
  }
  return found->callback.addListener(std::move(callback), owner);
}

// An entry whose listeners were all removed still counts, so its event is still taken here.
bool EventTrigger::handlesPointerEvent(PointerEventType type) const {
  return std::any_of(triggers_.begin(), triggers_.end(), [&](const Entry& entry) { return entry.eventId == type; });
}

void EventTrigger::onPointerEvent(PointerEventType type, const PointerEventData& data) {
  // By index over the entries there were: a callback may add entries or destroy this trigger.
  const Ref<EventTrigger> self(this);
  const std::size_t count = triggers_.size();
  // The second bound covers callbacks that remove entries during the walk.
  for (std::size_t i = 0; i < count && i < triggers_.size(); ++i) {
    if (triggers_[i].eventId != type) continue;
    triggers_[i].callback.invokeFrom(*this, data);
    // Once a callback has destroyed this trigger, triggers_ is gone and must not be read again.
    if (!self) return;
  }
}

}  // namespace platform
