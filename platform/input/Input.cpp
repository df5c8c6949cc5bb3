/*
 * Queues pushed input events and turns them into per-frame state for buttons, keys, touches and
 * the pointer. beginFrame resets the touches and applies the queue in order; queries then read the
 * result until endFrame clears the went-down and went-up flags and drops finished touches. The
 * first finger also drives mouse button 0, so pointer code works with touch too. The static Input
 * calls forward to the running engine's state.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {

// A down while held is ignored, so a repeated key down does not set wentDown again. Down and up
// within one frame leave held false but both flags set.
void InputState::Button::press() {
  if (held) return;
  held = true;
  wentDown = true;
}

void InputState::Button::release() {
  if (!held) return;
  held = false;
  wentUp = true;
}

void InputState::pushMouseButton(int button, bool down, Vector2 position) {
  Event event;
  event.kind = Event::Kind::MouseButton;
  event.id = button;
  event.down = down;
  event.position = position;
  queue_.push_back(event);
}

void InputState::pushMouseMove(Vector2 position) {
  Event event;
  event.kind = Event::Kind::MouseMove;
  event.position = position;
  queue_.push_back(event);
}

void InputState::pushTouch(int fingerId, TouchPhase phase, Vector2 position) {
  Event event;
  event.kind = Event::Kind::Touch;
  event.id = fingerId;
  event.phase = phase;
  event.position = position;
  queue_.push_back(event);
}

void InputState::pushKey(KeyCode key, bool down) {
  // A code from outside the enumeration (a cast integer) would index past the key table.
  if (!isKey(key)) {
    Log::error("[Input] Key code {0} is not a key; ignored", static_cast<int>(key));
    return;
  }
  Event event;
  event.kind = Event::Kind::Key;
  event.key = key;
  event.down = down;
  queue_.push_back(event);
}

// Keys go through pushKey so that its range check covers replayed events too; beginFrame indexes
// keys_ without checking.
void InputState::push(const InputEvent& event) {
  if (event.kind == Event::Kind::Key) {
    pushKey(event.key, event.down);
  } else {
    queue_.push_back(event);
  }
}

void InputState::beginFrame() {
  // Reset before the queue is applied: a finger without an event this frame reads Stationary with
  // no movement.
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2::zero();
  }
  for (const Event& event : queue_) {
    switch (event.kind) {
      case Event::Kind::MouseButton:
        // Button numbers are checked only here; an invalid one does not even move the pointer.
        if (!valid(event.id)) break;
        pointerPosition_ = event.position;
        if (event.down) {
          buttons_[static_cast<std::size_t>(event.id)].press();
        } else {
          buttons_[static_cast<std::size_t>(event.id)].release();
        }
        break;
      case Event::Kind::MouseMove:
        pointerPosition_ = event.position;
        break;
      case Event::Kind::Touch:
        applyTouch(event);
        break;
      case Event::Kind::Key:
        if (event.down) {
          keys_[index(event.key)].press();
        } else {
          keys_[index(event.key)].release();
        }
        break;
    }
  }
  // applied_ keeps this frame's events for frameEvents; its old list comes back as queue_, cleared
  // for reuse.
  applied_.swap(queue_);
  queue_.clear();
}

// The first finger down drives the primary pointer (mouse button 0) until it lifts.
void InputState::applyTouch(const Event& event) {
  // A touch that ended stays listed until endFrame, so the search skips it: a finger that lifts
  // and lands again in one frame gets a second entry.
  auto found = std::find_if(touches_.begin(), touches_.end(),
                            [&](const Touch& touch) { return touch.fingerId == event.id && touch.phase != TouchPhase::Ended &&
                                                             touch.phase != TouchPhase::Canceled; });
  const bool primary = event.id == primaryFinger_;
  switch (event.phase) {
    case TouchPhase::Began:
      if (found != touches_.end()) break;
      touches_.push_back(Touch{event.id, event.position, Vector2::zero(), TouchPhase::Began});
      // With finger 1 down first and then 2, lifting 1 releases button 0 and finger 2 does not
      // take over; the next finger to begin becomes primary.
      if (primaryFinger_ < 0) {
        primaryFinger_ = event.id;
        pointerPosition_ = event.position;
        buttons_[0].press();
      }
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (found == touches_.end()) break;
      // Several moves in one frame add up: x going from 10 to 14 to 20 gives 4 + 6 = 10.
      found->deltaPosition = found->deltaPosition + (event.position - found->position);
      found->position = event.position;
      // Began survives a move in the same frame, so the new touch is still reported.
      if (found->phase != TouchPhase::Began) found->phase = TouchPhase::Moved;
      if (primary) pointerPosition_ = event.position;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (found == touches_.end()) break;
      found->deltaPosition = found->deltaPosition + (event.position - found->position);
      found->position = event.position;
      found->phase = event.phase;
      if (primary) {
        pointerPosition_ = event.position;
        buttons_[0].release();
        primaryFinger_ = -1;
      }
      break;
  }
}

void InputState::endFrame() {
  // held is left alone, so a button stays down across frames until its release arrives.
  for (Button& button : buttons_) button.wentDown = button.wentUp = false;
  for (Button& key : keys_) key.wentDown = key.wentUp = false;
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& touch) {
                                  return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
}

bool InputState::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Button& key) { return key.held; }) ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const Button& button) { return button.held; });
}

// Input --------------------------------------------------------------------------------------------

namespace {
// Engine::current throws when no engine runs, so each call below needs one.
const InputState& state() { return Engine::current().input(); }
}  // namespace

Vector3 Input::mousePosition() {
  const Vector2 position = state().pointerPosition();
  return Vector3(position.x, position.y, 0.0f);
}

bool Input::getMouseButtonDown(int button) { return state().mouseButtonDown(button); }
bool Input::getMouseButton(int button) { return state().mouseButton(button); }
bool Input::getMouseButtonUp(int button) { return state().mouseButtonUp(button); }
int Input::touchCount() { return state().touchCount(); }
Touch Input::getTouch(int index) { return state().touch(index); }
bool Input::getKey(KeyCode key) { return state().key(key); }
bool Input::getKeyDown(KeyCode key) { return state().keyDown(key); }
bool Input::getKeyUp(KeyCode key) { return state().keyUp(key); }
bool Input::anyKey() { return state().anyKey(); }

}  // namespace platform
