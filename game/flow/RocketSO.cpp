/*
 * Names the two tuning values for access by name, in a table built once on first use.
 */
#include "game/flow/RocketSO.h"

const platform::FieldTable<RocketSO>& RocketSO::fields() {
  static const platform::FieldTable<RocketSO> table{
      platform::field("maxSpeed", &RocketSO::maxSpeed),
      platform::field("heatDecreaseFactor", &RocketSO::heatDecreaseFactor),
  };
  return table;
}
