/*
 * Maps a growing level number to an index in the authored list and saves progress. The levels and
 * the player record must be set before initialize, which starts the saved level; completeLevel
 * saves the following number and nextLevel moves on to it. Between those two calls the saved
 * number is ahead of the played one.
 */
#include "game/flow/LevelManager.h"

#include <limits>

#include "framework/core/ConfigurationError.h"
#include "framework/persistence/BaseDatabase.h"
#include "platform/log/Log.h"

void LevelManager::setLevels(std::vector<LevelSO*> levels) {
  _levels.clear();
  for (LevelSO* level : levels) _levels.emplace_back(level);
}

DataSO& LevelManager::dataSO(const char* origin) const {
  if (!_dataSO) throw Orvel::ConfigurationError("[" + std::string(origin) + "] _dataSO is not set");
  return *_dataSO;
}

void LevelManager::initialize() {
  constexpr const char* origin = "LevelManager::initialize";
  if (_levels.empty()) {
    // Nothing could ever be loaded: say so now rather than with a failure somewhere later.
    platform::Log::warning("[LevelManager::initialize] Level count is zero!");
    throw Orvel::ConfigurationError("[LevelManager::initialize] Level count is zero!");
  }
  DataSO& record = dataSO(origin);
  // The cast gives null both without a database and with one of another type, so one check covers
  // both.
  _database = dynamic_cast<Database*>(Orvel::BaseDatabase::instance());
  if (!_database) throw Orvel::ConfigurationError("[LevelManager::initialize] Database cannot be found!");
  if (record.level < 1) {
    platform::Log::warning("[LevelManager::initialize] Saved level {0} is below 1; playing level 1", record.level);
    record.level = 1;
  }
  play(record.level);
}

void LevelManager::completeLevel() {
  DataSO& record = dataSO("LevelManager::completeLevel");
  if (_completed) return;
  _completed = true;
  record.level = levelAfter(_playedLevel);
  if (Database* database = _database.get()) database->saveGame();
}

LevelSO& LevelManager::nextLevel() {
  DataSO& record = dataSO("LevelManager::nextLevel");
  // After a win the record already holds the next number: winning 5 saved 6, and 6 is played.
  // Without a win, 5 becomes 6 here.
  if (!_completed) {
    record.level = levelAfter(record.level);
    if (Database* database = _database.get()) database->saveGame();
  }
  play(record.level);
  return currentLevel();
}

int LevelManager::levelAfter(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }

void LevelManager::play(int level) {
  _playedLevel = level;
  _completed = false;
  // Numbers start at 1 and indexes at 0: with three levels, 3 gives index 2 and 4 wraps to 0. An
  // empty list would make this divide by zero, hence the check in initialize.
  _levelIndex = (level - 1) % static_cast<int>(_levels.size());
}

LevelSO& LevelManager::currentLevel() const {
  // A negative index becomes a huge unsigned value, so one comparison catches both ends.
  const auto index = static_cast<std::size_t>(_levelIndex);
  if (index >= _levels.size() || !_levels[index]) {
    throw Orvel::ConfigurationError("[LevelManager::currentLevel] No level at index " + std::to_string(_levelIndex));
  }
  return *_levels[index];
}

int LevelManager::level() const {
  (void)dataSO("LevelManager::level");
  return _playedLevel;
}
