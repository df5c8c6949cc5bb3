#pragma once
// Layer masks of the game's ray casts.

struct Masks {
  /// Layer 9, the rockets.
  static constexpr int ROCKET = 512;
  /// Layer 11, the pipe parts.
  static constexpr int PIPE = 2048;
};
