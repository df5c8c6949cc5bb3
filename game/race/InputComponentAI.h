#pragma once
// A finger for the AI rockets: pressed at once in the first active step and never lifted. The
// rocket decides its own pauses; this only keeps its per-step update going.

#include "game/race/IActivatable.h"
#include "game/race/IInput.h"
#include "game/race/InputDelegate.h"
#include "game/race/InterfaceRef.h"
#include "platform/scene/Component.h"

class InputComponentAI : public platform::Component, public IInput, public IActivatable {
 public:
  void initialize(InputDelegate* del) override { _delegate.reset(del); }
  void activate() override { _isActive = true; }
  void deactivate() override {
    _firstTouch = false;
    _isActive = false;
  }
  bool isActive() const { return _isActive; }

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  InterfaceRef<InputDelegate> _delegate;
  bool _isActive = false;
  bool _firstTouch = false;
};
