#pragma once
// What a state sees of its machine: transitions by state id, the state list, and the machine's
// scene object.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/IState.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::AI {

class IFSM {
 public:
  virtual ~IFSM() = default;
  virtual void push(std::int32_t stateId) = 0;
  virtual void pop() = 0;
  virtual void switchState(std::int32_t stateId) = 0;
  virtual void addState(std::shared_ptr<IState> state) = 0;
  virtual void addStates(const std::vector<std::shared_ptr<IState>>& states) = 0;
  virtual void removeState(const IState& state) = 0;
  virtual void removeStates(int index, int count) = 0;
  virtual void restart() = 0;
  virtual bool isInitialized() const = 0;
  virtual platform::SceneObject& machineObject() const = 0;

  /// The component T on the machine's scene object, or null.
  template <typename T>
  T* getComponent() const {
    return machineObject().getComponent<T>();
  }
};

}  // namespace Orvel::AI
