#pragma once
// Pointer events as data: entries pair an event type with callbacks that receive the event, for
// objects that need the raw pointer (a joystick's touch area) rather than a widget. The object
// handles exactly the types it has entries for; other events pass on to its parents.
//
//   trigger.addListener(PointerEventType::Drag, [this](const PointerEventData& data) { onPointerMove(data); }, this);

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PointerEventHandler.h"

namespace platform {

class EventTrigger : public Component, public PointerEventHandler {
 public:
  struct Entry {
    PointerEventType eventId = PointerEventType::PointerClick;
    Listeners<const PointerEventData&> callback;
  };

  /// In the order they run; entries of the same type all run.
  std::vector<Entry>& triggers() { return triggers_; }
  const std::vector<Entry>& triggers() const { return triggers_; }
  /// Adds to the first entry of `type`, making one when there is none.
  ListenerHandle addListener(PointerEventType type, Listeners<const PointerEventData&>::Callback callback,
                             const Object* owner = nullptr);

  bool handlesPointerEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, const PointerEventData& data) override;

 private:
  std::vector<Entry> triggers_;
};

}  // namespace platform
