#pragma once
// The save database: keeps the player's progress in one file per data object under
// "<persistent data directory>/savedata/", named "{type name}_{position}.sdata", each an [MS-NRBF]
// string record (StringRecord) holding the object's JSON text. At its creation step it checks the
// saved version against the one the application expects, migrates older files, then loads every
// data object from its file, or resets them all and writes every file on a first installation.
// Game code calls `saveGame` after every change worth keeping. The game's Database fills in the
// hooks. A persistent singleton reached through `BaseDatabase::instance()`.
//
//   Authoring        setSaveData, setMigrationManager, setResetGameAtLaunch, setDisableDBLoad
//   Hooks            getDatabaseSO, getDBVersion, setDBVersion, getPreviousVersionNumber
//   Operations       saveGame, reset
//   Files            saveDirectory, saveFilePath, saveFileName, readSaveFile
//
// Where the files are kept safe:
// - every file is replaced atomically: after a crash it holds the old record or the new one;
// - a file that cannot be written is logged with its path and the reason, keeps its old content,
//   and the other files are still written;
// - a file that holds no valid record or no JSON object is logged, renamed aside to
//   "<file name>.corrupt" (so no later save overwrites the only copy) and counts as missing; when
//   no usable file remains, the start-up resets as on a first installation;
// - a reset stamps the version the application expects, so the next release finds the real saved
//   version and migrates; saved data of version 0 (older builds) is loaded as it is, then stamped.

#include <cstddef>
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

  /// Writes every data object to its file.
  void saveGame();
  /// Resets every data object in list order, stamps the expected version, then saves.
  void reset();

  // Files --------------------------------------------------------------------------------------

  /// "<persistent data directory>/savedata/", with the closing slash.
  static std::string saveDirectoryOf(const std::string& dataDirectory);
  /// "{0}_{1}.sdata": the data object's type name and its position in the save list.
  static std::string saveFileName(const std::string& typeName, std::size_t position);
  /// The JSON text of a save file, or what is wrong with it (the message names the file).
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
  /// Renames an unusable file aside so that no later save replaces it, and says so.
  void setAside(const std::string& path, const std::string& reason);

  std::vector<platform::Ref<BaseDataObject>> _saveData;
  bool _resetGameAtLaunch = false;
  bool _disableDBLoad = false;
  platform::Ref<DBMigrationManager> _migrationManager;
  std::optional<int> _expectedVersion;
};

}  // namespace Orvel
