#pragma once
// The preferences store: small integer settings and flags by string key (which one-time jobs have
// run, the last level a prompt was shown at), kept across runs in one file of the data directory.
//
// Every change is written through at once with an atomic replace: the game changes preferences
// rarely, and a run that ends abruptly (a phone closing the app) keeps everything it set. A write
// that fails is logged; the value stays in memory and `save()` or the engine's shutdown tries
// again.
//
// Start-up reads the file back. A file that cannot be read as a preferences file is logged,
// renamed to "<file>.corrupt" so nothing is lost, and the store starts empty; a single value that
// is not a 32-bit integer is dropped with a warning and the others are kept.
//
// The file is a JSON object of key to integer. Keys are arbitrary bytes: a key that is not valid
// UTF-8 (or starts with a NUL byte) is written as a NUL byte followed by its bytes in hexadecimal,
// so every key reads back exactly.

#include <map>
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

  /// Writes the store when a change has not reached the file yet (after a failed write).
  Result<void> save();
  /// True while a change is only in memory.
  bool hasUnsavedChanges() const { return unsaved_; }
  const std::string& filePath() const { return filePath_; }

  void shutdown() override;

 private:
  void load();
  std::string fileText() const;
  /// Writes after a change and logs a failure.
  void writeThrough();

  std::string filePath_;
  std::map<std::string, int, std::less<>> values_;
  bool unsaved_ = false;
};

}  // namespace platform
