/*
 * Settles the collider once at start, then turns each trigger callback into an event in relay. The
 * record is local to that call and carries the collider's address, and the dispatch flag picks the
 * route per event.
 */
#include "framework/core/TriggerArea.h"

#include "framework/core/ConfigurationError.h"
#include "framework/core/OrvelExtensions.h"
#include "platform/physics/Collider.h"

namespace Orvel {

void TriggerArea::start() {
  if (!_triggerCollider) _triggerCollider = getComponent<platform::Collider>();
  if (!_triggerCollider) throw ConfigurationError("[TriggerArea::Start] TriggerArea MUST have a collider!");
}

void TriggerArea::relay(const std::string& eventName, platform::Collider& other) {
  Event<platform::Collider*> record(eventName, &other);
  if (_useGlobalDispatch) {
    OrvelExtensions::dispatchEvent(*this, record, false);
  } else {
    OrvelExtensions::propagateEvent(*this, record);
  }
}

}  // namespace Orvel
