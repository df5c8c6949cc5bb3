#include "framework/persistence/BaseDatabase.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/core/ConfigurationError.h"
#include "framework/persistence/StringRecord.h"
#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileSystem.h"

namespace Orvel {
namespace {

constexpr const char* kSaveFolder = "savedata";
constexpr const char* kAsideSuffix = ".corrupt";
// Further unusable copies of one file get a number: "DataSO_0.sdata.corrupt.1", ...
constexpr int kAsideAttempts = 1000;

// A migrated text goes into the file only when it still reads as a data object.
platform::Result<void> checkJsonObject(const std::string& text) {
  try {
    if (nlohmann::json::parse(text).is_object()) return {};
    return platform::Failure{"the migrated text is not a JSON object"};
  } catch (const nlohmann::json::exception& error) {
    return platform::Failure{std::string("the migrated text is not valid JSON: ") + error.what()};
  }
}

}  // namespace

// Operations -------------------------------------------------------------------------------------

void BaseDatabase::saveGame() {
  for (std::size_t i = 0; i < _saveData.size(); ++i) {
    BaseDataObject* object = _saveData[i].get();
    if (!object) {
      platform::Log::error("[Database::saveGame] Error: there is no data object at position {0}", i);
      continue;
    }
    const std::string directory = saveDirectory();
    if (!platform::FileSystem::isDirectory(directory)) {
      if (platform::Result<void> created = platform::FileSystem::createDirectories(directory); !created) {
        platform::Log::error("[Database::saveGame] Error: cannot save '{0}': {1}",
                             directory + saveFileName(object->typeName(), i), created.error());
        continue;
      }
    }
    const std::string path = directory + saveFileName(object->typeName(), i);
    const platform::Result<void> written =
        platform::FileSystem::writeFileAtomically(path, StringRecord::write(object->toJson()));
    if (!written) platform::Log::error("[Database::saveGame] Error: {0}", written.error());
  }
}

void BaseDatabase::reset() {
  const int expected = expectedVersion();
  for (const platform::Ref<BaseDataObject>& object : _saveData) {
    if (object) object->reset();
  }
  // A fresh record says version 0, which every later launch would read as a first installation;
  // the version the application expects lets the next release migrate these files.
  setDBVersion(expected);
  saveGame();
}

// Files ------------------------------------------------------------------------------------------

std::string BaseDatabase::saveDirectoryOf(const std::string& dataDirectory) {
  return platform::FileSystem::join(dataDirectory, kSaveFolder) + "/";
}

std::string BaseDatabase::saveFileName(const std::string& typeName, std::size_t position) {
  return typeName + "_" + std::to_string(position) + ".sdata";
}

platform::Result<std::string> BaseDatabase::readSaveFile(const std::string& path) {
  platform::Result<std::string> bytes = platform::FileSystem::readFile(path);
  if (!bytes) return platform::Failure{bytes.error()};
  platform::Result<std::string> text = StringRecord::read(*bytes);
  if (!text) return platform::Failure{"'" + path + "' is " + text.error()};
  return text;
}

std::string BaseDatabase::saveDirectory() const {
  return saveDirectoryOf(platform::DataDirectory::current().path());
}

std::string BaseDatabase::saveFilePath(std::size_t position) const {
  const BaseDataObject* object = _saveData.at(position).get();
  if (!object) {
    throw ConfigurationError("[Database::saveFilePath] there is no data object at position " + std::to_string(position));
  }
  return saveDirectory() + saveFileName(object->typeName(), position);
}

// Start-up ---------------------------------------------------------------------------------------

void BaseDatabase::awake() {
  // The start-up replaces the singleton's creation step: `instance` finds the database by lookup.
  const int expected = expectedVersion();
  if (versionCheck()) migrateDB();
  platform::Log::info("[Database::Awake] Database is working on Device Mode.");
  loadGame();
  if (expected > 0 && getDBVersion() <= 0) {
    // Saved by an older build, which always wrote version 0: loaded as current data, and from now
    // on stamped with this version so that a later release can migrate it.
    setDBVersion(expected);
    saveGame();
  }
}

bool BaseDatabase::versionCheck() {
  const int previous = getPreviousVersionNumber();
  if (previous <= 0) {
    platform::Log::info("[Database::versionCheck] First Installation.");
    return false;
  }
  const int current = getDBVersion();
  if (previous < current) {
    platform::Log::info("[Database::versionCheck] UPDATE NEEDED! From Version 'v{0}' To Version: 'v{1}' ", previous,
                        current);
    return true;
  }
  platform::Log::info("[Database::versionCheck] Version: '{0}' Version(Major 3 Digits): '{1}'", current,
                      current / 1000);
  return false;
}

void BaseDatabase::migrateDB() {
  platform::Log::info("[Database::migrateDB] Migration started.");
  const int previous = getPreviousVersionNumber();
  const int current = getDBVersion();
  DBMigrationManager* manager = migrationManager();
  if (!manager) throw ConfigurationError("[Database::migrateDB] DBMigrationManager could not be found!");
  manager->initialize(previous);

  for (std::size_t i = 0; i < _saveData.size(); ++i) {
    try {
      BaseDataObject* object = _saveData[i].get();
      if (!object) throw std::runtime_error("there is no data object at position " + std::to_string(i));
      const std::string directory = saveDirectory();
      const std::string path = directory + saveFileName(object->typeName(), i);
      platform::Log::info("[Database::migrateDB] persistent data path: {0}", path);
      if (!platform::FileSystem::isDirectory(directory)) {
        platform::Log::info("[Database::migrateDB] There is no such a directory at {0}", directory);
        continue;
      }
      platform::Result<std::string> text = readSaveFile(path);
      if (!text) throw std::runtime_error(text.error());
      const std::string migrated = manager->migrate(*text, object->typeName());
      // A step that breaks the text must not cost the player the file it came from.
      if (platform::Result<void> valid = checkJsonObject(migrated); !valid) {
        throw std::runtime_error("'" + path + "' is kept as it was: " + valid.error());
      }
      const platform::Result<void> written = platform::FileSystem::writeFileAtomically(path, StringRecord::write(migrated));
      if (!written) throw std::runtime_error(written.error());
    } catch (const std::exception& error) {
      platform::Log::error("[Database::migrateDB] Error: {0}", error.what());
    }
  }

  manager->release();
  loadGame();
  setDBVersion(current);
  saveGame();
  platform::Log::info("[Database::migrateDB] Total {0} files are updated!", _saveData.size());
}

void BaseDatabase::loadGame() {
  int found = 0;
  for (std::size_t i = 0; i < _saveData.size(); ++i) {
    BaseDataObject* object = _saveData[i].get();
    if (!object) {
      platform::Log::error("[Database::loadGame] Error: there is no data object at position {0}", i);
      continue;
    }
    const std::string path = saveDirectory() + saveFileName(object->typeName(), i);
    if (!platform::FileSystem::exists(path)) continue;
    platform::Result<std::string> text = readSaveFile(path);
    if (!text) {
      setAside(path, text.error());
      continue;
    }
    if (platform::Result<void> restored = object->overwriteFromJson(*text); !restored) {
      setAside(path, "'" + path + "' holds no data object: " + restored.error());
      continue;
    }
    ++found;
  }
  if (found == 0) reset();
}

int BaseDatabase::readPreviousVersion(BaseDataObject& fresh, const std::string& fileName) {
  const std::string path = saveDirectory() + fileName;
  if (platform::FileSystem::exists(path)) {
    const platform::Result<std::uint64_t> size = platform::FileSystem::fileSize(path);
    if (size && *size == 0) {
      platform::Log::info("[Database::getPreviousVersionNumber] file.Length = 0 ");
    } else {
      platform::Result<std::string> text = readSaveFile(path);
      platform::Result<void> restored =
          text ? fresh.overwriteFromJson(*text) : platform::Result<void>(platform::Failure{text.error()});
      if (!restored) platform::Log::error("[Database::getPreviousVersionNumber] Error: {0}", restored.error());
    }
  }
  return std::get<int>(fresh["version"]);
}

// Helpers ----------------------------------------------------------------------------------------

int BaseDatabase::expectedVersion() {
  if (!_expectedVersion) _expectedVersion = getDBVersion();
  return *_expectedVersion;
}

void BaseDatabase::setAside(const std::string& path, const std::string& reason) {
  std::string aside = path + kAsideSuffix;
  for (int n = 1; n < kAsideAttempts && platform::FileSystem::exists(aside); ++n) {
    aside = path + kAsideSuffix + "." + std::to_string(n);
  }
  const platform::Result<void> moved = platform::FileSystem::rename(path, aside);
  if (!moved) {
    platform::Log::error("[Database::loadGame] Error: {0}; it counts as missing, and it could not be set aside: {1}",
                         reason, moved.error());
    return;
  }
  platform::Log::error("[Database::loadGame] Error: {0}; it counts as missing and is kept as '{1}'", reason,
                       platform::FileSystem::fileNameOf(aside));
}

}  // namespace Orvel
