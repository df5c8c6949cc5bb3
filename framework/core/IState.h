#pragma once
// One state of a stack-based state machine, as the machine drives it.
#include <cstdint>

namespace Orvel::AI {

class IState {
 public:
  virtual ~IState() = default;
  virtual void onEnter() = 0;
  virtual void onExit() = 0;
  virtual void onUpdate() = 0;
  virtual std::int32_t stateID() const = 0;
};

}  // namespace Orvel::AI
