#pragma once
// A state with empty hooks to override, knowing its id and its machine.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/IFSM.h"
#include "framework/core/IState.h"

namespace Orvel::AI {

class State : public IState {
 public:
  /// `owner` outlives its states: the machine owns them.
  State(std::int32_t stateId, IFSM& owner) : _stateId(stateId), _owner(&owner) {}

  void onEnter() override {}
  void onExit() override {}
  void onUpdate() override {}
  std::int32_t stateID() const override { return _stateId; }

 protected:
  std::int32_t _stateId;
  IFSM* _owner;
  // Carried for subclasses that chain their states.
  std::weak_ptr<IState> _prevState;
  std::weak_ptr<IState> _nextState;
  std::string _name;
};

}  // namespace Orvel::AI
