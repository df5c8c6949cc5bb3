/*
 * Runs a state machine whose entered states sit on a stack, with the top one normally being
 * current. Transitions look a state up by id in the state list, then exit the old state, change
 * the stack and enter the new one. An unknown id is logged and changes nothing. States have to be
 * in the list before the first entry, which start() makes after onInitialize().
 */
#include "framework/core/FSM.h"

#include <algorithm>
#include <string>

#include "framework/core/ConfigurationError.h"
#include "platform/log/Log.h"

namespace Orvel::AI {

void FSM::onInitialize() { throw ConfigurationError("[FSM::onInitialize] onInitialize method MUST be overrided!"); }

void FSM::start() {
  onInitialize();
  // Set before runFSM(), because push() turns back while the machine is inactive.
  _isActive = true;
  _initialized = true;
  runFSM();
  if (onInitilized) onInitilized();
}

void FSM::update() {
  if (_currentState && _isActive) _currentState->onUpdate();
}

void FSM::onEnable() {
  // Before start() has run, the first entry is left to it, since onInitialize() has not yet
  // supplied the states.
  if (!_initialized) return;
  _isActive = true;
  runFSM();
}

void FSM::onDisable() { _isActive = false; }

void FSM::runFSM() {
  if (_currentState) {
    // Also on re-enabling: the current state is pushed once more, so it hears exit and enter.
    push(_currentState->stateID());
  } else if (!_states.empty()) {
    platform::Log::warning(
        "[FSM::runFSM] Initial state is not assigned. First state will be initialized automatically.");
    _currentState = _states.front();
    push(_currentState->stateID());
  }
}

std::shared_ptr<IState> FSM::bringState(std::int32_t stateId) const {
  for (const auto& state : _states) {
    if (state && state->stateID() == stateId) return state;
  }
  return nullptr;
}

bool FSM::isUnknown(const std::shared_ptr<IState>& state, const char* method, std::int32_t stateId) const {
  if (state) return false;
  platform::Log::warning("[FSM::{0}] No state with id {1}; nothing changes.", method, stateId);
  return true;
}

void FSM::push(std::int32_t stateId) {
  if (!_isActive) {
    platform::Log::info("FSM::push SM is not active yet!");
    return;
  }
  auto state = bringState(stateId);
  if (isUnknown(state, "push", stateId)) return;
  // Exits the stack's top rather than _currentState, so an initial state that was chosen but not
  // yet entered gets no onExit().
  if (!_stack.empty()) _stack.back()->onExit();
  _stack.push_back(state);
  _currentState = state;
  state->onEnter();
}

void FSM::pop() {
  if (!_isActive) {
    platform::Log::info("FSM::pop SM is not active yet!");
    return;
  }
  // The bottom state cannot be popped. With [0, 1], state 1 exits and 0 is entered again; with
  // [0], nothing happens.
  if (_stack.size() < 2) return;
  // This copy keeps the state alive for onExit() once the stack has let go of it.
  auto removed = _stack.back();
  _stack.pop_back();
  _currentState = _stack.back();
  removed->onExit();
  _currentState->onEnter();
}

void FSM::switchState(std::int32_t stateId) {
  if (!_isActive) {
    platform::Log::info("FSM::switchState SM is not active yet!");
    return;
  }
  if (_states.empty() || (_currentState && _currentState->stateID() == stateId)) return;
  auto state = bringState(stateId);
  if (isUnknown(state, "switchState", stateId)) return;
  if (_currentState) {
    _currentState->onExit();
    // Replaces the top, so the depth stays the same: [0, 1] switched to 2 becomes [0, 2].
    if (!_stack.empty()) _stack.pop_back();
  }
  _stack.push_back(state);
  _currentState = state;
  state->onEnter();
}

void FSM::setInitialState(std::int32_t stateId) {
  // The number is checked as a position, then looked up as an id: with ids 0 and 1, passing 2
  // throws.
  if (stateId < 0 || stateId >= static_cast<std::int32_t>(_states.size())) {
    throw ConfigurationError("[FSM:setInitialState] Out of index array! List count: " +
                             std::to_string(_states.size()) + " Current Index: " + std::to_string(stateId));
  }
  auto state = bringState(stateId);
  if (isUnknown(state, "setInitialState", stateId)) return;
  _initalState = stateId;
  _currentState = state;
}

void FSM::restart() {
  if (_currentState) _currentState->onExit();
  if (_initalState == -1) _initalState = 0;
  setInitialState(_initalState);
  if (_currentState) _currentState->onEnter();
}

void FSM::addState(std::shared_ptr<IState> state) { _states.push_back(std::move(state)); }

void FSM::addStates(const std::vector<std::shared_ptr<IState>>& states) {
  _states.insert(_states.end(), states.begin(), states.end());
}

void FSM::removeState(const IState& state) {
  // Matches by address, not id; the stack and current state are untouched.
  _states.erase(std::remove_if(_states.begin(), _states.end(),
                               [&](const std::shared_ptr<IState>& entry) { return entry.get() == &state; }),
                _states.end());
}

void FSM::removeStates(int index, int count) {
  const int size = static_cast<int>(_states.size());
  // With 5 states, index 3 and count 4 remove positions 3 and 4; a negative count removes nothing.
  const int first = std::clamp(index, 0, size);
  const int last = std::clamp(first + std::max(count, 0), first, size);
  _states.erase(_states.begin() + first, _states.begin() + last);
}

}  // namespace Orvel::AI
