#pragma once
// A 64-bit digest of the game state that matters to a replay: every rocket's position, velocity
// and heat, each board's occupancy and power, the player's money, level and upgrades, and the
// recorded phase. Two runs that agree on it frame by frame played the same game; it is computed
// at the end of a frame and reads nothing that rendering or sound alone would change.

#include <cstdint>

class StateDigest {
 public:
  /// The running engine's game; the parts that are missing (no level loaded yet) add a marker.
  static std::uint64_t compute();
};
