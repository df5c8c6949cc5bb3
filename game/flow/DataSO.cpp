/*
 * Resets the player record, names its stored fields, and reports numbers outside the playable
 * range as text without correcting them.
 */
#include "game/flow/DataSO.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/text/NumberFormat.h"

void DataSO::reset() {
  BaseDataSO::reset();
  speedUpgradeLevel = 1.0f;
  coolerUpgradeLevel = 1.0f;
  money = START_MONEY;
}

// Built on the first call and shared by later ones, with the base record's fields passed in first.
// The quoted names are the JSON keys, so renaming one leaves the value in existing saves
// unmatched.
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

std::vector<std::string> DataSO::numbersOutOfRange() const {
  std::vector<std::string> problems;
  const auto number = [](float value) { return platform::NumberFormat::format(value); };
  if (level < 1) {
    problems.push_back("level " + std::to_string(level) + " is out of its range (1 to " +
                       std::to_string(std::numeric_limits<int>::max()) + ")");
  }
  // NaN compares false with everything, so the sign test alone would let it through.
  if (!std::isfinite(money) || money < 0.0f) {
    problems.push_back("money " + number(money) + " is out of its range (0 or more)");
  }
  const std::pair<const char*, float> upgrades[] = {{"speedUpgradeLevel", speedUpgradeLevel},
                                                     {"coolerUpgradeLevel", coolerUpgradeLevel}};
  for (const auto& [name, value] : upgrades) {
    // Infinity equals its own floor, hence the finite test; 2.5 floors to 2 and is reported, while
    // 3 passes.
    if (!std::isfinite(value) || value < 1.0f || std::floor(value) != value) {
      problems.push_back(std::string(name) + " " + number(value) + " is out of its range (a whole number from 1)");
    }
  }
  return problems;
}
