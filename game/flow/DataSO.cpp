/*
 * Puts the player record back to a new game's values and builds, once on first use, the field
 * table joining its own three fields to the framework's.
 */
#include "game/flow/DataSO.h"

void DataSO::reset() {
  BaseDataSO::reset();
  speedUpgradeLevel = 1.0f;
  coolerUpgradeLevel = 1.0f;
  money = START_MONEY;
}

const platform::FieldTable<DataSO>& DataSO::fields() {
  static const platform::FieldTable<DataSO> table{
      Orvel::BaseDataSO::fields(),
      {
          platform::field("speedUpgradeLevel", &DataSO::speedUpgradeLevel),
          platform::field("coolerUpgradeLevel", &DataSO::coolerUpgradeLevel),
          platform::field("money", &DataSO::money),
      },
  };
  return table;
}
