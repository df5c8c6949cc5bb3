#pragma once
// The save database: keeps the player's progress in one file per data object under
// "<persistent data directory>/savedata/", named "{class name}_{position}.sdata" (the type name
// without its namespace: colons are not allowed in every file system), each an [MS-NRBF] string
// record (StringRecord) holding the object's JSON text. At its creation step it checks the
// saved version against the one the application expects, migrates older files, then loads every
// data object from its file, or resets them all and writes every file on a first installation.
// Game code calls `saveGame` after every change worth keeping. The game's Database fills in the
// hooks. A persistent singleton reached through `BaseDatabase::instance()`.
//
//   Authoring        setSaveData, setMigrationManager, setResetGameAtLaunch, setDisableDBLoad
//   Hooks            getDatabaseSO, getDBVersion, setDBVersion, getPreviousVersionNumber
//   Operations       saveGame, saveOnce, saveTogether, saveThen, reset
//   Files            saveDirectory, saveFilePath, saveFileName, readSaveFile
//
// Where the files are kept safe:
// - every file is replaced atomically: after a crash it holds the old record or the new one; the
//   start-up removes the temporary files that saves cut short by a crash or a kill left behind;
// - the writes happen off the frame thread (platform::FileWriter), which the engine drains at
//   quit, pause, focus loss and shutdown;
// - a file that cannot be written is logged with its path and the reason, keeps its old content,
//   and the other files are still written; the failure counts for the run's exit status;
// - a file that holds no valid record or no JSON object, or is no file at all (a directory, a
//   FIFO, a link to a device, anything beyond FileSystem::kMaximumDataFileBytes), is logged,
//   renamed aside to "<file name>.corrupt" (then ".corrupt.1", ...; so no later save overwrites
//   the only copy) and counts as missing; when no usable file remains, the start-up resets as on a
//   first installation;
// - a file that cannot be read just now (permission denied, an I/O error, too many open files)
//   says nothing about its content: it is left untouched with an error naming it and the reason,
//   its data object keeps the values it has, and every save of this run refuses to write that
//   file, with an error, so the progress it holds comes back once the cause is gone;
// - a reset stamps the version the application expects, so the next release finds the real saved
//   version and migrates; saved data of version 0 (older builds) is loaded as it is, then stamped.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/SingletonDontDestroy.h"
#include "framework/persistence/BaseDataObject.h"
#include "framework/persistence/DBMigrationManager.h"
#include "platform/core/Ref.h"
#include "platform/storage/Result.h"

namespace Orvel {

class BaseDatabase : public SingletonDontDestroy<BaseDatabase> {
 public:
  // Authoring ----------------------------------------------------------------------------------
  // Set by the scene that holds the database, before its creation step.

  /// The data objects to save, in file order; position 0 holds the game's player record.
  void setSaveData(std::vector<platform::Ref<BaseDataObject>> saveData) { _saveData = std::move(saveData); }
  void setMigrationManager(platform::Ref<DBMigrationManager> manager) { _migrationManager = std::move(manager); }
  void setResetGameAtLaunch(bool value) { _resetGameAtLaunch = value; }
  void setDisableDBLoad(bool value) { _disableDBLoad = value; }

  const std::vector<platform::Ref<BaseDataObject>>& saveData() const { return _saveData; }
  /// Authored switches that the database's own flow does not consult.
  bool resetGameAtLaunch() const { return _resetGameAtLaunch; }
  bool disableDBLoad() const { return _disableDBLoad; }
  DBMigrationManager* migrationManager() const { return _migrationManager.get(); }

  // Hooks --------------------------------------------------------------------------------------

  /// The player record.
  virtual BaseDataObject& getDatabaseSO() = 0;
  /// The version in the player record; before anything is loaded, the version the application
  /// expects.
  virtual int getDBVersion() = 0;
  virtual void setDBVersion(int version) = 0;
  /// The version stored in the player record's file; 0 when there is none or it cannot be read.
  virtual int getPreviousVersionNumber() = 0;

  // Operations ---------------------------------------------------------------------------------

  /// Writes every data object to its file: the bytes are made now and handed to the engine's
  /// FileWriter, which replaces the files off the frame thread. Inside `saveOnce`, the save waits
  /// for its end.
  void saveGame();
  /// Runs `changes` with every save they ask for held back, then saves once if any was asked
  /// for: changes that belong together (a purchase's money and upgrade, a won level's reward
  /// and next level) reach the files in one write, so no crash can keep one without the other.
  /// Nested calls save at the end of the outermost.
  void saveOnce(const std::function<void()>& changes);
  /// saveOnce on the running database; without one, `changes` run as they are.
  static void saveTogether(const std::function<void()>& changes);
  /// Saves, then runs `announce` (an event that says the change is saved); inside `saveOnce`
  /// both wait for its one save.
  void saveThen(const std::function<void()>& announce);
  /// Resets every data object in list order, stamps the expected version, then saves.
  void reset();

  // Files --------------------------------------------------------------------------------------

  /// "<persistent data directory>/savedata/", with the closing slash.
  static std::string saveDirectoryOf(const std::string& dataDirectory);
  /// "{0}_{1}.sdata": the data object's type name without its namespace ("BaseDataSO" for
  /// "Orvel::BaseDataSO") and its position in the save list.
  static std::string saveFileName(const std::string& typeName, std::size_t position);
  /// The class name in a type name: what follows the last "::" of the namespaces.
  static std::string classNameOf(const std::string& typeName);
  /// The JSON text of a save file, or what is wrong with it (the message names the file). The
  /// failure's kind tells a file that is damaged or no save file at all (Invalid), one that
  /// cannot be read just now (Unavailable) and one that is not there (Missing).
  static platform::Result<std::string> readSaveFile(const std::string& path);

  /// The save directory of the running engine's data directory.
  std::string saveDirectory() const;
  /// The file of the data object at `position`; throws std::out_of_range outside the list and
  /// ConfigurationError for a position without a data object.
  std::string saveFilePath(std::size_t position) const;

 protected:
  /// The start-up: version check, migration when the saved data is older, load.
  void awake() override;

  /// Logs the outcome; true when the saved data is older than the application.
  bool versionCheck();
  /// Passes every file through the migration chain, then loads, stamps the version and saves.
  void migrateDB();
  /// Restores every data object from its file; resets when no usable file was found.
  void loadGame();

  /// For getPreviousVersionNumber: `fresh` restored from the save file `fileName`, with the
  /// failures logged under "[Database::getPreviousVersionNumber]"; the `version` it then holds.
  int readPreviousVersion(BaseDataObject& fresh, const std::string& fileName);

 private:
  /// The version authored in the player record, read before anything is loaded.
  int expectedVersion();
  /// Removes the temporary files of saves that were cut short in earlier runs.
  void removeAbandonedTemporaryFiles();
  /// Renames an unusable file aside so that no later save replaces it, and says so.
  void setAside(const std::string& path, const std::string& reason);
  /// Keeps every save of this run from writing over a file that could not be read.
  void refuseSaving(const std::string& path, const std::string& reason);
  /// Restores one data object from its file, as loadGame does; true when the file was used.
  bool loadFile(BaseDataObject& object, const std::string& path);
  /// The end of the outermost saveOnce: its save, then what waited for it.
  void endBatch();

  std::vector<platform::Ref<BaseDataObject>> _saveData;
  bool _resetGameAtLaunch = false;
  bool _disableDBLoad = false;
  platform::Ref<DBMigrationManager> _migrationManager;
  std::optional<int> _expectedVersion;
  /// Files that could not be read in this run, with the reason: never written in this run.
  std::map<std::string, std::string> _unreadableFiles;
  /// saveOnce: how deep, whether a save was asked for, and what waits for it.
  int _batchDepth = 0;
  bool _saveDue = false;
  std::vector<std::function<void()>> _announcements;
};

}  // namespace Orvel
