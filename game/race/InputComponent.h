#pragma once
// Turns the primary pointer (one finger, or the left mouse button) into the callbacks of an
// InputDelegate, delivered from the physics step so that what they drive advances in fixed steps.
//
// Presses and releases are latched in the frame they happen and delivered exactly once each, in
// order, at the next physics step: a frame without a physics step loses nothing, and a tap whose
// press and release fall in one frame delivers both. A step that delivers no press or release
// reports a hold while the pointer is down. Should a release never reach the delegate (it came
// while the component was inactive), the first step that finds the pointer up after a delivered
// press delivers the touchUp at the pointer's last position.
//
// A press that lands on the UI (a button, a switch) belongs to the UI: neither it, its moves nor
// its release reach the delegate, even when the press activated this component in its own frame.

#include <vector>

#include "game/race/IActivatable.h"
#include "game/race/IInput.h"
#include "game/race/InputDelegate.h"
#include "game/race/InterfaceRef.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

class InputComponent : public platform::Component, public IInput, public IActivatable {
 public:
  // IInput / IActivatable ------------------------------------------------------------------------

  void initialize(InputDelegate* del) override { _delegate.reset(del); }
  void activate() override { _isActive = true; }
  /// Re-arms the first touch and forgets presses and releases not yet delivered.
  void deactivate() override;
  bool isActive() const { return _isActive; }

 protected:
  /// The delegate on the same scene object, if any.
  void awake() override;
  void fixedUpdate() override;
  /// Latches the frame's presses and releases also in frames without a physics step.
  void update() override { latchFrame(); }

 private:
  struct PointerEvent {
    bool press = false;
    platform::Vector3 position;
  };

  /// Once per frame: queues the frame's presses and releases, in the order they happened.
  void latchFrame();
  void deliver(const PointerEvent& event);
  /// The pointer is down on the scene, not on a press the UI owns.
  static bool gameHolds();

  InterfaceRef<InputDelegate> _delegate;
  bool _isActive = false;
  platform::Vector3 _prevPosition;
  platform::Vector3 _diff;
  bool _firstTouch = false;

  std::vector<PointerEvent> _pending;
  long long _latchedFrame = -1;
  bool _pointerWasHeld = false;      // held at the end of the last latched frame
  bool _lastDeliveredPress = false;  // the last delivered event was a press
};
