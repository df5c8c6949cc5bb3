/*
 * Brings the player's data objects in step with their files at start-up and writes them back on
 * request. The start-up order is fixed: pin the expected version, wait for pending writes, clean
 * up, compare versions, migrate if the file is older, load. Files are read through readSaveFile,
 * and the kind of a failure decides whether the file is renamed aside or entered in
 * _unreadableFiles, which saveGame consults before writing. A path is built from the object's type
 * name and list position, so both must stay stable between releases. Saves asked for inside
 * saveOnce wait for endBatch.
 */
#include "framework/persistence/BaseDatabase.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/ConfigurationError.h"
#include "framework/persistence/StringRecord.h"
#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/FileWriter.h"

namespace Orvel {
namespace {

// Every save path is built from this name; changing it would make existing players look like first
// installations.
constexpr const char* kSaveFolder = "savedata";
// Further unusable copies of one file get a number: "DataSO_0.sdata.corrupt.1", ...
constexpr const char* kAsideSuffix = ".corrupt";

// A migrated text goes into the file only when it still reads as a data object.
platform::Result<void> checkJsonObject(const std::string& text) {
  try {
    // Valid JSON is not enough: "[1]" parses but is an array, so it ends in the failure below.
    // Parse errors arrive as exceptions and are turned into a failure too.
    if (nlohmann::json::parse(text).is_object()) return {};
    return platform::Failure{"the migrated text is not a JSON object"};
  } catch (const nlohmann::json::exception& error) {
    return platform::Failure{std::string("the migrated text is not valid JSON: ") + error.what()};
  }
}

}  // namespace

// Operations -------------------------------------------------------------------------------------

void BaseDatabase::saveGame() {
  // Inside a batch only the wish to save is noted, so five calls still end in one save.
  if (_batchDepth > 0) {
    _saveDue = true;
    return;
  }
  platform::FileWriter& writer = platform::FileWriter::current();
  constexpr const char* origin = "Database::saveGame";
  // The index is part of the file name, so an empty position is skipped without renumbering: the
  // object at position 2 keeps its "_2" file even when position 1 is empty.
  for (std::size_t i = 0; i < _saveData.size(); ++i) {
    BaseDataObject* object = _saveData[i].get();
    if (!object) {
      writer.reportFailure(origin, "there is no data object at position " + std::to_string(i));
      continue;
    }
    const std::string path = saveDirectory() + saveFileName(object->typeName(), i);
    if (auto unreadable = _unreadableFiles.find(path); unreadable != _unreadableFiles.end()) {
      writer.reportFailure(origin, "'" + path + "' is not saved in this run: it could not be read at start (" +
                                       unreadable->second + "), and saving would write over the progress it may hold");
      continue;
    }
    std::string record = StringRecord::write(object->toJson());
    // The size measured is that of the finished record, wrapping included, because readSaveFile
    // applies the same limit to the whole file.
    if (record.size() > platform::FileSystem::kMaximumDataFileBytes) {
      // A file the next start-up would refuse to read: the old one is worth more.
      writer.reportFailure(origin, "cannot save '" + path + "': its " + std::to_string(record.size()) +
                                       " bytes are more than the " +
                                       std::to_string(platform::FileSystem::kMaximumDataFileBytes) +
                                       " a save file may hold; the file keeps what it held");
      continue;
    }
    // The folder is made, the bytes written, flushed and renamed into place off the frame thread.
    writer.write(path, std::move(record), origin);
  }
}

// The depth goes down on both ways out. With two nested calls it runs 1, 2, 1, 0, and only the
// step to 0 saves. When `changes` throws, what it altered before is still in the objects, so the
// outermost call saves as usual and then passes the exception on.
void BaseDatabase::saveOnce(const std::function<void()>& changes) {
  ++_batchDepth;
  try {
    changes();
  } catch (...) {
    if (--_batchDepth == 0) endBatch();
    throw;
  }
  if (--_batchDepth == 0) endBatch();
}

void BaseDatabase::saveTogether(const std::function<void()>& changes) {
  if (BaseDatabase* database = instance()) {
    database->saveOnce(changes);
  } else {
    changes();
  }
}

void BaseDatabase::saveThen(const std::function<void()>& announce) {
  if (_batchDepth > 0) {
    _saveDue = true;
    _announcements.push_back(announce);
    return;
  }
  saveGame();
  announce();
}

// Expects _batchDepth to be 0 already; otherwise saveGame would only set _saveDue again. The
// waiting list is moved to a local first, because an announcement may itself call saveOnce or
// saveThen, which must not add to the list being walked.
void BaseDatabase::endBatch() {
  std::vector<std::function<void()>> announcements;
  announcements.swap(_announcements);
  if (std::exchange(_saveDue, false)) saveGame();
  for (const std::function<void()>& announce : announcements) announce();
}

void BaseDatabase::reset() {
  // Taken before the loop, since resetting the player record puts its version back to 0 and a
  // first call after that would remember the wrong number.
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
  // The closing slash matters: callers append the file name directly.
  return platform::FileSystem::join(dataDirectory, kSaveFolder) + "/";
}

std::string BaseDatabase::saveFileName(const std::string& typeName, std::size_t position) {
  return classNameOf(typeName) + "_" + std::to_string(position) + ".sdata";
}

std::string BaseDatabase::classNameOf(const std::string& typeName) {
  // The search for "::" starts at the first '<', so separators inside template arguments do not
  // count: "A::Box<B::Item>" gives "Box<B::Item>". Without a '<', find returns npos and rfind
  // searches the whole name.
  const std::size_t separator = typeName.rfind("::", typeName.find('<'));
  return separator == std::string::npos ? typeName : typeName.substr(separator + 2);
}

platform::Result<std::string> BaseDatabase::readSaveFile(const std::string& path) {
  platform::Result<std::string> bytes = platform::FileSystem::readFile(path, platform::FileSystem::kMaximumDataFileBytes);
  // Handed on unchanged so that the failure's kind survives; loadFile, migrateDB and
  // readPreviousVersion branch on it.
  if (!bytes) return bytes.failure();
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
  // Reads below must see what earlier saves of this run asked for (a scene that holds a database
  // loaded again).
  platform::FileWriter::current().drain();
  // Must follow the drain above, so that no write of this run is still using a temporary file.
  removeAbandonedTemporaryFiles();
  if (versionCheck()) migrateDB();
  platform::Log::info("[Database::Awake] Database is working on Device Mode.");
  loadGame();
  // Example: with 3 expected and a file saying 0, versionCheck reports a first installation,
  // loadGame restores the 0, and the record is stamped 3 here. After a real first installation,
  // reset has already stamped it and nothing happens. An expected version of 0 leaves nothing to
  // stamp.
  if (expected > 0 && getDBVersion() <= 0) {
    // Saved by an older build, which always wrote version 0: loaded as current data, and from now
    // on stamped with this version so that a later release can migrate it.
    setDBVersion(expected);
    saveGame();
  }
}

// Compares the version in the file with the one in memory, so it has to run before loadGame
// replaces the latter. File 2 against application 3 asks for migration; equal versions, or a file
// newer than the application, do not.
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
  // Integer division drops the last three digits: 123456 is logged as 123.
  platform::Log::info("[Database::versionCheck] Version: '{0}' Version(Major 3 Digits): '{1}'", current,
                      current / 1000);
  return false;
}

void BaseDatabase::migrateDB() {
  platform::Log::info("[Database::migrateDB] Migration started.");
  // Both versions are read up front, because the loadGame below overwrites the record's version
  // with the one from the file.
  const int previous = getPreviousVersionNumber();
  const int current = getDBVersion();
  DBMigrationManager* manager = migrationManager();
  // Checked before the loop, so a missing manager stops the start-up with no file touched.
  if (!manager) throw ConfigurationError("[Database::migrateDB] DBMigrationManager could not be found!");
  manager->initialize(previous);

  for (std::size_t i = 0; i < _saveData.size(); ++i) {
    // Each file has its own try block: a failure is logged and the remaining files are still
    // migrated.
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
      // Registered before the throw, because the saveGame at the end of the migration would
      // otherwise write over this file.
      if (!text && text.failureKind() == platform::FailureKind::Unavailable) refuseSaving(path, text.error());
      if (!text) throw std::runtime_error(text.error());
      const std::string migrated = manager->migrate(*text, classNameOf(object->typeName()));
      // A step that breaks the text must not cost the player the file it came from.
      if (platform::Result<void> valid = checkJsonObject(migrated); !valid) {
        throw std::runtime_error("'" + path + "' is kept as it was: " + valid.error());
      }
      // Written directly and not through FileWriter, so the loadGame after the loop already reads
      // the migrated text.
      const platform::Result<void> written = platform::FileSystem::writeFileAtomically(path, StringRecord::write(migrated));
      if (!written) throw std::runtime_error(written.error());
    } catch (const std::exception& error) {
      platform::Log::error("[Database::migrateDB] Error: {0}", error.what());
    }
  }

  manager->release();
  loadGame();
  // The loaded record may still carry the old version from its file; stamping it before the save
  // keeps the next launch from migrating again.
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
    // A missing file is no error; the object keeps the values it has, as when a release adds a
    // data object to the list.
    if (!platform::FileSystem::exists(path)) continue;
    if (loadFile(*object, path)) ++found;
  }
  // One usable file is enough to prevent the reset. If every file was unreadable, the objects are
  // reset in memory, while saveGame still refuses the paths in _unreadableFiles.
  if (found == 0) reset();
}

bool BaseDatabase::loadFile(BaseDataObject& object, const std::string& path) {
  try {
    platform::Result<std::string> text = readSaveFile(path);
    if (!text) {
      // Each of these cases returns, so the restore below works on a text that was read.
      switch (text.failureKind()) {
        case platform::FailureKind::Missing:  // gone since it was seen
          return false;
        case platform::FailureKind::Unavailable:
          refuseSaving(path, text.error());
          platform::Log::error(
              "[Database::loadGame] Error: {0}; it is left as it is, and this run keeps the data object's values and "
              "does not save over it",
              text.error());
          return false;
        case platform::FailureKind::Invalid:
          setAside(path, text.error());
          return false;
      }
    }
    // A failed restore changes nothing in the object, so it keeps its earlier values when the file
    // is set aside.
    if (platform::Result<void> restored = object.overwriteFromJson(*text); !restored) {
      setAside(path, "'" + path + "' holds no data object: " + restored.error());
      return false;
    }
    return true;
  } catch (const std::logic_error&) {
    throw;  // a configuration or programming error, not the file's
  } catch (const std::exception& error) {
    // Out of memory, most likely: nothing is known about the content, so it is left alone.
    refuseSaving(path, error.what());
    platform::Log::error(
        "[Database::loadGame] Error: cannot read '{0}': {1}; it is left as it is, and this run keeps the data "
        "object's values and does not save over it",
        path, error.what());
    return false;
  }
}

// The result is whatever `fresh` holds at the end, so the caller must pass an object whose version
// is 0 for a missing file to count as 0. It needs an int field named "version"; std::get throws
// for another type.
int BaseDatabase::readPreviousVersion(BaseDataObject& fresh, const std::string& fileName) {
  const std::string path = saveDirectory() + fileName;
  if (platform::FileSystem::exists(path)) {
    const platform::Result<std::uint64_t> size = platform::FileSystem::fileSize(path);
    // An empty file is only noted here and leaves `fresh` as it was. If the size cannot be
    // determined, the read below is tried and reports the reason.
    if (size && *size == 0) {
      platform::Log::info("[Database::getPreviousVersionNumber] file.Length = 0 ");
    } else {
      platform::Result<void> restored;
      try {
        platform::Result<std::string> text = readSaveFile(path);
        restored = text ? fresh.overwriteFromJson(*text) : platform::Result<void>(text.failure());
      } catch (const std::logic_error&) {
        throw;
      } catch (const std::exception& error) {
        // Marked Unavailable so that the check below protects the file: an exception says nothing
        // about its content.
        restored = platform::Failure{"cannot read '" + path + "': " + error.what(), platform::FailureKind::Unavailable};
      }
      if (!restored) platform::Log::error("[Database::getPreviousVersionNumber] Error: {0}", restored.error());
      // Without the real version, a save over this file could stamp unmigrated data as current.
      if (!restored && restored.failureKind() == platform::FailureKind::Unavailable) {
        refuseSaving(path, restored.error());
      }
    }
  }
  return std::get<int>(fresh["version"]);
}

// Helpers ----------------------------------------------------------------------------------------

int BaseDatabase::expectedVersion() {
  // Asked once and remembered, because getDBVersion follows the player record: with 5 authored and
  // 3 in the file, it answers 3 after loading while this still answers 5.
  if (!_expectedVersion) _expectedVersion = getDBVersion();
  return *_expectedVersion;
}

void BaseDatabase::removeAbandonedTemporaryFiles() {
  const platform::Result<std::vector<std::string>> removed =
      platform::FileSystem::removeAbandonedTemporaryFiles(saveDirectory());
  // A failed clean-up is only a warning; the start-up goes on.
  if (!removed) {
    platform::Log::warning("[Database::Awake] {0}", removed.error());
  } else if (!removed->empty()) {
    platform::Log::info("[Database::Awake] Removed {0} temporary files of saves that were cut short", removed->size());
  }
}

void BaseDatabase::setAside(const std::string& path, const std::string& reason) {
  const std::optional<std::string> aside = platform::FileSystem::unusedPathLike(path + kAsideSuffix);
  // Without a free name there is nothing to rename to, so a failure is made up and takes the same
  // path as a failed rename. Past the check below, `aside` therefore holds a name.
  const platform::Result<void> moved =
      aside ? platform::FileSystem::rename(path, *aside)
            : platform::Result<void>(platform::Failure{"every name from '" + path + kAsideSuffix + "' to '" +
                                                       kAsideSuffix + ".999' is taken"});
  if (!moved) {
    platform::Log::error("[Database::loadGame] Error: {0}; it counts as missing, and it could not be set aside: {1}",
                         reason, moved.error());
    return;
  }
  platform::Log::error("[Database::loadGame] Error: {0}; it counts as missing and is kept as '{1}'", reason,
                       platform::FileSystem::fileNameOf(*aside));
}

void BaseDatabase::refuseSaving(const std::string& path, const std::string& reason) {
  // emplace keeps the first reason when the version check and the load both report the same path.
  // The key must be spelled exactly as saveGame builds it, or the lookup there misses.
  _unreadableFiles.emplace(path, reason);
}

}  // namespace Orvel
