#include "game/flow/Events.h"

#include <typeinfo>

const std::vector<Events::Row>& Events::table() {
  static const std::vector<Row> rows = {
      {ON_COLLISION_ENTER, typeid(Payload::ON_COLLISION_ENTER)},
      {ON_COLLISION_EXIT, typeid(Payload::ON_COLLISION_EXIT)},
      {ON_TRIGGER_ENTER, typeid(Payload::ON_TRIGGER_ENTER)},
      {ON_TRIGGER_EXIT, typeid(Payload::ON_TRIGGER_EXIT)},
      {LEVEL_LOADED, typeid(Payload::LEVEL_LOADED)},
      {LEVEL_FAILED, typeid(Payload::LEVEL_FAILED)},
      {LEVEL_COMPLETED, typeid(Payload::LEVEL_COMPLETED)},
      {PLAYER_CREATED, typeid(Payload::PLAYER_CREATED)},
      {GAME_STATE_CHANGED, typeid(Payload::GAME_STATE_CHANGED)},
      {RACE_STARTED, typeid(Payload::RACE_STARTED)},
      {ROCKET_STACK_POWER_UPDATED, typeid(Payload::ROCKET_STACK_POWER_UPDATED)},
      {HEAT_UPDATED, typeid(Payload::HEAT_UPDATED)},
      {HIDE_UPGRADE_PANEL, typeid(Payload::HIDE_UPGRADE_PANEL)},
      {HIDE_DATA_PANEL, typeid(Payload::HIDE_DATA_PANEL)},
      {MONEY_CHANGED, typeid(Payload::MONEY_CHANGED)},
  };
  return rows;
}
