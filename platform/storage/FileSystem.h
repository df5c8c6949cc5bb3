#pragma once
// Files and directories, through POSIX calls that behave the same on the desktop and in the web
// build. Nothing here throws for trouble outside the program: every failure comes back as a
// Result whose message names the path and the reason, and whose kind tells a fault in the file
// itself (Invalid) from one in reaching it (Unavailable) or its absence (Missing).
//
// Contents
//   Paths        join, parentOf, fileNameOf, unusedPathLike
//   Queries      exists, isFile, isDirectory, fileSize, listFiles, listEntries
//   Reading      readFile
//   Changing     createDirectories, remove, rename, writeFileAtomically
//   Temporaries  temporaryFileWriter, isProcessRunning, removeAbandonedTemporaryFiles
//   Testing      SimulatedReadError

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Result.h"

namespace platform {

class FileSystem {
 public:
  // Paths ----------------------------------------------------------------------------------------

  /// "dir" + "/" + "name", without doubling a slash that `directory` already ends with.
  static std::string join(std::string_view directory, std::string_view name);
  /// The directory part of a path: "a/b" for "a/b/c.json", "." for "c.json", "/" for "/c.json".
  static std::string parentOf(std::string_view path);
  /// The part after the last slash: "c.json" for "a/b/c.json", empty for "a/b/".
  static std::string fileNameOf(std::string_view path);
  /// `path` when nothing is there (not even a dangling link), otherwise the first free one of
  /// "path.1", "path.2", ... up to "path.999"; none when all are taken. For copies kept aside.
  static std::optional<std::string> unusedPathLike(const std::string& path);

  // Queries --------------------------------------------------------------------------------------

  /// Anything at the path: a file, a directory or something else.
  static bool exists(const std::string& path);
  static bool isFile(const std::string& path);
  static bool isDirectory(const std::string& path);
  /// Bytes in the regular file at `path`.
  static Result<std::uint64_t> fileSize(const std::string& path);
  /// The names (not paths) of the regular files directly inside `directory`, in byte order.
  static Result<std::vector<std::string>> listFiles(const std::string& directory);
  /// The names of everything directly inside `directory` (files, folders, links, FIFOs, ...), in
  /// byte order.
  static Result<std::vector<std::string>> listEntries(const std::string& directory);

  // Reading --------------------------------------------------------------------------------------

  /// The most the game's own data files (saves, preferences) may hold when read back: far above
  /// anything the game writes, and small enough that something else found under such a name (a
  /// sparse file of gigabytes) is refused before it fills memory.
  static constexpr std::uint64_t kMaximumDataFileBytes = 4 * 1024 * 1024;

  /// The whole content of a regular file, bytes as they are. The path is opened without waiting
  /// (a FIFO without a writer would block for ever) and, once open, anything but a regular file
  /// is refused unread, through links too (a directory, a FIFO, /dev/zero), as is a file of more
  /// than `maximumBytes`: those failures are FailureKind::Invalid. Nothing at the path is Missing;
  /// a file the system cannot read (permission denied, an I/O error, too many open files, not
  /// enough memory) is Unavailable.
  static Result<std::string> readFile(const std::string& path,
                                      std::uint64_t maximumBytes = std::numeric_limits<std::uint64_t>::max());

  // Changing -------------------------------------------------------------------------------------

  /// Creates the directory and every missing parent. A directory already there is success; a file
  /// in the way is an error that names it.
  static Result<void> createDirectories(const std::string& path);
  /// Removes a file or an empty directory. Nothing at the path counts as success.
  static Result<void> remove(const std::string& path);
  /// Moves `from` to `to`, replacing a file at `to`.
  static Result<void> rename(const std::string& from, const std::string& to);

  /// Replaces the file at `path` with `bytes` so that a reader, or the file after a crash or a
  /// power cut, holds either the old content or the new one, never a mix: the bytes go to a
  /// temporary file beside the target, are flushed to the device, and the temporary file is
  /// renamed over the target. The rename itself is not flushed, so a power cut just after it may
  /// leave the old content. A replaced file keeps its permission bits. On failure the temporary
  /// file is removed and the old file is left as it was; a crash or a kill leaves it behind (see
  /// removeAbandonedTemporaryFiles). Temporary files are named ".<name>.tmp-<pid>-<n>", the pid
  /// being the writing process's.
  static Result<void> writeFileAtomically(const std::string& path, std::string_view bytes);

  // Temporaries ----------------------------------------------------------------------------------

  /// The process id in the name of a temporary file of writeFileAtomically; none for any other
  /// name. `target`, when given, must be the name of the file it was written for.
  static std::optional<int> temporaryFileWriter(std::string_view name, std::string_view target = {});
  /// Whether a process of that id runs now (on the web: whether it is this program).
  static bool isProcessRunning(int pid);
  /// Removes the temporary files writeFileAtomically left in `directory` (only those written for
  /// the file named `target` when it is given) whose writer no longer runs: what saves cut short by
  /// a crash or a kill leave behind. Files of running writers are left alone. The names removed,
  /// in byte order; a missing directory holds none.
  static Result<std::vector<std::string>> removeAbandonedTemporaryFiles(const std::string& directory,
                                                                         std::string_view target = {});

  // Testing --------------------------------------------------------------------------------------

  /// While one lives, every readFile of `path` fails as if the system had answered `error`
  /// (EACCES, EIO, EMFILE): for tests of read errors where the test runs as root, whom no
  /// permission stops. One at a time.
  class SimulatedReadError {
   public:
    SimulatedReadError(std::string path, int error);
    ~SimulatedReadError();
    SimulatedReadError(const SimulatedReadError&) = delete;
    SimulatedReadError& operator=(const SimulatedReadError&) = delete;

    const std::string& path() const { return path_; }
    int error() const { return error_; }

   private:
    std::string path_;
    int error_;
  };
};

}  // namespace platform
