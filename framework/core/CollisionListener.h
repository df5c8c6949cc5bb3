#pragma once
// Relays the physics reports of the collider on this object as events that bubble up its parents,
// so a component on an ancestor (the rocket) hears the contacts of its child colliders without
// holding references to them. The sender is this scene object; the payload is the collision
// record, or the other collider for triggers.

#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Collider;
struct Collision;
}  // namespace platform

namespace Orvel {

class CollisionListener : public platform::Component {
 public:
  // The game's event names for the four reports (the game's Events table holds the same values).
  /// Payload platform::Collision*.
  static inline const std::string ON_COLLISION_ENTER = "ON_COLLISION_ENTER";
  static inline const std::string ON_COLLISION_EXIT = "ON_COLLISION_EXIT";
  /// Payload platform::Collider*, the other collider.
  static inline const std::string ON_TRIGGER_ENTER = "ON_TRIGGER_ENTER";
  static inline const std::string ON_TRIGGER_EXIT = "ON_TRIGGER_EXIT";

 protected:
  void onCollisionEnter(const platform::Collision& collision) override;
  void onCollisionExit(const platform::Collision& collision) override;
  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;
};

}  // namespace Orvel
