#pragma once
// The player's saved record: the framework's part (level, version, switches) and the economy's
// numbers. The save database writes it first, as "DataSO_0.sdata".

#include <string>
#include <vector>

#include "framework/persistence/BaseDataSO.h"
#include "platform/storage/FieldTable.h"

class DataSO : public Orvel::BaseDataSO {
 public:
  /// The money of a fresh game.
  static constexpr float START_MONEY = 1000.0f;

  // Floats holding whole numbers, as the save files have always stored them.
  /// Speed upgrades bought, plus one.
  float speedUpgradeLevel = 1.0f;
  /// Cooler upgrades bought, plus one.
  float coolerUpgradeLevel = 1.0f;
  /// A fresh record holds none; a fresh game (reset) starts with 1000.
  float money = 0.0f;

  /// The framework's reset first (level 1 and the rest), then both upgrade levels 1 and 1000 money.
  void reset() override;

  /// What is outside the range the game plays with, one sentence each: a level below 1, money that
  /// is negative or no finite number, an upgrade level that is not a whole number from 1 on. None
  /// for a record the game could have saved. For the save tool's check.
  std::vector<std::string> numbersOutOfRange() const;

  std::string typeName() const override { return "DataSO"; }
  static const platform::FieldTable<DataSO>& fields();

 protected:
  const Orvel::DataFields& dataFields() const override { return Orvel::dataFieldsOf<DataSO>(); }
};
