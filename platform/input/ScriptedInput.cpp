/*
 * Feeds touches and keys from code into the engine's input. fingers_ holds the last position of
 * each finger that is down: press adds it, moveTo updates it, release and cancel remove it. Moving
 * or lifting a finger that is not down does nothing.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/engine/Engine.h"

namespace platform {

void ScriptedInput::press(Vector2 position, int finger) {
  fingers_[finger] = position;
  engine_.input().pushTouch(finger, TouchPhase::Began, position);
}

void ScriptedInput::moveTo(Vector2 position, int finger) {
  if (!fingers_.count(finger)) return;
  fingers_[finger] = position;
  engine_.input().pushTouch(finger, TouchPhase::Moved, position);
}

void ScriptedInput::release(int finger) {
  auto found = fingers_.find(finger);
  if (found == fingers_.end()) return;
  // The finger lifts where it last was, so the entry must be read before it is erased.
  engine_.input().pushTouch(finger, TouchPhase::Ended, found->second);
  fingers_.erase(found);
}

void ScriptedInput::cancel(int finger) {
  auto found = fingers_.find(finger);
  if (found == fingers_.end()) return;
  engine_.input().pushTouch(finger, TouchPhase::Canceled, found->second);
  fingers_.erase(found);
}

void ScriptedInput::keyDown(KeyCode key) { engine_.input().pushKey(key, true); }

void ScriptedInput::keyUp(KeyCode key) { engine_.input().pushKey(key, false); }

}  // namespace platform
