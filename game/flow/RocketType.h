#pragma once
// The rockets of the catalogue.

#include <cstdint>

enum class RocketType : std::int32_t {
  Rocket1 = 0,
  Rocket2 = 1,
  Rocket3 = 2,
  Rocket4 = 3,
  Rocket5 = 4,
  Rocket6 = 5,
  Rocket7 = 6,
  Rocket8 = 7,
  Rocket9 = 8,
  Rocket10 = 9,
};
