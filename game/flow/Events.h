#pragma once
// Names of the events the game's components exchange on the bus; each value equals its field
// name. Every name carries one payload type, listed in `Events::Payload` under the same name:
// senders build `Event<Events::Payload::MONEY_CHANGED>` and listeners bind handlers of that
// type, or the bus refuses the pairing. `Events::table()` lists the same at run time.
//
// The game's own events (LEVEL_LOADED to MONEY_CHANGED) are broadcast; the collision and trigger
// names bubble from the collider's object up to its parents.

#include <string>
#include <vector>

#include "framework/core/PayloadType.h"

namespace platform {
class Collider;   // the physics facility's collider
struct Collision;  // the physics facility's collision record
class Object;
class Transform;
}  // namespace platform

class GameStateSO;

class Events {
 public:
  Events() = delete;

  static inline const std::string ON_COLLISION_ENTER = "ON_COLLISION_ENTER";
  static inline const std::string ON_COLLISION_EXIT = "ON_COLLISION_EXIT";
  static inline const std::string ON_TRIGGER_ENTER = "ON_TRIGGER_ENTER";
  static inline const std::string ON_TRIGGER_EXIT = "ON_TRIGGER_EXIT";
  static inline const std::string LEVEL_LOADED = "LEVEL_LOADED";
  static inline const std::string LEVEL_FAILED = "LEVEL_FAILED";
  static inline const std::string LEVEL_COMPLETED = "LEVEL_COMPLETED";
  static inline const std::string PLAYER_CREATED = "PLAYER_CREATED";
  static inline const std::string GAME_STATE_CHANGED = "GAME_STATE_CHANGED";
  static inline const std::string RACE_STARTED = "RACE_STARTED";
  static inline const std::string ROCKET_STACK_POWER_UPDATED = "ROCKET_STACK_POWER_UPDATED";
  static inline const std::string HEAT_UPDATED = "HEAT_UPDATED";
  static inline const std::string HIDE_UPGRADE_PANEL = "HIDE_UPGRADE_PANEL";
  static inline const std::string HIDE_DATA_PANEL = "HIDE_DATA_PANEL";
  static inline const std::string MONEY_CHANGED = "MONEY_CHANGED";

  /// The payload type of each name. "Object" payloads travel as plain engine objects: the
  /// component named below, which a listener may cast to its class.
  struct Payload {
    using ON_COLLISION_ENTER = platform::Collision*;
    using ON_COLLISION_EXIT = platform::Collision*;
    /// The other collider.
    using ON_TRIGGER_ENTER = platform::Collider*;
    using ON_TRIGGER_EXIT = platform::Collider*;
    /// The game manager.
    using LEVEL_LOADED = platform::Object*;
    /// The player rocket (its DefaultRocket component).
    using LEVEL_FAILED = platform::Object*;
    /// The gameplay manager.
    using LEVEL_COMPLETED = platform::Object*;
    /// The transform of the new player rocket.
    using PLAYER_CREATED = platform::Transform*;
    using GAME_STATE_CHANGED = GameStateSO*;
    /// The player rocket (its DefaultRocket component).
    using RACE_STARTED = platform::Object*;
    /// The power of the pipe network.
    using ROCKET_STACK_POWER_UPDATED = float;
    /// True while the rocket's heat is at or above 0.65.
    using HEAT_UPDATED = bool;
    /// The gameplay manager.
    using HIDE_UPGRADE_PANEL = platform::Object*;
    /// Nobody sends it; an object like its sibling panel event.
    using HIDE_DATA_PANEL = platform::Object*;
    /// The money after the change.
    using MONEY_CHANGED = float;
  };

  struct Row {
    const std::string& name;
    Orvel::PayloadType payload;
  };
  /// Every name with its payload type, in the order above.
  static const std::vector<Row>& table();
};
