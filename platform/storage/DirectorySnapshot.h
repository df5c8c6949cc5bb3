#pragma once
// The regular files under a directory, read into memory and written back elsewhere: a recording
// carries the save a game started from, and its replay starts from the same save in a fresh
// directory. Paths are relative, with '/' between folders.

#include <map>
#include <string>

#include "platform/storage/Result.h"

namespace platform {

class DirectorySnapshot {
 public:
  using Files = std::map<std::string, std::string>;

  /// Every regular file under `directory`, subfolders included, but the running game's lock file
  /// (DataDirectoryLock); none for a missing directory.
  static Result<Files> read(const std::string& directory);
  /// Writes each file under `directory`, making the folders it needs. A path that is absolute,
  /// empty, or steps out of the directory ("..") is refused before anything is written.
  static Result<void> write(const std::string& directory, const Files& files);
  /// Whether `path` stays inside the directory it is relative to.
  static bool isSafeRelativePath(const std::string& path);
};

}  // namespace platform
