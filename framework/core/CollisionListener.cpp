#include "framework/core/CollisionListener.h"

#include "framework/core/OrvelExtensions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace Orvel {

// Listeners receive a record they may read during the delivery only: the engine's report lives
// for the call.
void CollisionListener::onCollisionEnter(const platform::Collision& collision) {
  OrvelExtensions::propagateEvent(
      *this, Event<platform::Collision*>(ON_COLLISION_ENTER, const_cast<platform::Collision*>(&collision)));
}

void CollisionListener::onCollisionExit(const platform::Collision& collision) {
  OrvelExtensions::propagateEvent(
      *this, Event<platform::Collision*>(ON_COLLISION_EXIT, const_cast<platform::Collision*>(&collision)));
}

void CollisionListener::onTriggerEnter(platform::Collider& other) {
  OrvelExtensions::propagateEvent(*this, Event<platform::Collider*>(ON_TRIGGER_ENTER, &other));
}

void CollisionListener::onTriggerExit(platform::Collider& other) {
  OrvelExtensions::propagateEvent(*this, Event<platform::Collider*>(ON_TRIGGER_EXIT, &other));
}

}  // namespace Orvel
