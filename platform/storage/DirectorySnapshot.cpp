/*
 * Reads a directory tree into a map from relative path to file bytes, and writes such a map out
 * under a directory. Reading recurses through the subfolders into one shared map, and the first
 * failure is returned instead of a partial result. Writing checks every key before it touches the
 * disk, then creates folders and files one entry at a time.
 */
#include "platform/storage/DirectorySnapshot.h"

#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/FileSystem.h"

namespace platform {
namespace {

Result<void> readInto(const std::string& directory, const std::string& prefix, DirectorySnapshot::Files& files,
                      int depth) {
  // A link loop cannot hold the walk: save folders are a level or two deep.
  constexpr int kDeepest = 16;
  // The top directory is depth 0, so depth 16 is still read and depth 17 fails the whole read.
  if (depth > kDeepest) return Failure{"'" + directory + "' is nested too deeply"};
  Result<std::vector<std::string>> entries = FileSystem::listEntries(directory);
  if (!entries) return entries.failure();
  for (const std::string& name : *entries) {
    // The running game's lock is no part of its save.
    if (depth == 0 && name == DataDirectoryLock::kFileName) continue;
    const std::string path = FileSystem::join(directory, name);
    // With prefix "slots" and name "a.sav" the key is "slots/a.sav"; at the top level it is the
    // bare name.
    const std::string relative = prefix.empty() ? name : prefix + "/" + name;
    if (FileSystem::isDirectory(path)) {
      Result<void> inner = readInto(path, relative, files, depth + 1);
      if (!inner) return inner;
    } else if (FileSystem::isFile(path)) {
      Result<std::string> bytes = FileSystem::readFile(path, FileSystem::kMaximumDataFileBytes);
      if (!bytes) return bytes.failure();
      files[relative] = *bytes;
    }
  }
  return {};
}

}  // namespace

Result<DirectorySnapshot::Files> DirectorySnapshot::read(const std::string& directory) {
  Files files;
  if (!FileSystem::exists(directory)) return files;
  Result<void> read = readInto(directory, "", files, 0);
  if (!read) return read.failure();
  return files;
}

bool DirectorySnapshot::isSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) {
    return false;
  }
  std::size_t start = 0;
  // The <= lets a trailing slash be caught: for "saves/" start reaches 6, the size, and the empty
  // last part is refused.
  while (start <= path.size()) {
    std::size_t stop = path.find('/', start);
    if (stop == std::string::npos) stop = path.size();
    const std::string part = path.substr(start, stop - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = stop + 1;
  }
  return true;
}

Result<void> DirectorySnapshot::write(const std::string& directory, const Files& files) {
  for (const auto& entry : files) {
    if (!isSafeRelativePath(entry.first)) return Failure{"the file name '" + entry.first + "' leaves its directory"};
  }
  for (const auto& [relative, bytes] : files) {
    const std::string path = FileSystem::join(directory, relative);
    Result<void> folder = FileSystem::createDirectories(FileSystem::parentOf(path));
    if (!folder) return folder;
    Result<void> written = FileSystem::writeFileAtomically(path, bytes);
    // Stops at the first failure; files written before it stay in place.
    if (!written) return written;
  }
  return {};
}

}  // namespace platform
