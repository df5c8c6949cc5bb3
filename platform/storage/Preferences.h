#pragma once
// The preferences store: small integer settings and flags by string key (which one-time jobs have
// run, the last level a prompt was shown at), kept across runs in one file of the data directory.
//
// Every change is written through at once with an atomic replace: the game changes preferences
// rarely, and a run that ends abruptly (a phone closing the app) keeps everything it set. A write
// that fails is logged; the value stays in memory and `save()` or the engine's shutdown tries
// again.
//
// Start-up reads the file back, after removing the temporary files of writes that were cut short
// (by a crash or a kill) in earlier runs.
// - A file that is damaged, or is no preferences file at all (a directory, a FIFO, a device, a
//   file of more than FileSystem::kMaximumDataFileBytes), is logged, renamed aside to
//   "<file>.corrupt" (then "<file>.corrupt.1", ...) so nothing is lost, and the store starts empty.
// - A single value that is not a 32-bit integer is dropped with a warning and the others are
//   kept: the cleaned file replaces the damaged one first, then a copy of the damaged one is kept
//   aside under the same numbered names. A replace that fails (a full disk) leaves the damaged
//   file, good values and all, where it was.
// - A file that cannot be read just now (permission denied, an I/O error, too many open files)
//   says nothing about its values: it is left untouched with an error naming it and the reason,
//   the store starts empty, and this run never writes the file, so the values come back once the
//   cause is gone. Changes are kept in memory for the run.
//
// The file is a JSON object of key to integer. Keys are arbitrary bytes: a key that is not valid
// UTF-8 (or starts with a NUL byte) is written as a NUL byte followed by its bytes in hexadecimal,
// so every key reads back exactly.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/EngineModule.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Result.h"

namespace platform {

class Preferences : public EngineModule {
 public:
  /// The file name inside the data directory.
  static constexpr const char* kFileName = "preferences.json";

  /// The store kept in the data directory; the directory is created with the first write.
  explicit Preferences(const DataDirectory& directory);
  /// The store kept in the file at `filePath`.
  explicit Preferences(std::string filePath);

  /// The preferences of the running engine; throws std::logic_error when the app added none.
  static Preferences& current();

  // Values ---------------------------------------------------------------------------------------

  int getInt(std::string_view key, int defaultValue = 0) const;
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // File -----------------------------------------------------------------------------------------

  /// Writes the store when a change has not reached the file yet (after a failed write). Refused
  /// for the whole run when the file could not be read at start.
  Result<void> save();
  /// True while a change is only in memory.
  bool hasUnsavedChanges() const { return unsaved_; }
  const std::string& filePath() const { return filePath_; }

  void shutdown() override;

 private:
  /// The text of a partly damaged file, to keep aside once the cleaned file is written.
  struct DamagedCopy {
    std::string text;
    std::size_t droppedEntries = 0;
    std::size_t keptValues = 0;
  };

  void removeAbandonedTemporaryFiles() const;
  void load();
  /// Leaves a file that cannot be read where it is, and refuses to write it for the run.
  void leaveUnread(const std::string& reason);
  /// Reads the values of a file's text; false when the text is no preferences file at all.
  bool readValues(const std::string& text, std::string& problem, std::size_t& dropped);
  void setAside(const std::string& problem) const;
  void keepDamagedCopy();
  std::string fileText() const;
  /// Writes after a change and logs a failure.
  void writeThrough();

  std::string filePath_;
  std::map<std::string, int, std::less<>> values_;
  bool unsaved_ = false;
  /// Why the file could not be read at start; saving is refused while it is set.
  std::optional<std::string> unreadable_;
  std::optional<DamagedCopy> damagedCopy_;
};

}  // namespace platform
