#include "platform/storage/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Room left for the temporary file's suffix within the usual 255-byte limit of a file name.
constexpr std::size_t kTemporaryBaseLength = 200;
// Temporary names already taken (left over from a crash, or another process) are skipped.
constexpr int kTemporaryAttempts = 100;

std::string reason(int error) { return std::strerror(error); }

Failure failure(std::string_view action, const std::string& path, int error) {
  return Failure{std::string(action) + " '" + path + "': " + reason(error)};
}

bool statPath(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }

// Closes the descriptor when it goes out of scope, unless `close` already did and said how it went.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return descriptor_; }
  /// 0 on success, otherwise errno.
  int close() {
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int descriptor_;
};

/// 0 on success, otherwise errno.
int writeAll(int descriptor, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

/// 0 on success, otherwise errno.
int syncDescriptor(int descriptor) {
  while (::fsync(descriptor) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

// Paths ------------------------------------------------------------------------------------------

std::string FileSystem::join(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string FileSystem::parentOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string FileSystem::fileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Queries ----------------------------------------------------------------------------------------

bool FileSystem::exists(const std::string& path) {
  struct stat info {};
  return statPath(path, info);
}

bool FileSystem::isFile(const std::string& path) {
  struct stat info {};
  return statPath(path, info) && S_ISREG(info.st_mode);
}

bool FileSystem::isDirectory(const std::string& path) {
  struct stat info {};
  return statPath(path, info) && S_ISDIR(info.st_mode);
}

Result<std::uint64_t> FileSystem::fileSize(const std::string& path) {
  struct stat info {};
  if (!statPath(path, info)) return failure("cannot read the size of", path, errno);
  if (!S_ISREG(info.st_mode)) return Failure{"cannot read the size of '" + path + "': it is not a file"};
  return static_cast<std::uint64_t>(info.st_size);
}

Result<std::vector<std::string>> FileSystem::listFiles(const std::string& directory) {
  DIR* listing = ::opendir(directory.c_str());
  if (!listing) return failure("cannot list", directory, errno);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // d_type is not filled in on every file system, so ask the file itself.
    if (isFile(join(directory, name))) names.push_back(name);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

// Reading ----------------------------------------------------------------------------------------

Result<std::string> FileSystem::readFile(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return failure("cannot read", path, errno);
  FileDescriptor file(descriptor);

  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return failure("cannot read", path, errno);
  if (S_ISDIR(info.st_mode)) return Failure{"cannot read '" + path + "': it is a directory"};

  std::string content;
  if (info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return failure("cannot read", path, errno);
    }
    if (count == 0) break;
    content.append(buffer, static_cast<std::size_t>(count));
  }
  return content;
}

// Changing ---------------------------------------------------------------------------------------

Result<void> FileSystem::createDirectories(const std::string& path) {
  if (path.empty()) return Failure{"cannot create a directory without a name"};
  // Every prefix that ends before a slash, then the whole path.
  std::vector<std::string> prefixes;
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (path[slash - 1] != '/') prefixes.push_back(path.substr(0, slash));
  }
  if (path.back() != '/') prefixes.push_back(path);

  for (const std::string& prefix : prefixes) {
    struct stat info {};
    if (statPath(prefix, info)) {
      if (S_ISDIR(info.st_mode)) continue;
      return Failure{"cannot create directory '" + path + "': '" + prefix + "' is in the way and is not a directory"};
    }
    if (::mkdir(prefix.c_str(), 0777) != 0 && !(errno == EEXIST && isDirectory(prefix))) {
      return Failure{"cannot create directory '" + path + "': '" + prefix + "': " + reason(errno)};
    }
  }
  return {};
}

Result<void> FileSystem::remove(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {};
    return failure("cannot remove", path, errno);
  }
  const int result = S_ISDIR(info.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
  if (result != 0 && errno != ENOENT) return failure("cannot remove", path, errno);
  return {};
}

Result<void> FileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return Failure{"cannot rename '" + from + "' to '" + to + "': " + reason(errno)};
  }
  return {};
}

Result<void> FileSystem::writeFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string name = fileNameOf(path);
  if (name.empty() || name == "." || name == "..") {
    return Failure{"cannot write '" + path + "': the path does not name a file"};
  }
  const std::string directory = parentOf(path);
  auto fail = [&](std::string_view step, int error) {
    return Failure{"cannot write '" + path + "': " + std::string(step) + ": " + reason(error)};
  };

  // A hidden name in the same directory, so the final rename never crosses file systems.
  const std::string base = "." + name.substr(0, kTemporaryBaseLength) + ".tmp-" + std::to_string(::getpid());
  std::string temporary;
  int descriptor = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && descriptor < 0; ++attempt) {
    temporary = join(directory, base + "-" + std::to_string(attempt));
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) return fail("cannot create a temporary file beside it", errno);
  }
  if (descriptor < 0) return fail("cannot create a temporary file beside it", EEXIST);
  FileDescriptor file(descriptor);
  auto failAndClean = [&](std::string_view step, int error) {
    if (file.get() >= 0) file.close();
    ::unlink(temporary.c_str());
    return fail(step, error);
  };

  if (const int error = writeAll(descriptor, bytes)) return failAndClean("writing the temporary file", error);
  struct stat old {};
  if (statPath(path, old) && S_ISREG(old.st_mode)) ::fchmod(descriptor, old.st_mode & 07777);
  if (const int error = syncDescriptor(descriptor)) return failAndClean("flushing the temporary file", error);
  if (const int error = file.close()) return failAndClean("closing the temporary file", error);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    return failAndClean("renaming the temporary file over it", errno);
  }
  // The directory is not flushed: a power cut right after the rename may bring the old content
  // back, but never a mix, and saving stays well inside a frame.
  return {};
}

}  // namespace platform
