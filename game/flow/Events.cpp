/*
 * Pairs each event name with the run-time form of its payload type, taken from the alias of the
 * same name in Payload, so that changing an alias changes its row too.
 */
#include "game/flow/Events.h"

const std::vector<Events::Row>& Events::table() {
  // A row refers to its name string and does not copy it, so it must be built from a static name,
  // never a temporary. The compiler does not notice an event left out.
  static const std::vector<Row> rows = {
      {ON_COLLISION_ENTER, Orvel::payloadType<Payload::ON_COLLISION_ENTER>()},
      {ON_COLLISION_EXIT, Orvel::payloadType<Payload::ON_COLLISION_EXIT>()},
      {ON_TRIGGER_ENTER, Orvel::payloadType<Payload::ON_TRIGGER_ENTER>()},
      {ON_TRIGGER_EXIT, Orvel::payloadType<Payload::ON_TRIGGER_EXIT>()},
      {LEVEL_LOADED, Orvel::payloadType<Payload::LEVEL_LOADED>()},
      {LEVEL_FAILED, Orvel::payloadType<Payload::LEVEL_FAILED>()},
      {LEVEL_COMPLETED, Orvel::payloadType<Payload::LEVEL_COMPLETED>()},
      {PLAYER_CREATED, Orvel::payloadType<Payload::PLAYER_CREATED>()},
      {GAME_STATE_CHANGED, Orvel::payloadType<Payload::GAME_STATE_CHANGED>()},
      {RACE_STARTED, Orvel::payloadType<Payload::RACE_STARTED>()},
      {ROCKET_STACK_POWER_UPDATED, Orvel::payloadType<Payload::ROCKET_STACK_POWER_UPDATED>()},
      {HEAT_UPDATED, Orvel::payloadType<Payload::HEAT_UPDATED>()},
      {HIDE_UPGRADE_PANEL, Orvel::payloadType<Payload::HIDE_UPGRADE_PANEL>()},
      {HIDE_DATA_PANEL, Orvel::payloadType<Payload::HIDE_DATA_PANEL>()},
      {MONEY_CHANGED, Orvel::payloadType<Payload::MONEY_CHANGED>()},
  };
  return rows;
}
