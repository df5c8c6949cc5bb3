#pragma once
// Files and directories, through POSIX calls that behave the same on the desktop and in the web
// build. Nothing here throws for trouble outside the program: every failure comes back as a
// Result whose message names the path and the reason.
//
// Contents
//   Paths      join, parentOf, fileNameOf
//   Queries    exists, isFile, isDirectory, fileSize, listFiles
//   Reading    readFile
//   Changing   createDirectories, remove, rename, writeFileAtomically

#include <cstdint>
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

  // Queries --------------------------------------------------------------------------------------

  /// Anything at the path: a file, a directory or something else.
  static bool exists(const std::string& path);
  static bool isFile(const std::string& path);
  static bool isDirectory(const std::string& path);
  /// Bytes in the regular file at `path`.
  static Result<std::uint64_t> fileSize(const std::string& path);
  /// The names (not paths) of the regular files directly inside `directory`, in byte order.
  static Result<std::vector<std::string>> listFiles(const std::string& directory);

  // Reading --------------------------------------------------------------------------------------

  /// The whole content of a regular file, bytes as they are.
  static Result<std::string> readFile(const std::string& path);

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
  /// file is removed and the old file is left as it was.
  static Result<void> writeFileAtomically(const std::string& path, std::string_view bytes);
};

}  // namespace platform
