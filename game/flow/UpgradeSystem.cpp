#include "game/flow/UpgradeSystem.h"

#include <string>

#include "framework/core/ConfigurationError.h"
#include "framework/persistence/BaseDatabase.h"
#include "platform/log/Log.h"

namespace {

// A missing database is only logged: the raised level stays in the record in memory.
void saveGame(const char* origin) {
  if (Orvel::BaseDatabase* database = Orvel::BaseDatabase::instance()) {
    database->saveGame();
  } else {
    platform::Log::error("[{0}] There is no save database: the upgrade is not saved", origin);
  }
}

}  // namespace

float UpgradeSystem::upgradeCost(float level) { return level * (level + 2.0f) * 30.0f + 10.0f; }

float UpgradeSystem::speedUpgradeCost() const {
  return upgradeCost(dataSO("UpgradeSystem::speedUpgradeCost").speedUpgradeLevel);
}

float UpgradeSystem::coolerUpgradeCost() const {
  return upgradeCost(dataSO("UpgradeSystem::coolerUpgradeCost").coolerUpgradeLevel);
}

float UpgradeSystem::speedValue() const {
  constexpr const char* origin = "UpgradeSystem::speedValue";
  // Level 0 gives exactly the configured base, level 1 gives 9 × 0.125 = 1.125 times it, and level
  // 8 doubles it.
  return configSO(origin).accelerator * ((dataSO(origin).speedUpgradeLevel + 8.0f) * 0.125f);
}

float UpgradeSystem::coolerValue() const { return dataSO("UpgradeSystem::coolerValue").coolerUpgradeLevel * 10.0f; }

float UpgradeSystem::maxHoldingTimeToExplode() const {
  constexpr const char* origin = "UpgradeSystem::maxHoldingTimeToExplode";
  const DataSO& record = dataSO(origin);
  const ConfigSO& config = configSO(origin);
  const float seconds = config.holdTimeRange.y + (record.speedUpgradeLevel - record.coolerUpgradeLevel) * -0.3f;
  // No time at all is floored at the range's lower bound: without it speed bought far ahead of
  // cooling explodes every race at once, and with no finished race there is no money to buy
  // cooling with. A short time is still a race to play, and stands.
  return seconds > 0.0f ? seconds : config.holdTimeRange.x;
}

// Neither checks nor deducts money. The level is raised before the save so that the save can
// include it.
void UpgradeSystem::upgradeSpeedLevel() {
  constexpr const char* origin = "UpgradeSystem::upgradeSpeedLevel";
  dataSO(origin).speedUpgradeLevel += 1.0f;
  saveGame(origin);
}

void UpgradeSystem::upgradeCoolerLevel() {
  constexpr const char* origin = "UpgradeSystem::upgradeCoolerLevel";
  dataSO(origin).coolerUpgradeLevel += 1.0f;
  saveGame(origin);
}

DataSO& UpgradeSystem::dataSO(const char* origin) const {
  if (!_dataSO) throw Orvel::ConfigurationError("[" + std::string(origin) + "] _dataSO is not set");
  return *_dataSO;
}

ConfigSO& UpgradeSystem::configSO(const char* origin) const {
  if (!_configSO) throw Orvel::ConfigurationError("[" + std::string(origin) + "] _configSO is not set");
  return *_configSO;
}
