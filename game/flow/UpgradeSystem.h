#pragma once
// Owns the speed and cooler upgrade levels, kept in the saved player record, and the formulas
// that turn them into prices and into the numbers the rockets fly with. All in single-precision
// floats, computed in the order the formulas are written.

#include "framework/core/BaseSingleton.h"
#include "game/flow/ConfigSO.h"
#include "game/flow/DataSO.h"
#include "platform/core/Ref.h"

class UpgradeSystem : public Orvel::BaseSingleton<UpgradeSystem> {
 public:
  // Authoring ----------------------------------------------------------------------------------

  /// The player record and the game configuration; set by the scene that holds the system.
  void setDataSO(DataSO& dataSO) { _dataSO = dataSO; }
  void setConfigSO(ConfigSO& configSO) { _configSO = configSO; }

  // Queries ------------------------------------------------------------------------------------

  /// Nothing to prepare.
  void initialize() {}
  /// Price of the next upgrade at upgrade level L, the same curve for both: L × (L + 2) × 30 + 10.
  static float upgradeCost(float level);
  /// Price of the next speed upgrade: L × (L + 2) × 30 + 10 at speed level L (100, 250, 460, ...).
  float speedUpgradeCost() const;
  /// Price of the next cooler upgrade, on the same curve.
  float coolerUpgradeCost() const;
  /// The rockets' acceleration for the next race, units per second squared: each speed level
  /// adds an eighth of the configured base.
  float speedValue() const;
  /// The cooler's number on its button: ten per level.
  float coolerValue() const;
  /// The player rocket's overheat time for the next race, seconds: the configured base, 0.3 s
  /// less per speed level above the cooler level (more per level below); the configured range's
  /// lower bound (`holdTimeRange.x`) where that leaves no time at all.
  float maxHoldingTimeToExplode() const;

  // Upgrades -----------------------------------------------------------------------------------
  // Both save; neither announces anything. There is no top level.

  void upgradeSpeedLevel();
  void upgradeCoolerLevel();

 private:
  /// The references; a system without them is a configuration error.
  DataSO& dataSO(const char* origin) const;
  ConfigSO& configSO(const char* origin) const;

  platform::Ref<DataSO> _dataSO;
  platform::Ref<ConfigSO> _configSO;
};
