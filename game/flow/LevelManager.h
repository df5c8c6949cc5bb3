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
  /// The current level is won: the saved record points at the next level from now on, so a
  /// quit on the end screen goes on with that one. Saves; nothing more for the same level.
  void completeLevel();
  /// The next level: the one a completion saved, or (when the current one was not won) the
  /// advance of the level number, saved. Returns it as the new current level.
  LevelSO& nextLevel();
  LevelSO& currentLevel() const;
  /// The number of the level being played (the saved one points past it once it is won).
  int level() const override;
  /// The number after `level`; numbers stop at the largest int rather than wrap round.
  static int levelAfter(int level);
  int levelIndex() const { return _levelIndex; }
  std::size_t levelCount() const { return _levels.size(); }
  const std::vector<platform::Ref<LevelSO>>& levels() const { return _levels; }

 private:
  DataSO& dataSO(const char* origin) const;
  /// `level` becomes the current level, not yet won.
  void play(int level);

  std::vector<platform::Ref<LevelSO>> _levels;
  platform::Ref<DataSO> _dataSO;
  platform::Ref<Database> _database;
  int _levelIndex = 0;
  /// The number of the level being played, and whether it was won.
  int _playedLevel = 1;
  bool _completed = false;
};
