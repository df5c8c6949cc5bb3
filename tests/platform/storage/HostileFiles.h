#pragma once
// Things found where a data file of the game belongs that are not the file it wrote: a FIFO, a
// link to an endless device, a directory, a sparse file of gigabytes, and a good
// file that the system cannot read just now. The database's and the preferences' tests run the
// same table, each checking what it must do with every case.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace storage_test {

/// Bigger than any file the game reads back. The web build's file offsets stop at 2 GB.
#ifdef __EMSCRIPTEN__
constexpr std::uintmax_t kSparseFileBytes = platform::FileSystem::kMaximumDataFileBytes + 1;
#else
constexpr std::uintmax_t kSparseFileBytes = std::uintmax_t{64} << 30;
#endif

struct HostileFile {
  const char* what;
  /// Puts the thing at `path`; `content` is the text of a good file, for the cases that have one.
  /// False when this system cannot make it.
  bool (*make)(const std::string& path, const std::string& content);
  /// For a good file that cannot be read: the system error every read of it gets. 0 for the
  /// cases where the thing itself is at fault and is set aside.
  int readError = 0;
};

inline void PrintTo(const HostileFile& c, std::ostream* out) { *out << c.what; }

inline bool writeGoodFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out);
}

/// What the case leaves at `path`: the kind of thing, seen without following links.
inline std::string entryKind(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "nothing";
  if (S_ISLNK(info.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
  if (S_ISFIFO(info.st_mode)) return "FIFO";
  if (S_ISDIR(info.st_mode)) return "directory";
  if (S_ISREG(info.st_mode)) return "file of " + std::to_string(info.st_size) + " bytes";
  return "other";
}

inline const std::vector<HostileFile>& hostileFiles() {
  static const std::vector<HostileFile> all = {
      {"a FIFO, which blocks a reader that waits for a writer",
       [](const std::string& path, const std::string&) { return ::mkfifo(path.c_str(), 0644) == 0; }},
      {"a link to /dev/zero, which never ends",
       [](const std::string& path, const std::string&) { return ::symlink("/dev/zero", path.c_str()) == 0; }},
      {"a directory",
       [](const std::string& path, const std::string&) { return std::filesystem::create_directory(path); }},
      {"a sparse file larger than a data file may be",
       [](const std::string& path, const std::string&) {
         std::error_code error;
         if (!writeGoodFile(path, "")) return false;
         std::filesystem::resize_file(path, kSparseFileBytes, error);
         return !error;
       }},
      {"a good file that permission keeps from being read", &writeGoodFile, EACCES},
      {"a good file on a disk that fails with an I/O error", &writeGoodFile, EIO},
      {"a good file while the process has too many open files", &writeGoodFile, EMFILE},
  };
  return all;
}

}  // namespace storage_test
