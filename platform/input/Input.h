#pragma once
// Input model: a primary pointer (mouse button 0, or the first finger on a touch screen) with
// went-down / held / went-up flags per frame, touches, and a few keys. Backends and the scripted
// input queue events; the engine applies them at the start of a frame and clears the per-frame
// flags at its end. `Input` reads the running engine's state.

#include <array>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Touch {
  int fingerId = 0;
  /// Pixels from the lower-left corner of the screen.
  Vector2 position;
  /// Movement since the previous frame, in pixels.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class InputState {
 public:
  static constexpr int kMouseButtons = 3;

  // Events, applied at the next beginFrame ------------------------------------------------------

  void pushMouseButton(int button, bool down, Vector2 position);
  void pushMouseMove(Vector2 position);
  /// `phase` is Began, Moved, Ended or Canceled.
  void pushTouch(int fingerId, TouchPhase phase, Vector2 position);
  void pushKey(KeyCode key, bool down);
  /// Any of the above as one event (a replay feeds its recorded events back so).
  void push(const InputEvent& event);

  // Frame ---------------------------------------------------------------------------------------

  void beginFrame();
  void endFrame();

  // Queries --------------------------------------------------------------------------------------

  Vector2 pointerPosition() const { return pointerPosition_; }
  bool mouseButtonDown(int button) const { return valid(button) && buttons_[button].wentDown; }
  bool mouseButton(int button) const { return valid(button) && buttons_[button].held; }
  bool mouseButtonUp(int button) const { return valid(button) && buttons_[button].wentUp; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Out-of-range indices throw std::out_of_range.
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  /// A code outside the enumeration is never pressed.
  bool key(KeyCode key) const { return isKey(key) && keys_[index(key)].held; }
  bool keyDown(KeyCode key) const { return isKey(key) && keys_[index(key)].wentDown; }
  bool keyUp(KeyCode key) const { return isKey(key) && keys_[index(key)].wentUp; }
  bool anyKey() const;
  /// The events the current frame applied, in their order (what a recording keeps).
  const std::vector<InputEvent>& frameEvents() const { return applied_; }

 private:
  using Event = InputEvent;
  struct Button {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    void press();
    void release();
  };

  static bool valid(int button) { return button >= 0 && button < kMouseButtons; }
  static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
  static bool isKey(KeyCode key) { return static_cast<int>(key) >= 0 && key < KeyCode::Count; }
  void applyTouch(const Event& event);

  std::vector<Event> queue_;
  std::vector<Event> applied_;
  std::array<Button, kMouseButtons> buttons_{};
  std::array<Button, static_cast<std::size_t>(KeyCode::Count)> keys_{};
  std::vector<Touch> touches_;
  Vector2 pointerPosition_;
  int primaryFinger_ = -1;  // the finger that drives the primary pointer, -1 when none
};

/// The running engine's input, as game code reads it.
class Input {
 public:
  static Vector3 mousePosition();
  static bool getMouseButtonDown(int button);
  static bool getMouseButton(int button);
  static bool getMouseButtonUp(int button);
  static int touchCount();
  static Touch getTouch(int index);
  static bool getKey(KeyCode key);
  static bool getKeyDown(KeyCode key);
  static bool getKeyUp(KeyCode key);
  static bool anyKey();
};

}  // namespace platform
