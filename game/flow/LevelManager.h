#pragma once
// Which authored level is current, and the saved 1-based level number. Play goes on with the first
// level after the last one while the number keeps counting up.

#include <vector>

#include "framework/core/BaseSingleton.h"
#include "game/flow/DataSO.h"
#include "game/flow/Database.h"
#include "game/flow/LevelSO.h"
#include "game/ui/ILevelNumber.h"
#include "platform/core/Ref.h"

class LevelManager : public Orvel::BaseSingleton<LevelManager>, public ILevelNumber {
 public:
  void setLevels(std::vector<LevelSO*> levels);
  void setDataSO(DataSO& dataSO) { _dataSO = dataSO; }

  /// Takes the save database and the index of the saved level. A saved level below 1 (a damaged
  /// save) is logged and played as level 1.
  void initialize();
  /// Advances the level number and the index, saves, and returns the new current level.
  LevelSO& nextLevel();
  LevelSO& currentLevel() const;
  /// The saved level number.
  int level() const override;
  int levelIndex() const { return _levelIndex; }
  std::size_t levelCount() const { return _levels.size(); }
  const std::vector<platform::Ref<LevelSO>>& levels() const { return _levels; }

 private:
  DataSO& dataSO(const char* origin) const;

  std::vector<platform::Ref<LevelSO>> _levels;
  platform::Ref<DataSO> _dataSO;
  platform::Ref<Database> _database;
  int _levelIndex = 0;
};
