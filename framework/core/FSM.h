#pragma once
// A stack-based state machine component. A concrete machine creates its states in `onInitialize`
// and then drives them by id: `push` suspends the current state under a new one, `pop` returns to
// the suspended one, `switchState` replaces the current one. The current state gets `onUpdate`
// every frame while the machine is active.
//
//   class DoorMachine : public Orvel::AI::FSM {
//    protected:
//     void onInitialize() override {
//       addState(std::make_shared<Closed>(0, *this));
//       addState(std::make_shared<Open>(1, *this));
//     }
//   };
//
// States are shared: the list, the stack and the current state may hold the same one, and a
// state removed from the list stays valid while the stack still holds it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/IFSM.h"
#include "framework/core/IState.h"
#include "platform/scene/Component.h"

namespace Orvel::AI {

class FSM : public platform::Component, public IFSM {
 public:
  /// Called once, after the machine has initialized and entered its first state.
  std::function<void()> onInitilized;

  // ---- Transitions -------------------------------------------------------------------------
  void push(std::int32_t stateId) override;
  void pop() override;
  void switchState(std::int32_t stateId) override;
  /// Makes the state `stateId` current without entering it. Throws ConfigurationError when the id
  /// is not a position in the state list.
  void setInitialState(std::int32_t stateId);
  /// Exits the current state and enters the initial one (state 0 when none was chosen); the stack
  /// is left as it is.
  void restart() override;

  // ---- States ------------------------------------------------------------------------------
  void addState(std::shared_ptr<IState> state) override;
  void addStates(const std::vector<std::shared_ptr<IState>>& states) override;
  void removeState(const IState& state) override;
  /// Removes `count` states from `index`; a range outside the list is clipped to it.
  void removeStates(int index, int count) override;

  // ---- Queries -----------------------------------------------------------------------------
  bool active() const { return _isActive; }
  void setActive(bool active) { _isActive = active; }
  bool isInitialized() const override { return _initialized; }
  IState* activeState() const { return _currentState.get(); }
  /// Entered states, bottom first; the last is current.
  int stackDepth() const { return static_cast<int>(_stack.size()); }
  platform::SceneObject& machineObject() const override { return sceneObject(); }

 protected:
  /// Creates the states. The base throws ConfigurationError: every machine must override it.
  virtual void onInitialize();

  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

  /// The first state with that id, or null.
  std::shared_ptr<IState> bringState(std::int32_t stateId) const;

  std::vector<std::shared_ptr<IState>> _states;
  std::vector<std::shared_ptr<IState>> _stack;
  std::shared_ptr<IState> _previousState;  // carried for subclasses
  std::shared_ptr<IState> _currentState;

 private:
  /// Pushes the current state (the first one when none is set), also when it is already on top.
  void runFSM();
  /// Logs the unknown id; true when it was unknown.
  bool isUnknown(const std::shared_ptr<IState>& state, const char* method, std::int32_t stateId) const;

  bool _isActive = true;
  bool _initialized = false;
  std::int32_t _initalState = -1;
};

}  // namespace Orvel::AI
