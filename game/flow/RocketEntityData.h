#pragma once
// One entry of the rocket catalogue: a rocket model the game can build as the player rocket.

#include <string>

#include "game/flow/RocketType.h"

struct RocketEntityData {
  std::string name;
  /// Name of the rocket's scene template; "template" in the authored JSON (a C++ keyword here).
  std::string rocketTemplate;
  RocketType type = RocketType::Rocket1;

  bool operator==(const RocketEntityData&) const = default;
};
