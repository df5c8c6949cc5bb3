#pragma once
// Scripted fingers for tests and autoplay: events go into the engine's input queue exactly as a
// touch screen's would, and take effect at the start of the next frame.

#include <map>

#include "platform/math/Vector2.h"

namespace platform {

class Engine;
enum class KeyCode;

class ScriptedInput {
 public:
  explicit ScriptedInput(Engine& engine) : engine_(engine) {}

  void press(Vector2 position, int finger = 0);
  void moveTo(Vector2 position, int finger = 0);
  void release(int finger = 0);
  void cancel(int finger = 0);
  void keyDown(KeyCode key);
  void keyUp(KeyCode key);

 private:
  Engine& engine_;
  std::map<int, Vector2> fingers_;  // last position of each finger that is down
};

}  // namespace platform
