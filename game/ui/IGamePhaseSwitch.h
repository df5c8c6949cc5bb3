#pragma once
// What the race button asks of the gameplay manager: to switch the phase of play. The screens find
// the component that implements it among the loaded scenes when they need it.

#include "game/flow/GamePhase.h"

class IGamePhaseSwitch {
 public:
  virtual ~IGamePhaseSwitch() = default;
  virtual void switchState(GamePhase phase) = 0;
};
