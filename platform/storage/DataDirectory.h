#pragma once
// The directory where the game keeps what must outlive a run: save files and preferences.
//
// Where it is, first match wins:
//   1. the --data-dir DIR option of the game, given to `resolve` by the app;
//   2. the PIPEROCKET_DATA_DIR environment variable;
//   3. $XDG_DATA_HOME/piperocket;
//   4. $HOME/.local/share/piperocket.
// The explicit choices (option, then our own variable) beat the desktop-wide convention, and the
// option beats the variable because it is the more deliberate of the two, made for this one run.
// Empty variables count as unset, and XDG_DATA_HOME or HOME are ignored unless absolute, as the
// XDG convention asks.
//
// The app resolves the directory once and adds it to the engine as a module; code reaches it
// through `DataDirectory::current()`. The directory is created on demand (`ensureExists`); a game
// run makes it at start, where it takes the directory's lock (DataDirectoryLock).

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/EngineModule.h"
#include "platform/storage/Environment.h"
#include "platform/storage/Result.h"

namespace platform {

class DataDirectory : public EngineModule {
 public:
  explicit DataDirectory(std::string path);

  /// The directory from the option (when given), the environment and the home directory; a pure
  /// function of its inputs. Fails when nothing names a usable directory, or the option is empty.
  static Result<std::string> resolve(const std::optional<std::string>& optionValue,
                                     const Environment::Lookup& environment);

  /// The data directory of the running engine; throws std::logic_error when the app added none.
  static DataDirectory& current();

  const std::string& path() const { return path_; }
  /// The path of a file or folder inside the directory.
  std::string pathOf(std::string_view name) const;
  /// Creates the directory and its parents when they are missing.
  Result<void> ensureExists() const;

 private:
  std::string path_;
};

}  // namespace platform
