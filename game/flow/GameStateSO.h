#pragma once
// The phase of play, recorded by the gameplay manager once each phase's camera move is complete;
// the game screen, the race HUD and the upgrade panel follow it through "GAME_STATE_CHANGED".

#include <string>

#include "framework/persistence/BaseDataObject.h"
#include "game/flow/GamePhase.h"
#include "platform/storage/FieldTable.h"

class GameStateSO : public Orvel::BaseDataObject {
 public:
  GamePhase gamePhase = GamePhase::InitialPhase;

  /// Records `phase`, then broadcasts "GAME_STATE_CHANGED" with this object as payload, on every
  /// call, also when the phase does not change. The sender is the event bus's own scene object,
  /// since a data object has none. Without a bus only the phase is recorded.
  void setGamePhase(GamePhase phase);

  /// Back to InitialPhase, without an event. Also runs when the run's data objects are unloaded.
  void reset() override;

  std::string typeName() const override { return "GameStateSO"; }
  static const platform::FieldTable<GameStateSO>& fields();

 protected:
  const Orvel::DataFields& dataFields() const override { return Orvel::dataFieldsOf<GameStateSO>(); }
};
