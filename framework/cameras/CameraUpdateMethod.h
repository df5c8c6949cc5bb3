#pragma once
// The engine step in which a follow camera moves: the scene author picks the one its target moves in.

#include <cstdint>

namespace Orvel {

enum class CameraUpdateMethod : std::int32_t {
  /// Every frame.
  Default = 0,
  /// Every physics step (zero or more per frame).
  Fixed = 1,
  /// Late in every frame, after all other per-frame work.
  Late = 2,
};

}  // namespace Orvel
