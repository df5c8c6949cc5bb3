#pragma once
// What the race data panel reads from the player rocket: its velocity, units per second. The
// rocket component on the object announced by "PLAYER_CREATED" implements it.

#include "platform/math/Vector3.h"

class IRocketVelocity {
 public:
  virtual ~IRocketVelocity() = default;
  virtual platform::Vector3 velocity() const = 0;
};
