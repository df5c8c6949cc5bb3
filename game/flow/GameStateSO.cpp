/*
 * Holds the phase of play and tells listeners about it over the event bus.
 */
#include "game/flow/GameStateSO.h"

#include "framework/core/Dispatcher.h"
#include "framework/core/Event.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"

// The phase is stored before the dispatch, so a listener that reads it from the payload object
// gets the new value.
void GameStateSO::setGamePhase(GamePhase phase) {
  gamePhase = phase;
  if (Orvel::Dispatcher* bus = Orvel::Dispatcher::instance()) {
    Orvel::OrvelExtensions::dispatchEvent(
        *bus, Orvel::Event<Events::Payload::GAME_STATE_CHANGED>(Events::GAME_STATE_CHANGED, this), false);
  }
}

void GameStateSO::reset() { gamePhase = GamePhase::InitialPhase; }

const platform::FieldTable<GameStateSO>& GameStateSO::fields() {
  static const platform::FieldTable<GameStateSO> table{
      platform::field("gamePhase", &GameStateSO::gamePhase),
  };
  return table;
}
