#pragma once
// Owns the player's money, kept in the saved player record: every change is saved, then
// announced as "MONEY_CHANGED" with the new amount.

#include "framework/core/BaseSingleton.h"
#include "game/flow/DataSO.h"
#include "platform/core/Ref.h"

class InventoryManager : public Orvel::BaseSingleton<InventoryManager> {
 public:
  // Authoring ----------------------------------------------------------------------------------

  /// The player record; set by the scene that holds the manager.
  void setDataSO(DataSO& dataSO) { _dataSO = dataSO; }

  // Money --------------------------------------------------------------------------------------

  /// Nothing to prepare.
  void initialize() {}
  float money() const;
  /// True when `cost` is at most the money, the exact amount included.
  bool hasEnoughMoney(float cost) const;
  /// Adds `value`, saves, announces.
  void increaseMoney(float value);
  /// Takes away `value` but never below 0, saves, announces.
  void decreaseMoney(float value);

 private:
  /// The record; a manager without one is a configuration error.
  DataSO& dataSO(const char* origin) const;
  /// Saves the game, then broadcasts the money.
  void moneyChanged(const char* origin);

  platform::Ref<DataSO> _dataSO;
};
