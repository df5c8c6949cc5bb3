#include "game/flow/InventoryManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/ConfigurationError.h"
#include "framework/core/Event.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/persistence/BaseDatabase.h"
#include "game/flow/Events.h"
#include "platform/log/Log.h"

namespace {

/// Amounts come from prices and rewards: a negative or non-finite one is a fault upstream, and
/// storing it would break "money never goes below 0" or write a record that cannot be read back.
bool isAmount(float value, const char* origin) {
  // isfinite turns away NaN and infinities; 0 passes, so adding 0 still saves and announces.
  if (std::isfinite(value) && value >= 0.0f) return true;
  platform::Log::error("[{0}] Refused the amount {1}: amounts are finite and not negative", origin, value);
  return false;
}

}  // namespace

float InventoryManager::money() const { return dataSO("InventoryManager::money").money; }

bool InventoryManager::hasEnoughMoney(float cost) const {
  return cost <= dataSO("InventoryManager::hasEnoughMoney").money;
}

void InventoryManager::increaseMoney(float value) {
  constexpr const char* origin = "InventoryManager::increaseMoney";
  DataSO& record = dataSO(origin);
  if (!isAmount(value, origin)) return;
  record.money += value;
  moneyChanged(origin);
}

// A shortfall is not reported: with 30 in the record, taking 50 gives -20, which is raised to 0.
// Callers that must not underpay ask hasEnoughMoney first.
void InventoryManager::decreaseMoney(float value) {
  constexpr const char* origin = "InventoryManager::decreaseMoney";
  DataSO& record = dataSO(origin);
  if (!isAmount(value, origin)) return;
  record.money -= value;
  record.money = std::max(0.0f, record.money);
  moneyChanged(origin);
}

DataSO& InventoryManager::dataSO(const char* origin) const {
  if (!_dataSO) throw Orvel::ConfigurationError("[" + std::string(origin) + "] _dataSO is not set");
  return *_dataSO;
}

void InventoryManager::moneyChanged(const char* origin) {
  const auto announce = [this] {
    Orvel::OrvelExtensions::dispatchEvent(
        *this, Orvel::Event<Events::Payload::MONEY_CHANGED>(Events::MONEY_CHANGED, _dataSO->money), false);
  };
  if (Orvel::BaseDatabase* database = Orvel::BaseDatabase::instance()) {
    // Within a purchase or a level's completion, the announcement follows their one save.
    database->saveThen(announce);
  } else {
    platform::Log::error("[{0}] There is no save database: the money is not saved", origin);
    announce();
  }
}
