#pragma once
// One event as a backend or a scripted input hands it to the engine's input queue. The queue
// applies its events at the start of the next frame; a recording keeps them as they were applied.

#include "platform/math/Vector2.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class KeyCode {
  Escape, Space, Return, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

struct InputEvent {
  enum class Kind { MouseButton, MouseMove, Touch, Key };

  Kind kind = Kind::MouseMove;
  /// The mouse button or the finger.
  int id = 0;
  /// Mouse buttons and keys: pressed (true) or released.
  bool down = false;
  TouchPhase phase = TouchPhase::Began;
  /// Pixels from the lower-left corner of the screen.
  Vector2 position;
  KeyCode key = KeyCode::Escape;

  bool operator==(const InputEvent& other) const {
    return kind == other.kind && id == other.id && down == other.down && phase == other.phase &&
           position == other.position && key == other.key;
  }
  bool operator!=(const InputEvent& other) const { return !(*this == other); }
};

}  // namespace platform
