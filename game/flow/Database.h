#pragma once
// The game's save database: the framework's start-up, saving and migration over the game's save
// list, whose first entry is the player record DataSO (saved as "DataSO_0.sdata"). The first
// scene authors it with the save list of GameData:
//
//   database.setSaveData(GameData::current().saveData());

#include "framework/persistence/BaseDatabase.h"
#include "game/flow/DataSO.h"

class Database : public Orvel::BaseDatabase {
 public:
  /// The player record at position 0 of the save list; ConfigurationError when it is not a DataSO.
  Orvel::BaseDataObject& getDatabaseSO() override;
  /// The player record's version: before loading, the version this build expects.
  int getDBVersion() override;
  void setDBVersion(int version) override;
  /// The version in "DataSO_0.sdata", read into a fresh record; 0 when there is no usable file.
  int getPreviousVersionNumber() override;

 private:
  DataSO& dataSO();
};
