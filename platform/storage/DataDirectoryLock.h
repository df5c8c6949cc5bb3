#pragma once
// Keeps a second game off a data directory while one runs on it: two games saving into the same
// files would each write over the other's progress. The lock is an exclusive advisory lock
// (flock) on the file "piperocket.lock" in the directory, which holds the process id of the game
// that has it; the system lets go of it when that process ends, however it ends. Tools that only
// read the saves (piperocket-save) do not take it.
//
// The web build has no use for it: one page owns its storage, and tabs are kept apart by the page
// (a Web Lock).

#include <string>

#include "platform/storage/Result.h"

namespace platform {

class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = "piperocket.lock";

  /// Creates the directory when it is missing and takes its lock for this process. Fails with
  /// FailureKind::Unavailable when another process holds it (the message names the directory and
  /// that process), and with FailureKind::Invalid when the lock cannot be had at all (the path is
  /// no usable directory); a game may then run unlocked, and its saves will say what is wrong.
  static Result<DataDirectoryLock> acquire(const std::string& directory);

  DataDirectoryLock(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
  /// Lets go of the lock.
  ~DataDirectoryLock();

 private:
  explicit DataDirectoryLock(int descriptor) : descriptor_(descriptor) {}

  int descriptor_ = -1;
};

}  // namespace platform
